/*
 * A modal window that shows one chart together with its frame under a toolbar with print, save,
 * mail and close actions. The frame is handed in, placed in the layout and searched for the chart.
 * Printing and saving do nothing when no chart was found. Saving picks the image format from the
 * file's extension. Mailing saves a PNG to a fixed temporary file and sends that file.
 */
#include "reports/ui/TdlgVisGrp.h"

#include "data/EUserException.h"
#include "data/Pastas.h"
#include "reports/ExportadorImagem.h"
#include "reports/TRecTipoArq.h"
#include "reports/ui/GraficoPizza.h"
#include "ui/MailArq.h"
#include "ui/TratadorErros.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// The formats a chart is saved in, as the report exports offer them.
const QStringList FormatosImagem{QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("bmp"),
                                 QStringLiteral("gif")};

}  // namespace

TdlgVisGrp::TdlgVisGrp(std::unique_ptr<QWidget> frame, const QString& nome, QWidget* parent)
    : QDialog(parent), GrpNome(nome)
{
    setObjectName(QStringLiteral("dlgVisGrp"));
    setWindowTitle(QStringLiteral("Kavenor - Visualização do Gráfico"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);

    tlbGrp = new QToolBar(this);
    tlbGrp->setObjectName(QStringLiteral("tlbGrp"));
    tlbGrp->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    const auto acao = [this](const char* nome, const QString& texto, const QString& dica, QStyle::StandardPixmap i) {
        QAction* a = tlbGrp->addAction(style()->standardIcon(i), texto);
        a->setObjectName(QLatin1String(nome));
        a->setToolTip(dica);
        return a;
    };
    actImprimir =
        acao("actImprimir", QStringLiteral("Imprimir"), QStringLiteral("Imprimir"), QStyle::SP_FileDialogDetailedView);
    actSalvar = acao("actSalvar", QStringLiteral("Salvar"), QStringLiteral("Salvar gráfico como imagem"),
                     QStyle::SP_DialogSaveButton);
    actEmail = acao("actEmail", QStringLiteral("Enviar por e-mail"), QStringLiteral("Enviar por e-mail"),
                    QStyle::SP_DirLinkIcon);
    tlbGrp->addSeparator();
    actFechar =
        acao("actFechar", QStringLiteral("Fechar"), QStringLiteral("Fecha janela"), QStyle::SP_DialogCloseButton);
    connect(actImprimir, &QAction::triggered, this, &TdlgVisGrp::imprimir);
    connect(actSalvar, &QAction::triggered, this, &TdlgVisGrp::salvarComo);
    connect(actEmail, &QAction::triggered, this, &TdlgVisGrp::enviarEmail);
    connect(actFechar, &QAction::triggered, this, &QDialog::close);

    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(tlbGrp);
    // The frame itself is checked first, then its descendants. If neither is a GraficoPizza, Chart
    // stays null and the actions do nothing. release hands the frame to the layout, which
    // reparents it to the dialog.
    if (frame) {
        Chart = qobject_cast<GraficoPizza*>(frame.get());
        if (!Chart)
            Chart = frame->findChild<GraficoPizza*>();
        l->addWidget(frame.release(), 1);
    }
    resize(800, 600);
}

TdlgVisGrp::~TdlgVisGrp() = default;

void TdlgVisGrp::VisGrp(std::unique_ptr<QWidget> frame, const QString& GrpNome, QWidget* parent)
{
    TdlgVisGrp v(std::move(frame), GrpNome, parent);
    v.setWindowState(Qt::WindowMaximized);
    v.exec();
}

void TdlgVisGrp::imprimir()
{
    if (!Chart)
        return;
    QPrinter impressora(QPrinter::HighResolution);
    impressora.setDocName(GrpNome);
    QPrintPreviewDialog previa(&impressora, this);
    connect(&previa, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* p) {
        QPainter pintor(p);
        // The chart is drawn over the whole page area, at the printer's resolution converted to
        // dots per millimetre: at 1200 dpi, 1200 / 25.4 ≈ 47.2.
        Chart->desenhar(pintor, QRectF(QPointF(0, 0), p->pageRect(QPrinter::DevicePixel).size()),
                        p->resolution() / 25.4);
    });
    previa.exec();
    // The chart is repainted on screen after the preview closes.
    Chart->update();
}

// The caller owns the returned dialog; salvarComo holds it in a unique_ptr.
QFileDialog* TdlgVisGrp::dialogoSalvar()
{
    auto* d = new QFileDialog(this, QStringLiteral("Salvar gráfico"));
    d->setObjectName(QStringLiteral("savedlg"));
    d->setAcceptMode(QFileDialog::AcceptSave);
    d->setOption(QFileDialog::DontUseNativeDialog);
    QStringList filtros;
    for (const QString& ext : FormatosImagem)
        filtros << TRecTipoArq::porNome(ext)->filtroQt();
    d->setNameFilters(filtros);
    d->setDefaultSuffix(FormatosImagem.first());
    d->setDirectory(Pastas::DirUsuario());
    // Choosing a filter changes the default suffix to match it: the third filter sets "bmp", so a
    // name typed without an extension is saved as a bmp.
    connect(d, &QFileDialog::filterSelected, d, [d, filtros](const QString& filtro) {
        const int i = static_cast<int>(filtros.indexOf(filtro));
        if (i >= 0)
            d->setDefaultSuffix(FormatosImagem.at(i));
    });
    d->selectFile(GrpNome);
    return d;
}

bool TdlgVisGrp::salvar(const QString& arquivo)
{
    if (!Chart)
        return false;
    return TratadorErros::executar([&] {
        // The extension is lowercased and "jpeg" is mapped to "jpg": "grafico.JPEG" is written as
        // jpg. Any other unlisted extension throws inside executar, so salvar returns executar's
        // result instead of letting the exception out.
        QString formato = QFileInfo(arquivo).suffix().toLower();
        if (formato == QLatin1String("jpeg"))
            formato = QStringLiteral("jpg");
        if (!FormatosImagem.contains(formato))
            throw EUserException(QStringLiteral("Formato não reconhecido: .") + QFileInfo(arquivo).suffix());
        ExportadorImagem::gravar(Chart->imagem(), arquivo, formato);
    });
}

void TdlgVisGrp::salvarComo()
{
    std::unique_ptr<QFileDialog> d(dialogoSalvar());
    if (d->exec() == QDialog::Accepted && !d->selectedFiles().isEmpty())
        salvar(d->selectedFiles().constFirst());
}

QString TdlgVisGrp::arquivoEmail()
{
    // A fixed name, so each mailing overwrites the same file.
    return Pastas::DirTempProcesso() + QStringLiteral("kavenor_grp.png");
}

void TdlgVisGrp::enviarEmail()
{
    // The mail starts only when the file was written.
    if (Chart && salvar(arquivoEmail()))
        MailArq(arquivoEmail(), this);
}
