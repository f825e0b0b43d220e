/*
 * Shows an ErroBanco in a fixed-size dialog: the message on top, and below it a details panel that
 * the Detalhes button toggles. The panel holds the original message and a read-only grid of field,
 * old value and new value. Toggling swaps the fixed height between the two constants and recentres
 * the dialog vertically, and double-clicking a cell shows its full text in a message box.
 */
#include "ui/TdlgDBErro.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The width is shared by both fixed sizes, so only the height changes on toggle.
constexpr int Largura = 520;

QPlainTextEdit* caixaSomenteLeitura(const QString& texto, QWidget* parent)
{
    auto* memo = new QPlainTextEdit(texto, parent);
    memo->setReadOnly(true);
    return memo;
}

}  // namespace

TdlgDBErro::TdlgDBErro(const ErroBanco& erro, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(erro.titulo);

    m_memoDicMsg = caixaSomenteLeitura(erro.mensagem, this);
    m_memoDicMsg->setObjectName(QStringLiteral("memoDicMsg"));
    m_memoDicMsg->setFont(QFont(QStringLiteral("Lucida Sans"), 10));
    m_memoDicMsg->setMinimumHeight(40);

    m_linha = new QFrame(this);
    m_linha->setFrameShape(QFrame::HLine);
    m_linha->setFrameShadow(QFrame::Sunken);

    m_pnlDetalhes = new QWidget(this);
    m_pnlDetalhes->setObjectName(QStringLiteral("pnlDetalhes"));
    auto* det = new QVBoxLayout(m_pnlDetalhes);
    det->setContentsMargins(0, 0, 0, 0);
    det->addWidget(new QLabel(QStringLiteral("Mensagem de erro original:"), m_pnlDetalhes));
    m_memoOriginal = caixaSomenteLeitura(erro.mensagemOriginal, m_pnlDetalhes);
    m_memoOriginal->setObjectName(QStringLiteral("memoOriginal"));
    det->addWidget(m_memoOriginal, 1);
    det->addWidget(new QLabel(QStringLiteral("Dados de Registro: "), m_pnlDetalhes));
    // One row per ErroBanco line; an error without lines shows an empty grid.
    m_grd = new QTableWidget(erro.linhas.size(), 3, m_pnlDetalhes);
    m_grd->setObjectName(QStringLiteral("grdDados"));
    m_grd->setHorizontalHeaderLabels(
        {QStringLiteral("Campo"), QStringLiteral("Valor Antigo"), QStringLiteral("Valor Novo")});
    // Values are for reading only; a double-click shows them instead of editing them.
    m_grd->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grd->verticalHeader()->hide();
    m_grd->horizontalHeader()->setStretchLastSection(true);
    for (int i = 0; i < erro.linhas.size(); ++i) {
        const ErroBanco::Linha& l = erro.linhas[i];
        m_grd->setItem(i, 0, new QTableWidgetItem(l.campo));
        m_grd->setItem(i, 1, new QTableWidgetItem(l.valorAntigo));
        m_grd->setItem(i, 2, new QTableWidgetItem(l.valorNovo));
    }
    connect(m_grd, &QTableWidget::cellDoubleClicked, this, &TdlgDBErro::mostrarCelula);
    det->addWidget(m_grd, 2);

    m_btnDetalhes = new QPushButton(QStringLiteral("Detalhes"), this);
    m_btnDetalhes->setObjectName(QStringLiteral("btnDetalhes"));
    connect(m_btnDetalhes, &QPushButton::clicked, this, &TdlgDBErro::alternarDetalhes);
    auto* btnFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    btnFechar->setDefault(true);
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::accept);

    auto* botoes = new QHBoxLayout;
    botoes->addWidget(m_btnDetalhes);
    botoes->addStretch();
    botoes->addWidget(btnFechar);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_memoDicMsg, 1);
    layout->addLayout(botoes);
    layout->addWidget(m_linha);
    // Stretch 1 to 4, so with details shown the panel takes most of the height.
    layout->addWidget(m_pnlDetalhes, 4);

    // Details start hidden, with the smaller height.
    m_linha->hide();
    m_pnlDetalhes->hide();
    setFixedSize(Largura, AlturaSemDetalhes);
}

void TdlgDBErro::exb(const ErroBanco& erro, QWidget* parent)
{
    TdlgDBErro dlg(erro, parent);
    dlg.exec();
}

bool TdlgDBErro::detalhesVisiveis() const
{
    // isHidden rather than isVisible, so the answer is right even before the dialog is shown, when
    // every child reports not visible.
    return !m_pnlDetalhes->isHidden();
}

void TdlgDBErro::alternarDetalhes()
{
    const bool mostrar = !detalhesVisiveis();
    m_pnlDetalhes->setVisible(mostrar);
    m_linha->setVisible(mostrar);
    setFixedSize(Largura, mostrar ? AlturaComDetalhes : AlturaSemDetalhes);
    centrarNaVertical();
}

void TdlgDBErro::centrarNaVertical()
{
    const QScreen* tela = screen();
    // A dialog not yet on a screen is left where it is.
    if (!tela)
        return;
    const QRect area = tela->geometry();
    // Example: on a 1080-pixel-high screen with top 0, the 450-pixel dialog moves to y = 315, and
    // x is kept.
    move(x(), area.top() + (area.height() - height()) / 2);
}

void TdlgDBErro::mostrarCelula(int linha, int coluna)
{
    // A cell without an item shows nothing.
    if (const QTableWidgetItem* item = m_grd->item(linha, coluna))
        QMessageBox::information(this, windowTitle(), item->text());
}
