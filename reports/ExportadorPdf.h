#pragma once

#include "reports/PaginaRelatorio.h"

#include <QString>

class QPageLayout;
class QPagedPaintDevice;

// Writes a report as PDF, one page per laid-out page, with its fonts embedded.
class ExportadorPdf {
public:
    static void exportar(const DocumentoRelatorio& doc, const QString& arquivo);
    // Draws every page on a paged device (the PDF writer, a printer) already
    // set to the document's first page size.
    static void pintar(const DocumentoRelatorio& doc, QPagedPaintDevice& dispositivo);
    // The paper of a page for a PDF or a printer: a standard size when it is
    // one, turned when the page is wider than tall.
    static QPageLayout leiaute(const PaginaRelatorio& pagina);
};
