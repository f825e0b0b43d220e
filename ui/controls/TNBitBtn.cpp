/*
 * A push button that bolds its caption while hovered. Enter and leave events set m_sobre and call
 * aplicarNegrito, which rewrites the font only when its boldness differs, and changeEvent
 * reapplies the state after any outside font change. When the grid's copy property is set,
 * painting becomes a flat fill with dark right and bottom strips.
 */
#include "ui/controls/TNBitBtn.h"

#include "ui/controls/TNDBGrid.h"

#include <QEvent>
#include <QPainter>

TNBitBtn::TNBitBtn(QWidget* parent) : QPushButton(parent) {}

TNBitBtn::TNBitBtn(const QString& texto, QWidget* parent) : QPushButton(texto, parent) {}

void TNBitBtn::enterEvent(QEnterEvent* e)
{
    QPushButton::enterEvent(e);
    m_sobre = true;
    aplicarNegrito();
    emit mouseEntered();
}

void TNBitBtn::leaveEvent(QEvent* e)
{
    QPushButton::leaveEvent(e);
    m_sobre = false;
    aplicarNegrito();
    emit mouseLeft();
}

void TNBitBtn::changeEvent(QEvent* e)
{
    QPushButton::changeEvent(e);
    // A font set from outside (or inherited) keeps the hover state.
    if (e->type() == QEvent::FontChange && !m_ajustandoFonte)
        aplicarNegrito();
}

void TNBitBtn::aplicarNegrito()
{
    if (font().bold() == m_sobre)
        return;
    // The flag stops the FontChange raised by setFont from calling back into this method.
    m_ajustandoFonte = true;
    QFont f = font();
    f.setBold(m_sobre);
    setFont(f);
    m_ajustandoFonte = false;
}

void TNBitBtn::paintEvent(QPaintEvent* e)
{
    if (!property(TNDBGrid::PropriedadeCopia).toBool()) {
        QPushButton::paintEvent(e);
        return;
    }
    QPainter p(this);
    const QRect r = rect();
    p.fillRect(r, palette().button());
    p.fillRect(QRect(r.right() - 2, r.top(), 3, r.height()), palette().dark());
    p.fillRect(QRect(r.left(), r.bottom() - 2, r.width(), 3), palette().dark());
    p.setPen(palette().color(QPalette::ButtonText));
    p.drawText(r.adjusted(0, 0, -3, -3), Qt::AlignCenter | Qt::TextShowMnemonic, text());
}
