#pragma once

#include "reports/FonteRelatorio.h"

#include <QString>

// Sizes of report texts in millimetres, measured on one fixed-resolution
// surface so that a layout does not depend on the screen it was made on.
class MedidorTexto {
public:
    // Height of one line of the font.
    static double alturaLinha(const FonteRelatorio& fonte);
    static double largura(const QString& texto, const FonteRelatorio& fonte);
    // Height of the text wrapped at word boundaries inside `largura`.
    static double alturaQuebrada(const QString& texto, const FonteRelatorio& fonte, double largura);
};
