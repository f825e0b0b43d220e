#pragma once

// Lists of raw materials (TIPO 2) under their group header rows (TIPO 1).

#include "data/dataset/DataSet.h"
#include "data/dataset/DataSetCongelado.h"
#include "data/dataset/Field.h"

inline bool EhMateriaPrima(const ds::DataSet& ds)
{
    return ds.fieldByName(QStringLiteral("TIPO")).asInteger() == 2;
}

// Runs f on every raw-material row, back on the row it started from.
template <typename F> void ParaCadaMateriaPrima(ds::DataSet& ds, F&& f)
{
    const ds::DataSetCongelado congelado(ds);
    for (ds.first(); !ds.eof(); ds.next()) {
        if (EhMateriaPrima(ds))
            f();
        if (ds.recNo() == ds.recordCount())
            break;
    }
}
