/*
 * Lays out a fixed-size parameter dialog: pnlParams, with a margin-less vertical layout for the
 * hosts' frames, above the OK/Cancel bar. Showing centres the dialog on its screen, and every
 * later resize keeps it centred vertically while leaving its horizontal position alone.
 */
#include "ui/framework/TdlgParam.h"

#include "ui/framework/Tfm2btnHorz.h"
#include "ui/framework/TfmParam.h"

#include <QScreen>
#include <QVBoxLayout>

TdlgParam::TdlgParam(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dlgParam"));
    setWindowTitle(QStringLiteral("Parametrizador de Relatórios"));
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* l = new QVBoxLayout(this);
    l->setSizeConstraint(QLayout::SetFixedSize);  // grows with the frames, not with the mouse
    pnlParams = new QWidget(this);
    pnlParams->setObjectName(QStringLiteral("pnlParams"));
    layoutParams = new QVBoxLayout(pnlParams);
    layoutParams->setContentsMargins(0, 0, 0, 0);
    l->addWidget(pnlParams);
    fm2btnHorz1 = new Tfm2btnHorz(this);
    l->addWidget(fm2btnHorz1);
}

// Stops at the first frame whose Check fails, so later frames are not checked and show no message.
// An empty list gives true.
bool TdlgParam::Check_fmParams(const QList<TfmParam*>& fmParams)
{
    for (TfmParam* fm : fmParams) {
        if (!fm->Check())
            return false;
    }
    return true;
}

void TdlgParam::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (const QScreen* s = screen()) {
        // Uses the whole screen geometry, not the available area. Example: a 400×300 dialog on a
        // 1920×1080 screen moves to (760, 390).
        const QRect area = s->geometry();
        move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
    }
}

void TdlgParam::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    // A frame that grows makes the fixed-size layout resize the dialog, and this keeps it
    // vertically centred.
    centrarVertical();
}

void TdlgParam::centrarVertical()
{
    if (const QScreen* s = screen()) {
        const QRect area = s->geometry();
        move(x(), area.top() + (area.height() - height()) / 2);
    }
}
