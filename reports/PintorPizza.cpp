/*
 * Lays out and draws pie charts, and measures them for the report layout. fatias filters and
 * groups the data into slices. legenda works out the grid of columns for the legend.
 * alturaNecessaria and rotulosEncurtados use the same measures as pintar, so the reserved height
 * and the shortened labels they report match what is drawn. pintar stacks the title, the pie and
 * the legend inside the area, converting between millimetres and painter units through mm.
 */
#include "reports/PintorPizza.h"

#include "reports/FonteRelatorio.h"
#include "reports/MedidorTexto.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

const FonteRelatorio FonteTitulo{8, true};
const FonteRelatorio FonteLegenda{7, false};
constexpr double EspacoMm = 2;
constexpr double RespiroLegendaMm = 1.5;  // between the square and its label
constexpr double ColunaLegendaMm = 3;  // between legend columns

// The legend's layout in millimetres: columns as wide as the widest label.
struct Legenda {
    int colunas = 1;
    int linhas = 0;
    double largura = 0;  // of a column
    double altura = 0;
};

Legenda legenda(const QVector<PintorPizza::Fatia>& fatias, double larguraMm)
{
    Legenda l;
    const double linha = MedidorTexto::alturaLinha(FonteLegenda);
    double maior = 0;
    for (const PintorPizza::Fatia& f : fatias)
        maior = std::max(maior, MedidorTexto::largura(f.rotulo, FonteLegenda));
    // A column is the square (0.7 of a line), the gap, the widest label and the column gap, capped
    // at the full width. With 3 mm lines and a 20 mm label, that is 2.1 + 1.5 + 20 + 3 = 26.6 mm.
    // An 80 mm width then holds 3 columns.
    l.largura = std::min(larguraMm, linha * 0.7 + RespiroLegendaMm + maior + ColunaLegendaMm);
    // There is always at least one column. A column narrower than 1 mm counts as 1 mm in the
    // division.
    l.colunas = std::max(1, static_cast<int>(larguraMm / std::max(l.largura, 1.0)));
    // A rounded-up division: 7 slices in 3 columns take 3 rows, which at 3 mm per line is 9 mm.
    l.linhas = (static_cast<int>(fatias.size()) + l.colunas - 1) / l.colunas;
    l.altura = l.linhas * linha;
    return l;
}

}  // namespace

QColor PintorPizza::cor(int fatia)
{
    static constexpr std::array<QRgb, 12> cores{0xff0000, 0x00a000, 0xffd700, 0x0000ff, 0xff8c00, 0x8b008b,
                                                0x00ced1, 0xa0522d, 0xff69b4, 0x808000, 0x4682b4, 0x7f7f7f};
    // Indices inside the table get its fixed colours. Any other index, a negative one included,
    // gets a generated colour.
    if (fatia >= 0 && fatia < static_cast<int>(cores.size()))
        return QColor(cores[static_cast<std::size_t>(fatia)]);
    // Further hues a golden angle apart never meet again; saturation and
    // brightness cycle so that hues that come close still differ.
    static constexpr std::array<float, 2> saturacao{0.85f, 0.45f};
    static constexpr std::array<float, 5> brilho{0.95f, 0.7f, 0.45f, 0.85f, 0.6f};
    // k is 0 for the first index past the table. Negative indices also end up at 0.
    const int k = std::max(0, fatia - static_cast<int>(cores.size()));
    // For k = 0 the hue is 0.13; for k = 1 it is fmod(0.7480339887, 1), or about 0.748.
    const double matiz = std::fmod(0.13 + k * 0.6180339887, 1.0);
    // Saturation repeats every 2 steps and brightness every 5, so the pair repeats every 10.
    return QColor::fromHsvF(static_cast<float>(matiz), saturacao[static_cast<std::size_t>(k) % saturacao.size()],
                            brilho[static_cast<std::size_t>(k) % brilho.size()]);
}

QColor PintorPizza::corOutros()
{
    return QColor(0xc8, 0xc8, 0xc8);
}

QVector<PintorPizza::Fatia> PintorPizza::fatias(const DadosPizza& dados)
{
    QVector<Fatia> f;
    for (int i = 0; i < dados.valores.size(); ++i)
        if (dados.valores[i] > 0 && std::isfinite(dados.valores[i]))
            f.append({i, dados.rotulos.value(i), dados.valores[i]});
    // Up to MaximoFatias slices are returned as they are, in data order.
    if (f.size() <= MaximoFatias)
        return f;
    // The largest keep their place and colour; the rest become "Outros".
    QVector<Fatia> porValor = f;
    // A stable sort, so among equal values the earlier one in the data is kept.
    std::stable_sort(porValor.begin(), porValor.end(), [](const Fatia& a, const Fatia& b) { return a.valor > b.valor; });
    QVector<int> mantidas;
    // Keeps MaximoFatias - 1 slices, so that "Outros" brings the count to exactly MaximoFatias.
    for (int i = 0; i < MaximoFatias - 1; ++i)
        mantidas.append(porValor[i].indice);
    QVector<Fatia> resultado;
    double outros = 0;
    // Kept slices stay in data order and keep their indice, and with it their colour.
    for (const Fatia& x : f) {
        if (mantidas.contains(x.indice))
            resultado.append(x);
        else
            outros += x.valor;
    }
    // Index -1 makes corDe use corOutros. The grouped slice always comes last.
    resultado.append({-1, QStringLiteral("Outros"), outros});
    return resultado;
}

