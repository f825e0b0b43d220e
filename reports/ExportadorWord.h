#pragma once

#include "reports/PaginaRelatorio.h"

#include <QByteArray>
#include <QString>

// Writes a report as a Word document (.docx): one paragraph per printed
// line, its texts placed at tab stops where they stand on the page (left,
// centred or right as printed), with their size and weight, and a page
// break after every page. Charts and pictures are not carried over.
class ExportadorWord {
public:
    static void exportar(const DocumentoRelatorio& doc, const QString& arquivo);
    static QByteArray documentoXml(const DocumentoRelatorio& doc);
};
