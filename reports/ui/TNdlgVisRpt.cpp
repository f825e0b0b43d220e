/*
 * Shows a laid-out report one page at a time in a modal dialog made of a toolbar, a scroll area
 * holding a page view, and a status bar. The toolbar actions and the two edit boxes lead to irPara
 * or the zoom methods. Those set m_pagina, m_modo or m_percentual and end in aplicarZoom, which
 * sets the view's zoom and then calls mostrarEstado to bring the boxes, the status text and the
 * navigation buttons in line. In the two fitting modes the percentage is recomputed from the
 * viewport, so the page refits on show and on each viewport resize. Printing, saving, mailing and
 * the optional spreadsheet export hand the document to other helpers, and the static exb functions
 * build and run the dialog.
 */
#include "reports/ui/TNdlgVisRpt.h"

#include "data/Pastas.h"
#include "reports/ExportadorPdf.h"
#include "reports/ui/TNdtmRptExpRB.h"
#include "reports/ui/VistaPagina.h"
#include "ui/TratadorErros.h"
#include "ui/controls/RecursosControles.h"
#include "ui/framework/CursorEspera.h"
#include "ui/framework/JanelaModal.h"

#include <QAction>
#include <QEvent>
#include <QFileDialog>
#include <QIcon>
#include <QLineEdit>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

#include <cmath>
#include <optional>

