#pragma once

#include "reports/PaginaRelatorio.h"

#include <QString>

class QFileDialog;
class QWidget;

// Export of a report shown in the viewer: the save dialog offers the ten
// formats, the chosen filter entry decides the format (whatever extension
// is typed), and the written file is opened with the desktop's program.
class TNdtmRptExpRB {
public:
    // Process-wide defaults, empty unless set.
    static inline QString PastaPadrao;  // start folder when the viewer gives none
    static inline QString ArquivoPadrao;  // file name when the report has no title

    static void exbExportar(const DocumentoRelatorio& doc, const QString& NomeArq, const QString& pasta,
                            QWidget* parent = nullptr);
    // The save dialog as exbExportar shows it (not yet shown).
    static QFileDialog* dialogo(const QString& NomeArq, const QString& pasta, QWidget* parent);
    // Writes the report in the format at `posicao` of the filter (from 1);
    // a position outside it warns "Formato não reconhecido: " and the
    // extension. Returns whether the file was written.
    static bool gravar(const DocumentoRelatorio& doc, const QString& arquivo, int posicao);
};
