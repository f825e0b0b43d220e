#include "reports/MedidorTexto.h"

#include <QFontMetricsF>
#include <QImage>

#include <cmath>

namespace {

constexpr double Dpi = 600;
constexpr double MmPorPixel = 25.4 / Dpi;

const QImage& superficie()
{
    static const QImage img = [] {
        QImage i(1, 1, QImage::Format_RGB32);
        const int pontosPorMetro = static_cast<int>(std::lround(Dpi / 0.0254));
        i.setDotsPerMeterX(pontosPorMetro);
        i.setDotsPerMeterY(pontosPorMetro);
        return i;
    }();
    return img;
}

QFontMetricsF metricas(const FonteRelatorio& fonte)
{
    return QFontMetricsF(fonte.qfont(), &superficie());
}

}  // namespace

double MedidorTexto::alturaLinha(const FonteRelatorio& fonte)
{
    return metricas(fonte).height() * MmPorPixel;
}

double MedidorTexto::largura(const QString& texto, const FonteRelatorio& fonte)
{
    return metricas(fonte).horizontalAdvance(texto) * MmPorPixel;
}

double MedidorTexto::alturaQuebrada(const QString& texto, const FonteRelatorio& fonte, double largura)
{
    if (texto.isEmpty())
        return alturaLinha(fonte);
    const QRectF r = metricas(fonte).boundingRect(QRectF(0, 0, largura / MmPorPixel, 1e7),
                                                  Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, texto);
    return std::max(r.height() * MmPorPixel, alturaLinha(fonte));
}
