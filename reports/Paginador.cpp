/*
 * Pours a SequenciaBandas into pages in a single pass. It tracks m_y, the body height already used
 * on the current page, and a stack of repeated parts whose headings are reprinted after each
 * break. The constructor measures the header and footer heights once to fix the body height. Their
 * items are only built in imprimirMargens after the pass, once the page total is known. paginar
 * clears the pages and the repeat stack first, so the object can paginate again.
 */
#include "reports/Paginador.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Heights are sums of measured text lines; without the slack a band that
// exactly fits would be pushed to the next page by a rounding error.
constexpr double Folga = 1e-6;

}  // namespace

Paginador::Paginador(const FormatoPagina& pagina, Banda cabecalho, Banda rodape)
    : m_formato(pagina), m_cabecalho(std::move(cabecalho)), m_rodape(std::move(rodape))
{
    m_alturaCabecalho = alturaDaBanda(m_cabecalho);
    m_alturaRodape = alturaDaBanda(m_rodape);
    // The body height is at least 1 mm, so slicing a tall band always moves forward even when the
    // header and footer fill the page.
    m_alturaCorpo = std::max(1.0, m_formato.alturaUtil() - m_alturaCabecalho - m_alturaRodape);
}

double Paginador::alturaDaBanda(const Banda& banda) const
{
    if (!banda)
        return 0;
    // Measured as page 1 of 1. That height is used on every page, so a band whose height changed
    // with the page number would not match it.
    ConstrutorBanda c(m_formato.larguraUtil(), 1, 1);
    banda(c);
    return c.altura();
}

void Paginador::novaPagina()
{
    m_paginas.push_back({QSizeF(m_formato.largura, m_formato.altura), {}});
    m_y = 0;
}

void Paginador::continuarEmNovaPagina()
{
    novaPagina();
    // Tells the next band placed that it opens a continuation page, so it may use its itensNoTopo
    // variant.
    m_continuando = !m_repeticoes.empty();
    for (const EntradaSequencia* r : m_repeticoes) {
        // The headings are placed whole at the top of the page, outermost first, and each one
        // advances m_y by its height.
        colocarItens(r->itens, m_y, -INFINITY, INFINITY);
        m_y += r->altura;
    }
}

void Paginador::colocarItens(const std::vector<ItemRelatorio>& itens, double deslocamento, double de, double ate)
{
    const double topoCorpo = m_formato.margemSuperior + m_alturaCabecalho;
    for (const ItemRelatorio& item : itens) {
        // Uses the upper edge even when the rectangle has a negative height, as a line drawn
        // upward does.
        const double topo = std::min(item.retangulo.top(), item.retangulo.bottom());
        // Keeps only items whose top lies in [de, ate), with the slack applied to both ends.
        if (topo < de - Folga || topo >= ate - Folga)
            continue;
        ItemRelatorio copia = item;
        // Item positions are relative to their band. This shifts them to the left margin and to
        // the body top plus the offset.
        copia.retangulo.translate(m_formato.margemEsquerda, topoCorpo + deslocamento);
        m_paginas.back().itens.push_back(std::move(copia));
    }
}

void Paginador::colocar(const EntradaSequencia& banda)
{
    // Breaks only when the page already holds something, so a band on an empty page stays there
    // even when it is too tall.
    if (banda.altura > m_alturaCorpo - m_y + Folga && m_y > 0)
        continuarEmNovaPagina();
    // The flag is cleared by whichever band comes next, whether or not that band has a top
    // variant.
    const bool noTopo = std::exchange(m_continuando, false) && !banda.itensNoTopo.empty();
    if (banda.altura <= m_alturaCorpo + Folga) {
        colocarItens(noTopo ? banda.itensNoTopo : banda.itens, m_y, -INFINITY, INFINITY);
        m_y += banda.altura;
        return;
    }
    // Taller than a page: one page per slice of the body's height.
    for (double de = 0; de < banda.altura - Folga; de += m_alturaCorpo) {
        if (de > 0)
            novaPagina();
        colocarItens(banda.itens, -de, de == 0 ? -INFINITY : de, de + m_alturaCorpo);
        m_y = std::min(m_alturaCorpo, banda.altura - de);
    }
}

std::vector<PaginaRelatorio> Paginador::paginar(const SequenciaBandas& seq)
{
    m_paginas.clear();
    m_repeticoes.clear();
    novaPagina();
    for (std::size_t i = 0; i < seq.size(); ++i) {
        const EntradaSequencia& e = seq[i];
        switch (e.tipo) {
        case EntradaSequencia::Tipo::Banda:
            colocar(e);
            break;
        case EntradaSequencia::Tipo::NovaPagina:
            // A new-page mark on a page that is still empty is ignored.
            if (m_y > 0)
                novaPagina();
            break;
        case EntradaSequencia::Tipo::InicioJunto: {
            double altura = 0;
            int aberto = 0;
            // Counts nested starts and sums the heights of the bands up to the matching end, or to
            // the end of the sequence. Headings a break would reprint are not counted.
            for (std::size_t j = i; j < seq.size(); ++j) {
                if (seq[j].tipo == EntradaSequencia::Tipo::InicioJunto)
                    ++aberto;
                else if (seq[j].tipo == EntradaSequencia::Tipo::FimJunto && --aberto == 0)
                    break;
                else if (seq[j].tipo == EntradaSequencia::Tipo::Banda)
                    altura += seq[j].altura;
            }
            // Moves the group only if it fits on an empty page. A group taller than a page stays
            // where it is and gets cut.
            if (m_y > 0 && altura > m_alturaCorpo - m_y + Folga && altura <= m_alturaCorpo + Folga)
                continuarEmNovaPagina();
            break;
        }
        case EntradaSequencia::Tipo::InicioRepeticao:
            // Stores a pointer into seq, which stays valid only during this call. The entry's own
            // items and height are the headings that get repeated.
            m_repeticoes.push_back(&e);
            break;
        case EntradaSequencia::Tipo::FimRepeticao:
            // An end with no matching start is ignored.
            if (!m_repeticoes.empty())
                m_repeticoes.pop_back();
            break;
        case EntradaSequencia::Tipo::FimJunto:
            break;
        }
    }
    imprimirMargens(static_cast<int>(m_paginas.size()));
    return std::move(m_paginas);
}

void Paginador::imprimirMargens(int total)
{
    for (int p = 0; p < total; ++p) {
        auto imprimir = [&](const Banda& banda, double topo) {
            if (!banda)
                return;
            // Page numbers given to the bands start at 1.
            ConstrutorBanda c(m_formato.larguraUtil(), p + 1, total);
            banda(c);
            for (ItemRelatorio item : c.retirarItens()) {
                item.retangulo.translate(m_formato.margemEsquerda, topo);
                m_paginas[p].itens.push_back(std::move(item));
            }
        };
        imprimir(m_cabecalho, m_formato.margemSuperior);
        // The footer is placed so that its measured bottom meets the bottom margin.
        imprimir(m_rodape, m_formato.altura - m_formato.margemInferior - m_alturaRodape);
    }
}
