#pragma once

#include "reports/ItemRelatorio.h"

#include <QColor>
#include <QRectF>

class QPainter;

// A pie chart: title on top, the pie, and the legend at the bottom; no slice
// marks, no axes. Slices of zero or negative value are left out. Sizes are
// given in the painter's units with the number of them in a millimetre, so
// the same picture fits a page, an image or a window.
class PintorPizza {
public:
    static void pintar(QPainter& p, const QRectF& area, const DadosPizza& dados, double unidadesPorMm);
    static QColor cor(int fatia);
};
