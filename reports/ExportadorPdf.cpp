/*
 * Paints laid-out pages on a paged device at millimetre scale. exportar does it for a 600 dpi PDF
 * written through a temporary file; pintar serves any paged device, a printer included.
 */
#include "reports/ExportadorPdf.h"

#include "data/EUserException.h"
#include "data/backup/ArquivoTemporario.h"
#include "reports/PintorPagina.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

QPageLayout ExportadorPdf::leiaute(const PaginaRelatorio& p)
{
    // A wider than tall page is a standard paper turned, so that printers
    // and readers know it (A4 landscape, not a 297 x 210 mm portrait).
    const bool deitada = p.tamanho.width() > p.tamanho.height();
    const QSizeF retrato = deitada ? p.tamanho.transposed() : p.tamanho;
    // Example: a 297 x 210 mm page is turned to 210 x 297, matched loosely to A4 and marked
    // landscape. The margins are zero, so page coordinates start at the paper's corner.
    return QPageLayout(QPageSize(retrato, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch),
                       deitada ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Millimeter);
}

void ExportadorPdf::pintar(const DocumentoRelatorio& doc, QPagedPaintDevice& dispositivo)
{
    QPainter p(&dispositivo);
    if (!p.isActive())
        throw EUserException(QStringLiteral("Não foi possível iniciar a impressão do relatório."));
    const double mm = dispositivo.logicalDpiX() / 25.4;
    for (std::size_t i = 0; i < doc.paginas.size(); ++i) {
        // The caller sets the first page's layout. Each later page sets its own before newPage, so
        // the page size may change from page to page.
        if (i > 0) {
            dispositivo.setPageLayout(leiaute(doc.paginas[i]));
            dispositivo.newPage();
        }
        PintorPagina::pintar(p, doc.paginas[i], mm);
    }
}

void ExportadorPdf::exportar(const DocumentoRelatorio& doc, const QString& arquivo)
{
    ArquivoTemporario saida(arquivo, ArquivoTemporario::Acesso::Documento);
    {
        QPdfWriter pdf(&saida.dispositivo());
        pdf.setResolution(600);
        pdf.setTitle(doc.titulo);
        pdf.setCreator(QStringLiteral("Kavenor"));
        if (!doc.paginas.empty())
            pdf.setPageLayout(leiaute(doc.paginas.front()));
        pintar(doc, pdf);
    }
    saida.colocar();
}
