#pragma once

#include "reports/ItemRelatorio.h"

#include <QColor>
#include <QRectF>

class QPainter;

// A pie chart: title on top, the pie, and the legend at the bottom; no slice
// marks, no axes. Slices of zero or negative value are left out; past
// `MaximoFatias` the smallest ones are shown as one slice, "Outros". Sizes
// are given in the painter's units with the number of them in a
// millimetre, so the same picture fits a page, an image or a window.
class PintorPizza {
public:
    static constexpr int MaximoFatias = 10;
    // Below this the pie no longer reads; the legend never squeezes it so.
    static constexpr double DiametroMinimoMm = 35;

    static void pintar(QPainter& p, const QRectF& area, const DadosPizza& dados, double unidadesPorMm);
    // The colour of a slice by its place in the data: distinct for any
    // number of slices.
    static QColor cor(int fatia);
    static QColor corOutros();
    // The height, in millimetres, the chart needs at a width to keep its
    // pie readable under its title and over its legend.
    static double alturaNecessaria(const DadosPizza& dados, double larguraMm);
    // The legend's labels that even their smallest font cannot show whole
    // at a width: they end in "…".
    static QStringList rotulosEncurtados(const DadosPizza& dados, double larguraMm);

    // A slice to draw: its place in the data (-1 for "Outros"), label and value.
    struct Fatia {
        int indice;
        QString rotulo;
        double valor;
    };
    static QVector<Fatia> fatias(const DadosPizza& dados);
};
