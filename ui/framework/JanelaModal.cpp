/*
 * Turns the minimising of a modal window into the minimising of every visible parentless top-level
 * window.
 */
#include "ui/framework/JanelaModal.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

void JanelaModal::aoMudarEstado(QWidget* janela, QEvent* e)
{
    if (e->type() != QEvent::WindowStateChange || !janela->isModal() || !janela->isMinimized())
        return;
    // The modal window's own minimised flag is cleared first.
    janela->setWindowState(janela->windowState() & ~Qt::WindowMinimized);
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && !w->parentWidget())
            w->showMinimized();
    }
}
