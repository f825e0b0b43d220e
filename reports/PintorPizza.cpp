#include "reports/PintorPizza.h"

#include "reports/FonteRelatorio.h"

#include <QFontMetricsF>
#include <QPainter>

#include <array>
#include <cmath>

QColor PintorPizza::cor(int fatia)
{
    static constexpr std::array<QRgb, 12> cores{0xff0000, 0x00a000, 0xffd700, 0x0000ff, 0xff8c00, 0x8b008b,
                                                0x00ced1, 0xa0522d, 0xff69b4, 0x808000, 0x4682b4, 0x7f7f7f};
    return QColor(cores[static_cast<std::size_t>(fatia) % cores.size()]);
}

void PintorPizza::pintar(QPainter& p, const QRectF& area, const DadosPizza& dados, double mm)
{
    p.save();
    const FonteRelatorio fonteTitulo{8, true};
    const FonteRelatorio fonteLegenda{7, false};
    p.setPen(Qt::black);

    // Title
    p.setFont(fonteTitulo.qfont());
    const QRectF titulo = p.boundingRect(QRectF(area.left(), area.top(), area.width(), area.height()),
                                         Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, dados.titulo);
    p.drawText(QRectF(area.left(), area.top(), area.width(), titulo.height()),
               Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, dados.titulo);

    // Slices worth drawing
    double total = 0;
    QVector<int> fatias;
    for (int i = 0; i < dados.valores.size(); ++i)
        if (dados.valores[i] > 0 && std::isfinite(dados.valores[i])) {
            total += dados.valores[i];
            fatias << i;
        }

    // Legend: coloured squares with the labels, as many columns as fit.
    p.setFont(fonteLegenda.qfont());
    const QFontMetricsF fm(p.font(), p.device());
    const double linha = fm.height();
    const double quadrado = linha * 0.7;
    double largest = 0;
    for (int i : fatias)
        largest = std::max(largest, fm.horizontalAdvance(dados.rotulos.value(i)));
    const double largCol = quadrado + 1.5 * mm + largest + 3 * mm;
    const int colunas = std::max(1, static_cast<int>(area.width() / std::max(largCol, 1.0)));
    const int linhas = (static_cast<int>(fatias.size()) + colunas - 1) / colunas;
    const double alturaLegenda = linhas * linha;
    const double topoLegenda = area.bottom() - alturaLegenda;
    for (int k = 0; k < fatias.size(); ++k) {
        const double x = area.left() + (k % colunas) * std::min(largCol, area.width());
        const double y = topoLegenda + (k / colunas) * linha;
        p.fillRect(QRectF(x, y + (linha - quadrado) / 2, quadrado, quadrado), cor(fatias[k]));
        p.drawText(QRectF(x + quadrado + 1.5 * mm, y, largCol, linha), Qt::AlignLeft | Qt::AlignVCenter,
                   dados.rotulos.value(fatias[k]));
    }

    // Pie, in the room left between title and legend
    const double topo = area.top() + titulo.height() + 2 * mm;
    const double fundo = topoLegenda - 2 * mm;
    const double diametro = std::min(area.width(), fundo - topo);
    if (diametro > 0 && total > 0) {
        const QRectF circulo(area.center().x() - diametro / 2, topo, diametro, diametro);
        p.setPen(QPen(Qt::white, 0.2 * mm));
        double inicio = 90 * 16;
        for (int i : fatias) {
            const double angulo = -dados.valores[i] / total * 360 * 16;
            p.setBrush(cor(i));
            if (fatias.size() == 1)
                p.drawEllipse(circulo);
            else
                p.drawPie(circulo, static_cast<int>(std::lround(inicio)), static_cast<int>(std::lround(angulo)));
            inicio += angulo;
        }
    }
    p.restore();
}
