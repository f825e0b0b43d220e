#pragma once

#include "reports/PaginaRelatorio.h"
#include "reports/TRecTipoArq.h"

#include <QString>

// Writes a laid-out report in one of the export formats; the format decides
// the writer, whatever the extension of the file name.
class ExportacaoRelatorio {
public:
    static void exportar(const DocumentoRelatorio& doc, const QString& arquivo, const TRecTipoArq& tipo);
    // A report title as a file name: blanks at both ends and the characters
    // a file name may not hold (" * / : < > ? \ |) removed.
    static QString nomeProposto(const QString& titulo);
};
