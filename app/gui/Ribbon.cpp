#include "app/gui/Ribbon.h"

#include "app/gui/RibbonGrupo.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QScrollArea>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

Ribbon::Ribbon(QWidget* parent) : QWidget(parent)
{
    m_abas = new QTabWidget(this);
    m_abas->setObjectName(QStringLiteral("Ribbon1"));
    m_abas->setDocumentMode(true);

    m_btnAplicacao = new QToolButton(m_abas);
    m_btnAplicacao->setObjectName(QStringLiteral("btnAplicacao"));
    m_btnAplicacao->setText(QStringLiteral("Kavenor"));
    m_btnAplicacao->setPopupMode(QToolButton::InstantPopup);
    m_btnAplicacao->setMenu(new QMenu(m_btnAplicacao));
    m_btnAplicacao->setAutoRaise(true);
    m_abas->setCornerWidget(m_btnAplicacao, Qt::TopLeftCorner);

    m_btnAjuda = new QToolButton(m_abas);
    m_btnAjuda->setObjectName(QStringLiteral("btnAjudaRibbon"));
    m_btnAjuda->setAutoRaise(true);
    m_btnAjuda->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_abas->setCornerWidget(m_btnAjuda, Qt::TopRightCorner);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_abas);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

// A narrow window scrolls the groups sideways instead of cutting their captions.
int Ribbon::addAba(const QString& caption)
{
    auto* rolagem = new QScrollArea(m_abas);
    rolagem->setFrameShape(QFrame::NoFrame);
    rolagem->setWidgetResizable(true);
    rolagem->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rolagem->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* conteudo = new QWidget(rolagem);
    // The size ribbons use, so that a tab's groups fit the window's width.
    QFont fonte = conteudo->font();
    fonte.setPointSize(8);
    conteudo->setFont(fonte);
    auto* layout = new QHBoxLayout(conteudo);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(0);
    layout->addStretch();
    rolagem->setWidget(conteudo);
    m_conteudos << conteudo;
    return m_abas->addTab(rolagem, caption);
}

RibbonGrupo* Ribbon::addGrupo(int aba, const QString& caption)
{
    QWidget* conteudo = m_conteudos.at(aba);
    auto* layout = static_cast<QHBoxLayout*>(conteudo->layout());
    auto* grupo = new RibbonGrupo(caption, conteudo);
    layout->insertWidget(layout->count() - 1, grupo);  // before the closing stretch
    return grupo;
}

// Every tab as tall as the tallest, with room for the scroll bar, so the
// window does not jump when the user changes tabs.
void Ribbon::showEvent(QShowEvent* event)
{
    int altura = 0;
    for (const QWidget* conteudo : m_conteudos)
        altura = std::max(altura, conteudo->sizeHint().height());
    altura += style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    for (int i = 0; i < m_abas->count(); ++i)
        m_abas->widget(i)->setFixedHeight(altura);
    QWidget::showEvent(event);
}

void Ribbon::addMenuAplicacao(QAction* acao)
{
    m_btnAplicacao->menu()->addAction(acao);
}

void Ribbon::setAcaoAjuda(QAction* acao)
{
    m_btnAjuda->setIcon(style()->standardIcon(QStyle::SP_DialogHelpButton));
    m_btnAjuda->setToolTip(acao->toolTip());
    connect(m_btnAjuda, &QToolButton::clicked, acao, &QAction::trigger);
}

// Shown in the title bar, as a ribbon shows its document's name.
void Ribbon::setTitulo(const QString& titulo)
{
    m_titulo = titulo;
    if (QWidget* janela = window(); janela != this)
        janela->setWindowTitle(titulo.isEmpty() ? QStringLiteral("Kavenor") : titulo + QStringLiteral(" - Kavenor"));
}
