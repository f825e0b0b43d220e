/*
 * Paints the program's name centred on a white widget, scaled to the widget's size, with an offset
 * translucent shadow, a vertical green gradient and a dark green outline.
 */
#include "app/gui/LogoKavenor.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

LogoKavenor::LogoKavenor(QWidget* parent) : QWidget(parent)
{
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
}

void LogoKavenor::paintEvent(QPaintEvent*)
{
    static const QString nome = QStringLiteral("Kavenor");
    QPainter pintor(this);
    pintor.setRenderHint(QPainter::Antialiasing);

    QFont fonte = font();
    fonte.setBold(true);
    // The pixel size is the smaller of a fifth of the width and a third of the height, but never
    // below 12; 892 by 480 gives min(178, 160) = 160.
    fonte.setPixelSize(std::max(12, std::min(width() / 5, height() / 3)));
    const QFontMetricsF medidas(fonte);
    const QRectF caixa = medidas.boundingRect(nome);
    // The box's left and top are subtracted because addText places the baseline at the origin, so
    // the glyphs' own box ends up centred.
    const QPointF origem((width() - caixa.width()) / 2 - caixa.left(), (height() - caixa.height()) / 2 - caixa.top());

    QPainterPath texto;
    texto.addText(origem, fonte, nome);

    // The shadow is drawn 2 px right and 3 px down, then the translation is undone before the
    // gradient fill.
    pintor.translate(2, 3);
    pintor.fillPath(texto, QColor(0, 0, 0, 40));
    pintor.translate(-2, -3);

    const QRectF r = texto.boundingRect();
    QLinearGradient gradiente(r.topLeft(), r.bottomLeft());
    gradiente.setColorAt(0, QColor(120, 190, 60));
    gradiente.setColorAt(1, QColor(20, 110, 40));
    pintor.fillPath(texto, gradiente);
    pintor.setPen(QPen(QColor(15, 80, 30), 1.2));
    pintor.drawPath(texto);
}