double PintorPizza::alturaNecessaria(const DadosPizza& dados, double larguraMm)
{
    // Title height, two gaps, the minimum pie diameter and the legend height. This is the stack
    // pintar lays out when the pie is at its minimum size.
    return MedidorTexto::alturaQuebrada(dados.titulo, FonteTitulo, larguraMm) + 2 * EspacoMm + DiametroMinimoMm
           + legenda(fatias(dados), larguraMm).altura;
}

QStringList PintorPizza::rotulosEncurtados(const DadosPizza& dados, double larguraMm)
{
    // A label wider than a legend column is alone in the only column.
    const double largura = larguraMm - MedidorTexto::alturaLinha(FonteLegenda) * 0.7 - RespiroLegendaMm;
    QStringList encurtados;
    for (const Fatia& f : fatias(dados))
        if (MedidorTexto::numaLinha(f.rotulo, FonteLegenda, largura).encurtado)
            encurtados << f.rotulo;
    return encurtados;
}

void PintorPizza::pintar(QPainter& p, const QRectF& area, const DadosPizza& dados, double mm)
{
    p.save();
    p.setPen(Qt::black);
    const double larguraMm = area.width() / mm;
    const int alinhamento = Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip | Qt::TextSingleLine;

    // Title, wrapped as the report engine wraps its texts and as its height
    // was measured.
    const MedidorTexto::Quebra titulo = MedidorTexto::quebrarAjustado(dados.titulo, FonteTitulo, larguraMm);
    p.setFont(titulo.fonte.qfont());
    const double linhaTitulo = MedidorTexto::alturaLinha(titulo.fonte) * mm;
    for (int i = 0; i < titulo.linhas.size(); ++i)
        p.drawText(QRectF(area.left(), area.top() + i * linhaTitulo, area.width(), linhaTitulo),
                   (alinhamento & ~Qt::AlignLeft) | Qt::AlignHCenter, titulo.linhas[i]);
    const double alturaTitulo = titulo.altura * mm;

    const QVector<Fatia> fs = fatias(dados);
    double total = 0;
    for (const Fatia& f : fs)
        total += f.valor;
    // Colour comes from the slice's place in the data, not its rank by size, so a kept slice keeps
    // its colour when others merge into "Outros".
    const auto corDe = [](const Fatia& f) { return f.indice < 0 ? corOutros() : cor(f.indice); };

    // The pie takes what title and legend leave, never less than readable:
    // a legend too tall goes below it instead.
    const Legenda l = legenda(fs, larguraMm);
    const double topo = area.top() + alturaTitulo + EspacoMm * mm;
    const double livre = area.bottom() - l.altura * mm - EspacoMm * mm - topo;
    // The diameter is the free height, but never less than the minimum and never more than the
    // area width. With free space of 20 mm and a 35 mm minimum, the pie is 35 mm and pushes the
    // legend down.
    const double diametro = std::min(area.width(), std::max(livre, DiametroMinimoMm * mm));
    // Without slices the total is 0, and only the title and an empty legend are drawn.
    if (diametro > 0 && total > 0) {
        const QRectF circulo(area.center().x() - diametro / 2, topo, diametro, diametro);
        p.setPen(QPen(Qt::white, 0.2 * mm));
        // QPainter angles are in sixteenths of a degree. The start at 90° is the top, and negative
        // spans run clockwise.
        double inicio = 90 * 16;
        for (const Fatia& f : fs) {
            const double angulo = -f.valor / total * 360 * 16;
            p.setBrush(corDe(f));
            // A single slice is drawn as a full ellipse, so the white pen draws no radius line
            // across it.
            if (fs.size() == 1)
                p.drawEllipse(circulo);
            else
                p.drawPie(circulo, static_cast<int>(std::lround(inicio)), static_cast<int>(std::lround(angulo)));
            inicio += angulo;
        }
    }

    // Legend: coloured squares with the labels, as many columns as fit.
    p.setPen(Qt::black);
    const double linha = MedidorTexto::alturaLinha(FonteLegenda) * mm;
    const double quadrado = linha * 0.7;
    // The legend sits at the bottom of the area unless the pie reaches lower. In that case it
    // starts below the pie and can run past the area.
    const double topoLegenda = std::max(area.bottom() - l.altura * mm, topo + diametro + EspacoMm * mm);
    for (int k = 0; k < fs.size(); ++k) {
        // Fills row by row: slice k goes to column k % colunas, row k / colunas.
        const double x = area.left() + (k % l.colunas) * l.largura * mm;
        const double y = topoLegenda + (k / l.colunas) * linha;
        p.fillRect(QRectF(x, y + (linha - quadrado) / 2, quadrado, quadrado), corDe(fs[k]));
        const double xTexto = x + quadrado + RespiroLegendaMm * mm;
        const MedidorTexto::Ajuste rotulo =
            MedidorTexto::numaLinha(fs[k].rotulo, FonteLegenda, (area.right() - xTexto) / mm);
        p.setFont(rotulo.fonte.qfont());
        p.drawText(QRectF(xTexto, y, area.right() - xTexto, linha), alinhamento, rotulo.texto);
    }
    p.restore();
}
