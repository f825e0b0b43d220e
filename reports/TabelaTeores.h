#pragma once

#include "reports/TabelaCruzada.h"

#include <QString>
#include <QVariant>

namespace ds {
class DataSet;
}

// The nutrient contents of raw materials tabulated for the raw-material and
// supplier reports: raw materials under their groups down the left with
// their cost in reais, nutrients under their groups across.
class TabelaTeores {
public:
    struct Colunas {
        const char* qt;  // the content
        const char* custo;  // per tonne, in `moeda`
        const char* moeda;
        bool fornecedor = false;  // a "Fornecedor" column (FORN_RS)
        // Nutrient groups and nutrients by their order numbers, each nutrient
        // with its unit; otherwise by name and abbreviation alone.
        bool porOrdem = false;
    };

    static TabelaCruzada montar(const ds::DataSet& dados, const Colunas& colunas);

    // The cost per tonne in reais: a dollar cost times the current rate.
    static QVariant CustoReal(const QVariant& custo, const QVariant& moeda);
    // "0000000002|Secundários": the number orders the texts; empty is 0.
    static QString OrdemNome(const QVariant& ordem, const QString& nome);
    // What prints of such a text: all after the first "|".
    static QString SemOrdem(const QString& ordemNome);
};
