/*
 * Measures text on a 1×1 image set to 600 dpi, so font metrics come out in that surface's pixels,
 * which MmPorPixel turns into millimetres. quebrar wraps each paragraph with QTextLayout. reduzir
 * shrinks a font in 0.25-point steps down to pisoPontos. fontePalavras and numaLinha pick their
 * font through reduzir, and quebrarAjustado wraps in the font fontePalavras gives.
 */
#include "reports/MedidorTexto.h"

#include <QFontMetricsF>
#include <QImage>
#include <QRegularExpression>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace {

constexpr double Dpi = 600;
constexpr double MmPorPixel = 25.4 / Dpi;
// Widths are sums of glyph advances; a text measured exactly as wide as its
// box must count as fitting.
constexpr double Folga = 1e-6;
constexpr double PassoPontos = 0.25;

const QImage& superficie()
{
    // Built once on first use and shared by every measurement.
    static const QImage img = [] {
        QImage i(1, 1, QImage::Format_RGB32);
        // 600 / 0.0254 = 23622.05, stored as 23622 dots per metre.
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

QStringList MedidorTexto::quebrar(const QString& texto, const FonteRelatorio& fonte, double largura)
{
    QTextOption opcao;
    opcao.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    const QFont qfont = fonte.qfont();
    QStringList linhas;
    QString normalizado = texto;
    // "\r\n" and lone "\r" become "\n" before the text is split into paragraphs.
    normalizado.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    for (const QString& paragrafo : normalizado.split(QLatin1Char('\n'))) {
        // A blank paragraph still gives an empty line, so the text's own blank lines keep their
        // height.
        if (paragrafo.trimmed().isEmpty()) {
            linhas << QString();
            continue;
        }
        QTextLayout layout(paragrafo, qfont, &superficie());
        layout.setTextOption(opcao);
        layout.beginLayout();
        for (QTextLine l = layout.createLine(); l.isValid(); l = layout.createLine()) {
            // Width in pixels: 50 mm / (25.4 / 600) ≈ 1181.1; a negative width counts as 0.
            l.setLineWidth(std::max(largura, 0.0) / MmPorPixel);
            const QString linha = paragrafo.mid(l.textStart(), l.textLength());
            // Only the very first line of the whole text keeps its leading spaces; every later one
            // is trimmed.
            linhas << (linhas.isEmpty() ? linha : linha.trimmed());
        }
        layout.endLayout();
    }
    // A blank line at the end would only make the box taller.
    while (linhas.size() > 1 && linhas.last().trimmed().isEmpty())
        linhas.removeLast();
    for (QString& l : linhas)
        while (l.endsWith(QLatin1Char(' ')))
            l.chop(1);
    return linhas;
}

MedidorTexto::Quebra MedidorTexto::quebrarAjustado(const QString& texto, const FonteRelatorio& fonte, double largura)
{
    Quebra q;
    q.fonte = fontePalavras(texto, fonte, largura);
    q.linhas = quebrar(texto, q.fonte, largura);
    // Never less than one line of the original font: a one-line text shrunk from 10 to 8 pt keeps
    // the 10-pt height.
    q.altura = std::max(alturaLinha(fonte), q.linhas.size() * alturaLinha(q.fonte));
    return q;
}

double MedidorTexto::pisoPontos(double pontos)
{
    // 12 pt may shrink to 9 and 8 pt to 6, since 6 is the lowest floor; a text already below 6 pt,
    // such as 5, keeps its size.
    return std::min(pontos, std::max(6.0, pontos * 0.75));
}

FonteRelatorio MedidorTexto::reduzir(const QString& texto, const FonteRelatorio& fonte, double largura)
{
    const double medida = MedidorTexto::largura(texto, fonte);
    if (medida <= largura + Folga)
        return fonte;
    const double piso = pisoPontos(fonte.pontos);
    FonteRelatorio menor = fonte;
    // Straight to the size the width allows, then down in small steps for
    // what does not scale exactly.
    menor.pontos = std::max(piso, std::floor(fonte.pontos * largura / medida / PassoPontos) * PassoPontos);
    // The loop stops at the floor even if the text is still too wide; numaLinha then ends it with
    // an ellipsis.
    while (menor.pontos > piso && MedidorTexto::largura(texto, menor) > largura + Folga)
        menor.pontos = std::max(piso, menor.pontos - PassoPontos);
    return menor;
}

FonteRelatorio MedidorTexto::fontePalavras(const QString& texto, const FonteRelatorio& fonte, double largura)
{
    QString maisLonga;
    double maior = 0;
    // Only the widest word decides the font; for an empty text no word is found, and reduzir gets
    // an empty text that fits.
    for (const QString& palavra : texto.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        if (const double w = MedidorTexto::largura(palavra, fonte); w > maior) {
            maior = w;
            maisLonga = palavra;
        }
    return reduzir(maisLonga, fonte, largura);
}

MedidorTexto::Ajuste MedidorTexto::numaLinha(const QString& texto, const FonteRelatorio& fonte, double largura)
{
    Ajuste a{fonte, texto, false};
    // Line breaks become spaces so the text is measured as the single line it will print.
    a.texto.replace(QLatin1String("\r\n"), QLatin1String(" ")).replace(QLatin1Char('\n'), QLatin1Char(' '));
    a.fonte = reduzir(a.texto, fonte, largura);
    if (MedidorTexto::largura(a.texto, a.fonte) <= largura + Folga)
        return a;
    // The ellipsis is cut at the reduced font, with the width in that surface's pixels.
    a.texto = metricas(a.fonte).elidedText(a.texto, Qt::ElideRight, std::max(largura, 0.0) / MmPorPixel);
    a.encurtado = true;
    return a;
}
