/*
 * Splitter whose handles are TNSplitterHandle objects, painted by the static pintarAlca with the
 * splitter's colour and bevel choice. The setters repaint every existing handle, because each
 * handle reads these values when it paints.
 */
#include "ui/controls/TNSplitter.h"

#include "ui/controls/TNSplitterHandle.h"

#include <QPainter>

TNSplitter::TNSplitter(QWidget* parent) : QSplitter(parent) {}

TNSplitter::TNSplitter(Qt::Orientation orientation, QWidget* parent) : QSplitter(orientation, parent) {}

void TNSplitter::setColor(const QColor& c)
{
    m_cor = c;
    for (int i = 0; i < count(); ++i)
        handle(i)->update();
}

QColor TNSplitter::color() const
{
    // An invalid colour means none was set, so the palette decides.
    return m_cor.isValid() ? m_cor : palette().color(QPalette::Button);
}

void TNSplitter::setBeveled(bool on)
{
    m_bisel = on;
    for (int i = 0; i < count(); ++i)
        handle(i)->update();
}

QSplitterHandle* TNSplitter::createHandle()
{
    return new TNSplitterHandle(orientation(), this);
}

QColor TNSplitter::tom(const QColor& c, int delta)
{
    // Each component is clamped separately, and the result is opaque: (200, 250, 10) with 51 gives
    // (251, 255, 61).
    return QColor(qBound(0, c.red() + delta, 255), qBound(0, c.green() + delta, 255), qBound(0, c.blue() + delta, 255));
}

void TNSplitter::pintarAlca(QPainter& p, const QRect& r, const QColor& cor, bool bisel)
{
    p.fillRect(r, cor);
    const QColor claro = tom(cor, 51);
    const QColor escuro = tom(cor, -51);
    // Light top and left with dark bottom and right give a raised frame.
    if (bisel) {
        p.setPen(claro);
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.topLeft(), r.bottomLeft());
        p.setPen(escuro);
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomRight());
        return;
    }
    // Handles shorter than 8 pixels get only the fill.
    if (r.height() < 8)
        return;
    // Raised dots every 4 pixels, each row shifted by 2 so they run diagonally.
    for (int y = r.top() + 1; y + 1 <= r.bottom(); y += 4) {
        // With r.top 0, row y=1 starts at x offset 1 (x = 1, 5, 9…), y=5 at offset 3 (3, 7, 11…),
        // and y=9 at offset 1 again.
        const int deslocamento = ((y - r.top()) / 4) % 2 == 0 ? 1 : 3;
        for (int x = r.left() + deslocamento; x + 1 <= r.right(); x += 4) {
            p.setPen(claro);
            p.drawPoint(x, y);
            p.setPen(escuro);
            // Each dot is a light pixel with a dark one below and to its right, so it looks
            // raised.
            p.drawPoint(x + 1, y + 1);
        }
    }
}
