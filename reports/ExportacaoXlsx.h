#pragma once

#include <QString>

namespace ds {
class DataSet;
}

// Writes the visible rows and columns of a dataset to an .xlsx workbook:
// a header line, the column captions, then one line per row in the order
// shown. Numbers go out as text with "," grouping and "." decimals, as the
// spreadsheets the users exchange expect. Throws EUserException when the
// file cannot be written.
class ExportacaoXlsx {
public:
    static void exportar(const ds::DataSet& dataSet, const QString& arquivo, const QString& cabecalho);
    // "#,0.#########" with fixed separators: 1234.5 -> "1,234.5".
    static QString textoNumero(double valor);
};
