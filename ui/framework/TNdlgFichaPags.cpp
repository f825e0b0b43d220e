/*
 * Puts a tab widget in the base window's master area, with the first page for the master's fields.
 * Page changes and closing both go through checks. When the tab changes, aoMudarPagina asks
 * podeSairDaPagina about the page being left. If that check refuses or throws, the tab goes back
 * with its signals blocked. Closing first runs the base window's save question and then also needs
 * the first page to be showing. Showing the window selects the first page and focuses a control on
 * it.
 */
#include "ui/framework/TNdlgFichaPags.h"

#include "ui/TratadorErros.h"
#include "ui/framework/TNBalloonHint.h"

#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

const QString TNdlgFichaPags::MensagemPaginaPrincipal =
    QStringLiteral("É necessário selecionar a página principal para fechar a janela.");

TNdlgFichaPags::TNdlgFichaPags(const TNFichaTipo& tipo, TNBaseFicha& ficha, QWidget* parent)
    : TNdlgFicha(tipo, ficha, parent)
{
    // The base version is called by name because this class's own areaMestre returns pgMestre,
    // which is still null at this point.
    auto* l = new QVBoxLayout(TNdlgFicha::areaMestre());
    l->setContentsMargins(4, 4, 4, 0);
    pgc = new QTabWidget(TNdlgFicha::areaMestre());
    pgc->setObjectName(QStringLiteral("pgc"));
    pgc->setDocumentMode(true);
    l->addWidget(pgc);
    pgMestre = new QWidget(pgc);
    pgMestre->setObjectName(QStringLiteral("pgMestre"));
    pgc->addTab(pgMestre, QStringLiteral("Dados Gerais"));
    balaoDica = new TNBalloonHint(this);
    connect(pgc, &QTabWidget::currentChanged, this, &TNdlgFichaPags::aoMudarPagina);
}

QWidget* TNdlgFichaPags::novaPagina(const QString& titulo)
{
    auto* p = new QWidget(pgc);
    pgc->addTab(p, titulo);
    return p;
}

bool TNdlgFichaPags::podeSairDaPagina(int pagina)
{
    if (pagina != 0)
        return true;
    // Any pending control text is written before the ficha is asked; a refused text stops the
    // check right there.
    return gravarControles() && ficha().PodeSairDaPaginaPrincipal();
}

void TNdlgFichaPags::aoMudarPagina(int indice)
{
    if (indice == m_paginaAtual)
        return;
    bool pode = false;
    // m_paginaAtual still holds the page being left, since currentChanged reports only the new
    // index. If the check throws, pode stays false and the tab goes back.
    TratadorErros::executar([&] { pode = podeSairDaPagina(m_paginaAtual); });
    if (!pode) {
        // Without the blocker, moving the tab back would emit currentChanged again and re-enter
        // this handler.
        const QSignalBlocker bloqueio(pgc);
        pgc->setCurrentIndex(m_paginaAtual);
        return;
    }
    m_paginaAtual = indice;
    TratadorErros::executar([&] { aoEntrarNaPagina(indice); });
}

bool TNdlgFichaPags::podeFechar()
{
    if (!TNdlgFicha::podeFechar())
        return false;
    if (pgc->currentIndex() == 0)
        return true;
    // The balloon appears 10 pixels right of and 10 above the master page's top-left corner, in
    // screen coordinates.
    balaoDica->mostrar(MensagemPaginaPrincipal, pgMestre->mapToGlobal(QPoint(10, -10)), 2000);
    return false;
}

void TNdlgFichaPags::showEvent(QShowEvent* e)
{
    TNdlgFicha::showEvent(e);
    // If another page was current, this change passes through aoMudarPagina, so leaving that page
    // is checked too.
    pgc->setCurrentIndex(0);
    // Focus goes to the first enabled child found that takes Tab focus; if there is none, focus
    // stays where it was.
    const auto filhos = pgMestre->findChildren<QWidget*>();
    for (QWidget* w : filhos) {
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled()) {
            w->setFocus();
            break;
        }
    }
}
