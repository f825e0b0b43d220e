#pragma once

#include "data/dataset/DataSet.h"

#include <QVariant>

// The unit converter's table, never stored: one row per conversion (oxide
// to element and back, % to Kg/t, g/Kg and mg/Kg and back), each with the
// value typed and its result. Only the value can be typed; rows are neither
// added nor removed once the table is built.
class TabelaConvUnid {
public:
    TabelaConvUnid();

    ds::DataSet& dados() { return m_cds; }
    // Builds the fourteen rows and protects the table.
    void montar();
    // The current row's result, after posting what is being typed; Null
    // when that row has no value.
    QVariant resultado();

    struct Par {
        const char* origem;
        const char* destino;
        double fator;
    };
    static const Par Pares[7];

private:
    ds::DataSet m_cds;
    bool m_protegida = false;
};