namespace {

// Bounds in percent applied to every zoom, whether typed, chosen by button or fitted to the
// window.
constexpr int ZoomMinimo = 10;
constexpr int ZoomMaximo = 800;

// Trims spaces and parses a whole number; text that is not an integer, such as "12.5" or "abc",
// gives nullopt so the callers can ignore it.
std::optional<int> inteiro(const QString& texto)
{
    bool ok = false;
    const int v = texto.trimmed().toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

}  // namespace

TNdlgVisRpt::TNdlgVisRpt(DocumentoRelatorio doc, QWidget* parent) : QDialog(parent), m_doc(std::move(doc))
{
    setObjectName(QStringLiteral("dlgVisRpt"));
    setWindowTitle(QStringLiteral("Visualização do Relatório"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);

    barra = new QToolBar(this);
    barra->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // Adds each action to the toolbar in call order, so the order of the calls below is the order
    // on the toolbar; an empty tip falls back to the caption.
    const auto acao = [this](const char* nome, const QString& caption, const QString& dica,
                             QStyle::StandardPixmap icone) {
        QAction* a = barra->addAction(style()->standardIcon(icone), caption);
        a->setObjectName(QLatin1String(nome));
        a->setToolTip(dica.isEmpty() ? caption : dica);
        return a;
    };
    actImprimir = acao("actImprimir", QStringLiteral("Imprimir"), {}, QStyle::SP_DialogSaveButton);
    // The style has no printer: the desktop's, else our own.
    iniciarRecursosControles();
    actImprimir->setIcon(
        QIcon::fromTheme(QStringLiteral("document-print"), QIcon(QStringLiteral(":/icones/BTN_IMPRIMIR.svg"))));
    actSalvar =
        acao("actSalvar", QStringLiteral("Salvar"), QStringLiteral("Exportar relatório"), QStyle::SP_DriveFDIcon);
    actEmail = acao("actEmail", QStringLiteral("Enviar por e-mail"), {}, QStyle::SP_MessageBoxInformation);
    actExcel = acao("actExcel", QStringLiteral("Exportar para Excel"), {}, QStyle::SP_FileDialogDetailedView);
    // Hidden until setExportarExcel supplies a handler.
    actExcel->setVisible(false);
    barra->addSeparator();
    actPaginaInteira = acao("actPaginaInteira", QStringLiteral("Página Inteira"),
                            QStringLiteral("Visualizar página inteira"), QStyle::SP_TitleBarNormalButton);
    actLarguraPagina = acao("actLarguraPagina", QStringLiteral("Largura da Página"),
                            QStringLiteral("Visualizar largura de página"), QStyle::SP_TitleBarMaxButton);
    actPagina100 =
        acao("actPagina100", QStringLiteral("Página 100%"), QStringLiteral("Visualizar em 100%"), QStyle::SP_FileIcon);
    barra->addSeparator();
    // Both boxes hold plain text; lerZoom and lerPagina parse it and skip anything that is not a
    // number.
    edtZoom = new QLineEdit(QStringLiteral("100"), this);
    edtZoom->setObjectName(QStringLiteral("edtZoom"));
    edtZoom->setMaximumWidth(50);
    barra->addWidget(edtZoom);
    actPrimeira = acao("actPrimeira", QStringLiteral("Primeira Página"), {}, QStyle::SP_MediaSkipBackward);
    actAnterior = acao("actAnterior", QStringLiteral("Página Anterior"), {}, QStyle::SP_MediaSeekBackward);
    edtPagina = new QLineEdit(QStringLiteral("1"), this);
    edtPagina->setObjectName(QStringLiteral("edtPagina"));
    edtPagina->setMaximumWidth(50);
    barra->addWidget(edtPagina);
    actProxima = acao("actProxima", QStringLiteral("Próxima Página"), {}, QStyle::SP_MediaSeekForward);
    actUltima = acao("actUltima", QStringLiteral("Última Página"), {}, QStyle::SP_MediaSkipForward);
    barra->addSeparator();
    actFechar =
        acao("actFechar", QStringLiteral("Fechar"), QStringLiteral("Fecha janela"), QStyle::SP_DialogCloseButton);

    // Created without a parent; setWidget below hands it to the scroll area, which then owns it.
    vista = new VistaPagina;
    area = new QScrollArea(this);
    area->setObjectName(QStringLiteral("area"));
    area->setBackgroundRole(QPalette::Dark);
    area->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    area->setWidget(vista);
    // The dialog watches the viewport's events so that a resize can refit the page in the fitting
    // modes (see eventFilter).
    area->viewport()->installEventFilter(this);
    status = new QStatusBar(this);

    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(barra);
    l->addWidget(area, 1);
    l->addWidget(status);

    connect(actImprimir, &QAction::triggered, this, &TNdlgVisRpt::imprimir);
    connect(actSalvar, &QAction::triggered, this, [this] {
        // The proposed file name is the document's own when it has one, else the viewer's Nome.
        TNdtmRptExpRB::exbExportar(m_doc, m_doc.nomeArquivo.isEmpty() ? Nome : m_doc.nomeArquivo, Pasta, this);
    });
    connect(actEmail, &QAction::triggered, this, [this] { TNdtmRptExpRB::exbEnviarEmail(m_doc, this); });
    connect(actExcel, &QAction::triggered, this, &TNdlgVisRpt::exportarExcel);
    connect(actPaginaInteira, &QAction::triggered, this, &TNdlgVisRpt::zoomPaginaInteira);
    connect(actLarguraPagina, &QAction::triggered, this, &TNdlgVisRpt::zoomLarguraPagina);
    connect(actPagina100, &QAction::triggered, this, [this] { zoomPercentual(100); });
    connect(actPrimeira, &QAction::triggered, this, [this] { irPara(1); });
    // irPara ignores numbers outside 1..page count, so stepping back from page 1 or forward from
    // the last page has no effect.
    connect(actAnterior, &QAction::triggered, this, [this] { irPara(m_pagina - 1); });
    connect(actProxima, &QAction::triggered, this, [this] { irPara(m_pagina + 1); });
    connect(actUltima, &QAction::triggered, this, [this] { irPara(static_cast<int>(m_doc.paginas.size())); });
    connect(actFechar, &QAction::triggered, this, &QDialog::reject);
    // Return raises both signals; the second call finds the box already equal to zoom() and only
    // rewrites it.
    connect(edtZoom, &QLineEdit::returnPressed, this, &TNdlgVisRpt::lerZoom);
    connect(edtZoom, &QLineEdit::editingFinished, this, &TNdlgVisRpt::lerZoom);
    // The page changes while the user types; partial numbers out of range are dropped by irPara,
    // e.g. typing "12" in a 5-page report goes to page 1 at "1" and then ignores "12".
    connect(edtPagina, &QLineEdit::textEdited, this, &TNdlgVisRpt::lerPagina);
    connect(edtPagina, &QLineEdit::editingFinished, this, &TNdlgVisRpt::lerPagina);

    // With no pages the view gets a null page and m_pagina stays 1, so the status reads "Página 1
    // de 0".
    vista->setPagina(m_doc.paginas.empty() ? nullptr : &m_doc.paginas.front());
    mostrarEstado();
}

void TNdlgVisRpt::setExportarExcel(std::function<void(const QString&)> f)
{
    m_exportarExcel = std::move(f);
    // The action's visibility follows whether a handler is set; passing an empty function hides it
    // again.
    actExcel->setVisible(static_cast<bool>(m_exportarExcel));
}

int TNdlgVisRpt::zoom() const
{
    // The view's zoom is a double; it is rounded to the nearest percent for display and
    // comparison, e.g. 87.6 gives 88.
    return static_cast<int>(std::lround(vista->zoom()));
}

void TNdlgVisRpt::irPara(int pagina)
{
    // Valid pages run from 1 to the page count; with an empty report every number is rejected and
    // nothing is refreshed.
    if (pagina < 1 || pagina > static_cast<int>(m_doc.paginas.size()))
        return;
    m_pagina = pagina;
    vista->setPagina(&m_doc.paginas[pagina - 1]);
    // aplicarZoom reads the size of the page that is now current, so a fitting mode is recomputed
    // for it.
    aplicarZoom();
}

void TNdlgVisRpt::zoomPaginaInteira()
{
    m_modo = Modo::PaginaInteira;
    aplicarZoom();
}

void TNdlgVisRpt::zoomLarguraPagina()
{
    m_modo = Modo::LarguraPagina;
    aplicarZoom();
}

void TNdlgVisRpt::zoomPercentual(int percentual)
{
    m_modo = Modo::Percentual;
    // Clamped to the bounds, e.g. 5 becomes 10 and 1000 becomes 800.
    m_percentual = std::clamp(percentual, ZoomMinimo, ZoomMaximo);
    aplicarZoom();
}

void TNdlgVisRpt::aplicarZoom()
{
    // A fixed percentage is kept as it is; fitting needs a current page to measure.
    if (!m_doc.paginas.empty() && m_modo != Modo::Percentual) {
        // The page size times pixels per millimetre gives the page's width and height in pixels at
        // 100%.
        const QSizeF mm = m_doc.paginas[m_pagina - 1].tamanho;
        const double px = vista->pixelsPorMm();
        const QSize livre = area->viewport()->size() - QSize(4, 4);
        // Example: a page 210 mm wide at 4 px/mm is 840 px at 100%; a free width of 1260 px gives
        // 150%.
        const double largura = 100.0 * livre.width() / (mm.width() * px);
        const double altura = 100.0 * livre.height() / (mm.height() * px);
        // Page width subtracts the vertical scroll bar's width, expressed in percent, from the
        // width fit; whole page takes the smaller fit so both dimensions show. With a 16 px bar
        // and the 840 px page this is 1.9, so 150 becomes about 148.1.
        m_percentual = m_modo == Modo::LarguraPagina
                           ? largura - 100.0 * area->verticalScrollBar()->sizeHint().width() / (mm.width() * px)
                           : std::min(largura, altura);
        m_percentual = std::clamp(m_percentual, double(ZoomMinimo), double(ZoomMaximo));
    }
    vista->setZoom(m_percentual);
    mostrarEstado();
}

void TNdlgVisRpt::mostrarEstado()
{
    // Always rewritten, so an entry that was rejected falls back to the current zoom.
    edtZoom->setText(QString::number(zoom()));
    // Left alone only while it has focus and already reads the current page, so an entry such as
    // "03" is not replaced in the middle of typing.
    if (!edtPagina->hasFocus() || inteiro(edtPagina->text()) != m_pagina)
        edtPagina->setText(QString::number(m_pagina));
    status->showMessage(QStringLiteral("Página %1 de %2").arg(m_pagina).arg(m_doc.paginas.size()));
    actPrimeira->setEnabled(m_pagina > 1);
    actAnterior->setEnabled(m_pagina > 1);
    actProxima->setEnabled(m_pagina < static_cast<int>(m_doc.paginas.size()));
    actUltima->setEnabled(m_pagina < static_cast<int>(m_doc.paginas.size()));
}

void TNdlgVisRpt::lerZoom()
{
    const std::optional<int> v = inteiro(edtZoom->text());
    // A number equal to the current zoom, or text that does not parse, only resets the box to the
    // rounded zoom.
    if (v && *v != zoom())
        zoomPercentual(*v);
    else
        edtZoom->setText(QString::number(zoom()));
}

void TNdlgVisRpt::lerPagina()
{
    const std::optional<int> v = inteiro(edtPagina->text());
    // An out-of-range number reaches irPara, which ignores it; the text stays as typed until the
    // next refresh.
    if (v && *v != m_pagina)
        irPara(*v);
}

void TNdlgVisRpt::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Fitting waits for the show because the viewport only has its real size then; each show goes
    // back to page width, dropping any percentage chosen earlier.
    zoomLarguraPagina();
}

void TNdlgVisRpt::changeEvent(QEvent* e)
{
    JanelaModal::aoMudarEstado(this, e);
    QDialog::changeEvent(e);
}

bool TNdlgVisRpt::eventFilter(QObject* o, QEvent* e)
{
    // Only viewport resizes in a fitting mode refit; the event is still passed on, not consumed.
    if (o == area->viewport() && e->type() == QEvent::Resize && m_modo != Modo::Percentual)
        aplicarZoom();
    return QDialog::eventFilter(o, e);
}

void TNdlgVisRpt::imprimir()
{
    // The paper layout comes from the first page only, and full-page mode puts the painting origin
    // at the paper's corner instead of the printable margin.
    QPrinter impressora(QPrinter::HighResolution);
    impressora.setDocName(Nome);
    if (!m_doc.paginas.empty())
        impressora.setPageLayout(ExportadorPdf::leiaute(m_doc.paginas.front()));
    impressora.setFullPage(true);
    QPrintDialog dialogo(&impressora, this);
    // Cancelling the print dialog prints nothing.
    if (dialogo.exec() != QDialog::Accepted)
        return;
    // A failure while painting goes to TratadorErros::executar instead of leaving the slot as an
    // exception.
    TratadorErros::executar([&] { ExportadorPdf::pintar(m_doc, impressora); });
}

void TNdlgVisRpt::exportarExcel()
{
    QFileDialog d(this, QStringLiteral("Salvar para planilha Excel"));
    d.setAcceptMode(QFileDialog::AcceptSave);
    d.setOption(QFileDialog::DontUseNativeDialog);
    // Only the format the writer produces: an .xls name on xlsx content would not open.
    d.setNameFilters({QStringLiteral("Planilha Excel (*.xlsx)")});
    d.setDefaultSuffix(QStringLiteral("xlsx"));
    d.setDirectory(Pasta.isEmpty() ? Pastas::DirUsuario() : Pasta);
    d.selectFile(Nome);
    // The handler gets the first selected path; its errors are handled by TratadorErros.
    if (d.exec() == QDialog::Accepted && !d.selectedFiles().isEmpty())
        TratadorErros::executar([&] { m_exportarExcel(d.selectedFiles().constFirst()); });
}

void TNdlgVisRpt::exb(DocumentoRelatorio doc, const QString& Nome, const QString& ajuda)
{
    // An empty name becomes TituloPadrao, and no folder is proposed.
    exb_pasta(std::move(doc), Nome.isEmpty() ? TituloPadrao : Nome, ajuda, QString());
}

void TNdlgVisRpt::exbGerado(const std::function<DocumentoRelatorio()>& gerar, const QString& Nome)
{
    // Stays empty when gerar fails, so no viewer opens; the wait cursor ends with the lambda,
    // before the viewer is shown.
    std::optional<DocumentoRelatorio> doc;
    TratadorErros::executar([&] {
        const CursorEspera espera;
        doc = gerar();
    });
    if (doc)
        exb(std::move(*doc), Nome);
}

void TNdlgVisRpt::exb_pasta(DocumentoRelatorio doc, const QString& Nome, const QString& ajuda, const QString& Pasta)
{
    // Lives on the stack without a parent; exec blocks until the viewer closes, and the document
    // is destroyed with it.
    TNdlgVisRpt v(std::move(doc));
    v.Nome = Nome;
    v.Pasta = Pasta;
    v.setProperty("ajuda", ajuda);
    v.setWindowState(Qt::WindowMaximized);
    v.exec();
}
