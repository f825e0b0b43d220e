#pragma once

#include "reports/ItemRelatorio.h"

#include <QRectF>
#include <QString>
#include <QVariant>

#include <vector>

// What a band places when it prints once: the items, in millimetres from
// the band's top-left corner (the left margin of the page), and the height
// the band takes, which is the lowest item's bottom unless a larger one is
// asked for. Page bands also learn the page number and the page count.
class ConstrutorBanda {
public:
    explicit ConstrutorBanda(double largura, int pagina = 0, int totalPaginas = 0)
        : m_largura(largura), m_pagina(pagina), m_total(totalPaginas)
    {
    }

    double largura() const { return m_largura; }  // printable width of the page
    int pagina() const { return m_pagina; }
    int totalPaginas() const { return m_total; }

    // A caption. Returns the bottom of the text.
    double texto(double x, double y, double largura, const QString& texto, const FonteRelatorio& fonte,
                 Qt::Alignment alinhamento = Qt::AlignLeft, bool quebrar = false);
    // A value of the data as printed, with the value itself when it is a number.
    double dado(double x, double y, double largura, const QString& texto, const FonteRelatorio& fonte,
                Qt::Alignment alinhamento = Qt::AlignLeft, const QVariant& valor = {}, bool quebrar = false);
    // "Rótulo:" and its value right after it, within the width. Returns the bottom.
    double rotulado(double x, double y, double largura, const QString& rotulo, const QString& valor,
                    const FonteRelatorio& fonte, const QVariant& bruto = {}, bool quebrar = false);
    void linha(double x1, double y1, double x2, double y2, double espessura = 0.2);
    void retangulo(const QRectF& r, double espessura = 0.2);
    // A filled background without a frame; placed before the texts it lies under.
    void fundo(const QRectF& r, const QColor& cor);
    void imagem(const QRectF& r, const QImage& imagem);
    void pizza(const QRectF& r, const DadosPizza& dados);

    void alturaMinima(double altura) { m_alturaMinima = altura; }
    double altura() const;
    std::vector<ItemRelatorio> retirarItens() { return std::move(m_itens); }

private:
    ItemRelatorio& novo(ItemRelatorio::Tipo tipo, const QRectF& r);

    double m_largura;
    int m_pagina;
    int m_total;
    double m_alturaMinima = 0;
    double m_fundo = 0;
    std::vector<ItemRelatorio> m_itens;
};
