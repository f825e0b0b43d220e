/*
 * Wraps PintorPizza in a widget. desenhar fills an area white and paints the pie inside a 4 mm
 * margin. Both paintEvent and imagem call it with the logical horizontal DPI turned into units per
 * millimetre.
 */
#include "reports/ui/GraficoPizza.h"

#include "reports/PintorPizza.h"

#include <QPainter>

namespace {

constexpr double MargemMm = 4;

}  // namespace

GraficoPizza::GraficoPizza(DadosPizza dados, QWidget* parent) : QWidget(parent), m_dados(std::move(dados))
{
    setObjectName(QStringLiteral("grafico"));
    setAutoFillBackground(false);
    setMinimumSize(200, 200);
}

void GraficoPizza::desenhar(QPainter& p, const QRectF& area, double mm) const
{
    p.fillRect(area, Qt::white);
    const double m = MargemMm * mm;
    PintorPizza::pintar(p, area.adjusted(m, m, -m, -m), m_dados, mm);
}

QImage GraficoPizza::imagem() const
{
    QImage img(size(), QImage::Format_RGB32);
    // Dots per metre are DPI divided by 0.0254; for example, 96 DPI gives 3780.
    img.setDotsPerMeterX(qRound(logicalDpiX() / 0.0254));
    img.setDotsPerMeterY(qRound(logicalDpiY() / 0.0254));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // For example, at 96 DPI this is about 3.78 pixels per millimetre, making the margin about 15
    // pixels.
    desenhar(p, QRectF(img.rect()), logicalDpiX() / 25.4);
    return img;
}

void GraficoPizza::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    desenhar(p, QRectF(rect()), logicalDpiX() / 25.4);
}
