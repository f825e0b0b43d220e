#pragma once

#include "reports/PaginaRelatorio.h"

#include <QString>

// Writes a report to an .xlsx workbook (one sheet) in one of two ways:
//  - data rows: each band that printed values of the data becomes one row
//    of those values, left to right; numbers go out as numbers;
//  - the report: every text in a cell of its own, rows following the
//    printed lines page after page and columns the distinct left edges of
//    the texts, with their size and weight.
class ExportadorPlanilha {
public:
    static void exportarDados(const DocumentoRelatorio& doc, const QString& arquivo);
    static void exportarRelatorio(const DocumentoRelatorio& doc, const QString& arquivo);
};
