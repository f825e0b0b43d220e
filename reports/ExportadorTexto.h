#pragma once

#include "reports/PaginaRelatorio.h"

#include <QString>
#include <QStringList>

// Writes a report as UTF-8 text, pages separated by a form feed.
//  - plain text: one line per printed line, its texts separated by tabs;
//  - report text: a grid of characters where each text starts at the column
//    of its position on the page (right-aligned texts end there, centred
//    ones are centred there), so the columns of the report stay aligned.
class ExportadorTexto {
public:
    static constexpr double LarguraColuna = 2.0;  // mm per character of the grid

    static void exportarTexto(const DocumentoRelatorio& doc, const QString& arquivo);
    static void exportarRelatorioTexto(const DocumentoRelatorio& doc, const QString& arquivo);

    static QStringList linhasTexto(const PaginaRelatorio& pagina);
    static QStringList linhasGrade(const PaginaRelatorio& pagina);
};
