#pragma once

#include "reports/PaginaRelatorio.h"

class QPainter;

// Draws a laid-out page with a QPainter: the one drawing path of the PDF,
// the images, the printer and the viewer. `unidadesPorMm` is how many of
// the painter's units make a millimetre on its device; fonts follow the
// device's resolution.
class PintorPagina {
public:
    static void pintar(QPainter& p, const PaginaRelatorio& pagina, double unidadesPorMm);
};
