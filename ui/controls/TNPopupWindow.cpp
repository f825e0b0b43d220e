/*
 * Frameless tool window placed next to a box. posicionar is pure geometry that picks a rectangle
 * within a screen area, and mostrarJunto applies it and activates the window. changeEvent hides
 * the window when another window takes activation, and fechada is emitted on every hide.
 */
#include "ui/controls/TNPopupWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QScreen>

TNPopupWindow::TNPopupWindow(QWidget* parent) : QFrame(parent, Qt::Tool | Qt::FramelessWindowHint)
{
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
}

QRect TNPopupWindow::posicionar(const QRect& caixaGlobal, const QSize& tamanho, const QRect& tela)
{
    const int largura = tamanho.width();
    int altura = tamanho.height();
    const int caixaTopo = caixaGlobal.y();
    const int caixaBase = caixaGlobal.y() + caixaGlobal.height();
    const int telaTopo = tela.y();
    const int telaBase = tela.y() + tela.height();
    const int acima = caixaTopo - telaTopo;
    const int abaixo = telaBase - caixaBase;

    int topo;
    // Strictly less: a box base of 700 with height 68 on a screen ending at 768 reaches 768
    // exactly and does not count as fitting below.
    if (caixaBase + altura < telaBase) {
        topo = caixaBase;
    } else if (acima >= altura) {
        topo = caixaTopo - altura;
    } else if (acima < abaixo) {
        topo = caixaBase;
        altura = abaixo;
    } else {
        // Here there is at least as much room above as below, so the window fills from the
        // screen's top down to the box's top.
        topo = telaTopo;
        altura = acima;
    }

    int esquerda = caixaGlobal.x();
    const int telaDireita = tela.x() + tela.width();
    if (esquerda + largura > telaDireita)
        esquerda = caixaGlobal.x() + caixaGlobal.width() - largura;
    // The clamps run right edge first, then left edge, so a window wider than the screen starts at
    // the screen's left.
    esquerda = qMin(esquerda, telaDireita - largura);
    esquerda = qMax(esquerda, tela.x());
    return QRect(esquerda, topo, largura, altura);
}

void TNPopupWindow::mostrarJunto(QWidget* caixa, const QSize& tamanho)
{
    m_caixa = caixa;
    // Without a screen, the area is only the window's own size at the origin.
    QRect tela(QPoint(0, 0), tamanho);
    if (QScreen* s = caixa->screen())
        tela = s->availableGeometry();
    const QRect global(caixa->mapToGlobal(QPoint(0, 0)), caixa->size());
    setGeometry(posicionar(global, tamanho, tela));
    show();
    raise();
    activateWindow();
}

void TNPopupWindow::hideEvent(QHideEvent* e)
{
    QFrame::hideEvent(e);
    emit fechada();
}

void TNPopupWindow::changeEvent(QEvent* e)
{
    QFrame::changeEvent(e);
    // Only the loss of activation while the window is visible leads on to hiding.
    if (e->type() != QEvent::ActivationChange || !isVisible() || isActiveWindow())
        return;
    // A click on the box's own button closes the window through that button.
    QWidget* sob = QApplication::widgetAt(QCursor::pos());
    if (sob && m_caixa && m_caixa->isAncestorOf(sob) && qobject_cast<QAbstractButton*>(sob))
        return;
    hide();
}
