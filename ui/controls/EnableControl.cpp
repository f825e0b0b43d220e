/*
 * Switches a data-aware edit or lookup box between editable and read-only and recolours its Base
 * role to match; any other widget fails both casts and is left alone.
 */
#include "ui/controls/EnableControl.h"

#include "ui/controls/TNDBEdit.h"
#include "ui/controls/TNDBLookupComboBox.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

namespace {

void pintar(QWidget* control, bool enabled)
{
    QPalette p = control->palette();
    const QWidget* pai = control->parentWidget();
    // When disabled, the box borrows its parent's Window colour, or the application's when it has
    // no parent, so it blends into its background.
    const QColor cor = enabled ? QApplication::palette(control).color(QPalette::Base)
                               : (pai ? pai->palette() : QApplication::palette()).color(QPalette::Window);
    p.setColor(QPalette::Base, cor);
    control->setPalette(p);
}

}  // namespace

void EnableControl(QWidget* control, bool enabled)
{
    if (auto* edt = qobject_cast<TNDBEdit*>(control)) {
        edt->setSomenteLeitura(!enabled);
        pintar(edt, enabled);
    } else if (auto* lkp = qobject_cast<TNDBLookupComboBox*>(control)) {
        lkp->setSomenteLeitura(!enabled);
        pintar(lkp, enabled);
    }
}
