#pragma once

// Lists of raw materials (TIPO 2) under their group header rows (TIPO 1).

#include "data/dataset/DataSet.h"
#include "data/dataset/DataSetCongelado.h"
#include "data/dataset/Field.h"
#include "data/selecao/SelecaoItemGrupo.h"

// An item row (a raw material or a nutrient), not a group header.
inline bool EhItem(const ds::DataSet& ds)
{
    return ds.fieldByName(QStringLiteral("TIPO")).asInteger() == SelecaoItemGrupo::TipoItem;
}

// Runs f on every raw-material row, back on the row it started from.
template <typename F> void ParaCadaMateriaPrima(ds::DataSet& ds, F&& f)
{
    const ds::DataSetCongelado congelado(ds);
    for (ds.first(); !ds.eof(); ds.next()) {
        if (EhItem(ds))
            f();
        if (ds.recNo() == ds.recordCount())
            break;
    }
}
