#pragma once

#include "reports/FonteRelatorio.h"

#include <QColor>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// A cross-tabulation laid out as bands: caption columns down the left, value
// columns across, each with its captions from the outer dimension in. Value
// columns that do not fit the page's width continue in further blocks, each
// on a new page with the caption columns repeated (see BlocosTabela). A caption equal to the
// one before it (in the same dimension, under the same outer captions) is
// left blank, so each dimension reads as groups.
struct TabelaCruzada {
    QStringList titulos;  // over the caption columns
    std::vector<double> larguras;  // of the caption columns, mm
    std::vector<QStringList> colunas;  // per value column: its captions, outer first
    double larguraColuna = 18;  // of a value column, mm
    std::vector<QStringList> linhas;  // per row: its captions, one per caption column
    std::vector<QStringList> celulas;  // [row][value column], as printed
    FonteRelatorio fonte{7, false};
    QColor fundoAlternado;  // under the first row and every other one; invalid for none
    // What the table belongs to ("Fornecedor: …"), named again over its
    // headings on every page it continues on; empty for none.
    QString entidade;
};

// Where a cross-tabulation prints in a list: made from the data then.
struct ParteTabela {
    std::function<TabelaCruzada()> montar;
};
