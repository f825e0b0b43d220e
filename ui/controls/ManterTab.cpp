#include "ui/controls/ManterTab.h"

#include <QKeyEvent>

bool ManterTab(QEvent* e, bool wantTabs, const std::function<void(QKeyEvent*)>& teclar)
{
    if (!wantTabs || e->type() != QEvent::KeyPress)
        return false;
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() != Qt::Key_Tab && k->key() != Qt::Key_Backtab)
        return false;
    // Kept here: the parent would otherwise move the focus on.
    teclar(k);
    k->accept();
    return true;
}
