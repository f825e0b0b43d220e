#pragma once

#include <QString>

namespace ds {
class DataSet;
}

// The labels of the address and registration columns a client and the
// company share ("<prefixo>_RS" "Razão Social", "<prefixo>_UF" "Estado" …),
// also used in messages about the fields. Columns the dataset lacks are skipped.
void RotularCadastro(ds::DataSet& d, const QString& prefixo, const QString& rotuloCep = QStringLiteral("Cep"));
