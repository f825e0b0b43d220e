/*
 * Builds one ribbon group as a row of buttons over a centred caption, closed by a vertical line.
 * Large buttons go straight into the row. Small ones fill a grid column of up to three rows, and a
 * large button or a separator ends the current column, so the next small button starts a new one.
 */
#include "app/gui/RibbonGrupo.h"

#include <QAction>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int PequenosPorColuna = 3;

QFrame* linhaVertical(QWidget* parent)
{
    auto* f = new QFrame(parent);
    f->setFrameShape(QFrame::VLine);
    f->setFrameShadow(QFrame::Sunken);
    return f;
}

}  // namespace

RibbonGrupo::RibbonGrupo(const QString& caption, QWidget* parent) : QWidget(parent)
{
    auto* externo = new QHBoxLayout(this);
    externo->setContentsMargins(2, 2, 2, 2);
    auto* interno = new QVBoxLayout;
    interno->setSpacing(2);
    m_botoes = new QHBoxLayout;
    m_botoes->setSpacing(2);
    // The stretch factor gives the spare height to the buttons' row, keeping the caption at the
    // bottom.
    interno->addLayout(m_botoes, 1);
    auto* lbl = new QLabel(caption, this);
    lbl->setAlignment(Qt::AlignCenter);
    lbl->setForegroundRole(QPalette::PlaceholderText);
    interno->addWidget(lbl);
    externo->addLayout(interno);
    externo->addWidget(linhaVertical(this));
}

QToolButton* RibbonGrupo::criarBotao(QAction* acao)
{
    auto* btn = new QToolButton(this);
    btn->setDefaultAction(acao);
    btn->setAutoRaise(true);
    // The button is named after its action, so "actCli" gives "btn_actCli".
    btn->setObjectName(QStringLiteral("btn_") + acao->objectName());
    return btn;
}

QToolButton* RibbonGrupo::addGrande(QAction* acao)
{
    m_coluna = nullptr;
    QToolButton* btn = criarBotao(acao);
    btn->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    btn->setIconSize(QSize(32, 32));
    btn->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Expanding);
    btn->setMinimumWidth(64);
    m_botoes->addWidget(btn);
    return btn;
}

QToolButton* RibbonGrupo::addPequeno(QAction* acao)
{
    // A new column starts when there is none or the current one is full: with three per column,
    // the fourth consecutive small button opens a second column.
    if (!m_coluna || m_linhasNaColuna == PequenosPorColuna) {
        m_coluna = new QGridLayout;
        m_coluna->setSpacing(0);
        // The stretch below the last row keeps a column of one or two buttons at the top instead
        // of spreading them out.
        m_coluna->setRowStretch(PequenosPorColuna, 1);
        m_botoes->addLayout(m_coluna);
        m_linhasNaColuna = 0;
    }
    QToolButton* btn = criarBotao(acao);
    btn->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    btn->setIconSize(QSize(16, 16));
    btn->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    // The counter advances after placing, so rows go 0, 1, 2 before the column counts as full.
    m_coluna->addWidget(btn, m_linhasNaColuna++, 0);
    return btn;
}

void RibbonGrupo::addSeparador()
{
    m_coluna = nullptr;
    m_botoes->addWidget(linhaVertical(this));
}
