#pragma once

#include "data/dataset/DataSetTypes.h"

#include <QString>

namespace ds {
class DeltaRecord;
}

// The value a field of a change has now: its new value when the change log
// holds one, otherwise its old value (empty when neither is held).
ds::DeltaValue ValorAtual(const ds::DeltaRecord& delta, int indice);
ds::DeltaValue ValorAtual(const ds::DeltaRecord& delta, const QString& fieldName);

// What a change did to one field, as the outer-join grids read it:
// 0 not changed; 2 NULL became a value; 3 a value became NULL;
// 1 anything else (a value changed, or NULL stayed NULL).
int TipoAlteracao(const ds::DeltaRecord& delta, int indice);
int TipoAlteracao(const ds::DeltaRecord& delta, const QString& fieldName);
