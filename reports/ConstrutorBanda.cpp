/*
 * Collects the items of one report band. Each drawing call adds an ItemRelatorio through novo,
 * which also keeps m_fundo as the lowest edge of any item. Text is measured through MedidorTexto,
 * either wrapped to the width or fitted on one line. dado and rotulado build on texto and then
 * mark its item. altura gives the band's height as the larger of that lowest edge and the minimum
 * set by alturaMinima.
 */
#include "reports/ConstrutorBanda.h"

#include "reports/MedidorTexto.h"
#include "reports/PintorPizza.h"

#include <algorithm>

ItemRelatorio& ConstrutorBanda::novo(ItemRelatorio::Tipo tipo, const QRectF& r)
{
    ItemRelatorio& item = m_itens.emplace_back();
    item.tipo = tipo;
    item.retangulo = r;
    // top and bottom are both taken because a line drawn upwards gives a rectangle whose bottom is
    // above its top.
    m_fundo = std::max({m_fundo, r.top(), r.bottom()});
    return item;
}

double ConstrutorBanda::texto(double x, double y, double largura, const QString& texto, const FonteRelatorio& fonte,
                              Qt::Alignment alinhamento, bool quebrar)
{
    MedidorTexto::Quebra q;
    bool encurtado = false;
    if (quebrar) {
        // Wrapping keeps the font and grows the height. One line keeps one line's height and may
        // shorten the text or use a smaller font, and it records whether the text was shortened.
        q = MedidorTexto::quebrarAjustado(texto, fonte, largura);
    } else {
        const MedidorTexto::Ajuste a = MedidorTexto::numaLinha(texto, fonte, largura);
        // A smaller font keeps one line's height, so that the rows stay even.
        q = {a.fonte, {a.texto}, MedidorTexto::alturaLinha(fonte)};
        encurtado = a.encurtado;
    }
    ItemRelatorio& item = novo(ItemRelatorio::Tipo::Texto, QRectF(x, y, largura, q.altura));
    item.texto = texto;
    item.fonte = q.fonte;
    // The caller's vertical alignment is dropped: text is always placed from the top of its
    // rectangle.
    item.alinhamento = (alinhamento & Qt::AlignHorizontal_Mask) | Qt::AlignTop;
    item.quebrar = quebrar;
    item.linhas = q.linhas;
    item.encurtado = encurtado;
    return y + q.altura;
}

double ConstrutorBanda::dado(double x, double y, double largura, const QString& texto, const FonteRelatorio& fonte,
                             Qt::Alignment alinhamento, const QVariant& valor, bool quebrar)
{
    const double fundo = this->texto(x, y, largura, texto, fonte, alinhamento, quebrar);
    // back() is the item that texto has just added.
    m_itens.back().dado = true;
    m_itens.back().valor = valor;
    return fundo;
}

double ConstrutorBanda::rotulado(double x, double y, double largura, const QString& rotulo, const QString& valor,
                                 const FonteRelatorio& fonte, const QVariant& bruto, bool quebrar)
{
    texto(x, y, largura, rotulo, fonte);
    // The value starts 1.5 after the label's measured width, and keeps at least 5 of width even
    // when the label fills the space.
    const double xv = x + MedidorTexto::largura(rotulo, fonte) + 1.5;
    return dado(xv, y, std::max(5.0, largura - (xv - x)), valor, fonte, Qt::AlignLeft, bruto, quebrar);
}

void ConstrutorBanda::linha(double x1, double y1, double x2, double y2, double espessura)
{
    novo(ItemRelatorio::Tipo::Linha, QRectF(QPointF(x1, y1), QPointF(x2, y2))).espessura = espessura;
}

void ConstrutorBanda::retangulo(const QRectF& r, double espessura)
{
    novo(ItemRelatorio::Tipo::Retangulo, r).espessura = espessura;
}

void ConstrutorBanda::fundo(const QRectF& r, const QColor& cor)
{
    ItemRelatorio& item = novo(ItemRelatorio::Tipo::Retangulo, r);
    // Thickness 0 with a fill colour makes the rectangle a filled background, not an outline.
    item.espessura = 0;
    item.preenchimento = cor;
}

void ConstrutorBanda::imagem(const QRectF& r, const QImage& imagem)
{
    novo(ItemRelatorio::Tipo::Imagem, r).imagem = imagem;
}

void ConstrutorBanda::pizza(const QRectF& r, const DadosPizza& dados)
{
    ItemRelatorio& item = novo(ItemRelatorio::Tipo::Pizza, r);
    item.pizza = dados;
    // A legend label shortened is a text shortened like any other.
    const QStringList encurtados = PintorPizza::rotulosEncurtados(dados, r.width());
    // The legend labels the pie painter would shorten are recorded like shortened text.
    item.encurtado = !encurtados.isEmpty();
    item.texto = encurtados.join(QLatin1Char('\n'));
}

double ConstrutorBanda::altura() const
{
    return std::max(m_alturaMinima, m_fundo);
}
