#pragma once

#include "reports/FonteRelatorio.h"

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

// The slices of a pie chart: one label and one value each.
struct DadosPizza {
    QString titulo;
    QStringList rotulos;
    QVector<double> valores;
};

// One thing placed on a report page. Positions and sizes are millimetres
// from the page's top-left corner.
struct ItemRelatorio {
    enum class Tipo { Texto, Linha, Retangulo, Imagem, Pizza };

    Tipo tipo = Tipo::Texto;
    QRectF retangulo;  // a line runs from its top-left to its bottom-right
    QString texto;
    FonteRelatorio fonte;
    Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignTop;
    bool quebrar = false;  // the text wraps inside the width
    // What a text prints, line by line, as the layout fitted it into its
    // box; `texto` keeps the whole text for the exports. A text that had
    // to end in "…" (too long even in the smallest font allowed) is marked
    // shortened. No lines: the renderer fits `texto` itself.
    QStringList linhas;
    bool encurtado = false;
    QColor cor = Qt::black;
    double espessura = 0.2;  // of lines and frames, mm; 0 draws no frame
    QColor preenchimento;  // of a rectangle; invalid leaves it empty
    QImage imagem;
    DadosPizza pizza;
    // A value read from the data (not a caption), with the raw value when it
    // is a number, and the band it was printed in: the spreadsheet of data
    // rows takes these.
    bool dado = false;
    QVariant valor;
    int banda = -1;
};
