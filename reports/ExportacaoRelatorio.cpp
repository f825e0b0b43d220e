/*
 * Picks the writer for a laid-out report from the device type of the chosen file kind. It also
 * proposes a file name from a report's title.
 */
#include "reports/ExportacaoRelatorio.h"

#include "data/EUserException.h"
#include "data/Formatacao.h"
#include "reports/ExportadorImagem.h"
#include "reports/ExportadorPdf.h"
#include "reports/ExportadorPlanilha.h"
#include "reports/ExportadorTexto.h"
#include "reports/ExportadorWord.h"

void ExportacaoRelatorio::exportar(const DocumentoRelatorio& doc, const QString& arquivo, const TRecTipoArq& tipo)
{
    // The device type alone picks the writer. The extension only serves as the picture format for
    // GIF, JPEG, PNG and BMP, and it is named in the EUserException raised for an unknown type.
    const QString& d = tipo.DeviceType;
    if (d == QLatin1String("PDF"))
        ExportadorPdf::exportar(doc, arquivo);
    else if (d == QLatin1String("DOC"))
        ExportadorWord::exportar(doc, arquivo);
    else if (d == QLatin1String("XLSReport"))
        ExportadorPlanilha::exportarRelatorio(doc, arquivo);
    else if (d == QLatin1String("XLSData"))
        ExportadorPlanilha::exportarDados(doc, arquivo);
    else if (d == QLatin1String("GIF") || d == QLatin1String("JPEG") || d == QLatin1String("PNG")
             || d == QLatin1String("BMP"))
        ExportadorImagem::exportar(doc, arquivo, tipo.ext);
    else if (d == QLatin1String("TextFile"))
        ExportadorTexto::exportarTexto(doc, arquivo);
    else if (d == QLatin1String("ReportTextFile"))
        ExportadorTexto::exportarRelatorioTexto(doc, arquivo);
    else
        throw EUserException(QStringLiteral("Formato não reconhecido: .") + tipo.ext);
}

QString ExportacaoRelatorio::nomeProposto(const QString& titulo)
{
    // Example: " Vendas: A/B " becomes "Vendas AB".
    return RemoverCaracteres(titulo.trimmed(), QStringLiteral("\"*/:<>?\\|"));
}
