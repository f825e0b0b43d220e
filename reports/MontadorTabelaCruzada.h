#pragma once

#include "reports/TabelaCruzada.h"

#include <QVariant>

#include <functional>
#include <vector>

namespace ds {
class DataSet;
}

// A dimension of a cross-tabulation, read from the current row of the data:
// the value that groups and orders the rows, and its caption.
struct DimensaoCruzada {
    QString titulo;  // over a row dimension's column
    double largura = 0;  // of a row dimension's column, mm
    std::function<QVariant()> valor;
    std::function<QString(const QVariant&)> legenda;  // empty: the value as text
};

// Tabulates the rows of a dataset: one table row per distinct combination
// of the row dimensions and one value column per distinct combination of
// the column dimensions, both in ascending order (empty values first,
// numbers as numbers, texts by the locale). A cell holds the largest value
// of its rows; a combination without rows prints nothing.
class MontadorTabelaCruzada {
public:
    static TabelaCruzada montar(const ds::DataSet& dados, const std::vector<DimensaoCruzada>& linhas,
                                const std::vector<DimensaoCruzada>& colunas, const std::function<double()>& valor,
                                const std::function<QString(double)>& formato);
};
