#pragma once

#include "reports/PaginaRelatorio.h"

#include <QImage>
#include <QString>

// Writes a report as pictures, one file per page: the first under the name
// given, the next ones with the page number before the extension
// ("rel.png", "rel2.png", ...). PNG, JPEG and BMP go through Qt, GIF
// through giflib.
class ExportadorImagem {
public:
    static constexpr double Dpi = 150;

    // `formato`: "png", "jpg", "bmp" or "gif".
    static void exportar(const DocumentoRelatorio& doc, const QString& arquivo, const QString& formato);
    static QString arquivoDaPagina(const QString& arquivo, int pagina);
    static QImage imagem(const PaginaRelatorio& pagina, double dpi = Dpi);
    // One picture in one file, written whole or not at all (EUserException).
    static void gravar(const QImage& img, const QString& arquivo, const QString& formato);
};
