#pragma once

#include "reports/PaginaRelatorio.h"

#include <QString>

class QFileDialog;
class QWidget;

// Export of a report shown in the viewer: the save dialog offers the ten
// formats, the chosen filter entry decides the format (whatever extension
// is typed), and the written file is opened with the desktop's program.
// Mailing writes the report as a PDF and hands it to the mail program.
class TNdtmRptExpRB {
public:
    // Process-wide defaults, empty unless set.
    static inline QString PastaPadrao;  // start folder when the viewer gives none
    static inline QString ArquivoPadrao;  // file name when the report has no title

    // The report as a PDF, Pastas::DirTemp() + "rpt.pdf" (each mailing
    // overwrites the last), handed to the desktop's mail program.
    static void exbEnviarEmail(const DocumentoRelatorio& doc, QWidget* parent = nullptr);
    static QString arquivoEmail();

    static void exbExportar(const DocumentoRelatorio& doc, const QString& NomeArq, const QString& pasta,
                            QWidget* parent = nullptr);
    // The save dialog as exbExportar shows it (not yet shown).
    static QFileDialog* dialogo(const QString& NomeArq, const QString& pasta, QWidget* parent);
    // Writes the report in the format at `posicao` of the filter (from 1);
    // a position outside it warns "Formato não reconhecido: " and the
    // extension. Returns whether the file was written.
    static bool gravar(const DocumentoRelatorio& doc, const QString& arquivo, int posicao);
};
