/*
 * Turns a report definition into one flat SequenciaBandas: each band is built at the page's usable
 * width and carries its height and items, and marks tell the paginator about page starts,
 * keep-together spans and repeated headings. produzir emits the title, walks the main list and
 * emits the summary. lista steps through the dataset with group breaks and nested parts, and parte
 * dispatches each part to a band, a cross-table or a nested list. Every printed band is numbered
 * in order through m_bandas, which produzir does not reset.
 */
#include "reports/ProdutorBandas.h"

#include "data/dataset/DataSet.h"
#include "reports/BlocosTabela.h"

#include <algorithm>
#include <utility>

SequenciaBandas ProdutorBandas::produzir()
{
    m_seq.clear();
    banda(m_def.titulo);
    lista(m_def.principal);
    banda(m_def.sumario);
    // The sequence is moved out, and the clear above resets the member for the next call.
    return std::move(m_seq);
}

void ProdutorBandas::marca(EntradaSequencia::Tipo tipo)
{
    EntradaSequencia e;
    e.tipo = tipo;
    m_seq.push_back(std::move(e));
}

void ProdutorBandas::banda(const Banda& banda, const Banda& noTopo)
{
    // An empty Banda adds no entry and takes no number.
    if (!banda)
        return;
    EntradaSequencia e;
    ConstrutorBanda c(m_def.pagina.larguraUtil());
    banda(c);
    e.altura = c.altura();
    e.itens = c.retirarItens();
    if (noTopo) {
        ConstrutorBanda t(m_def.pagina.larguraUtil());
        noTopo(t);
        // The height is the larger of the two variants, so the same space is reserved whichever
        // variant prints.
        e.altura = std::max(e.altura, t.altura());
        e.itensNoTopo = t.retirarItens();
    }
    for (auto* itens : {&e.itens, &e.itensNoTopo})
        for (ItemRelatorio& item : *itens)
            item.banda = m_bandas;
    // Both item sets are stamped with this band's number before it is advanced.
    ++m_bandas;
    m_seq.push_back(std::move(e));
}

// An entry is always pushed, even for an empty band (height 0, no items), so every repeat-end mark
// has its start.
void ProdutorBandas::repeticao(const Banda& banda)
{
    EntradaSequencia e;
    e.tipo = EntradaSequencia::Tipo::InicioRepeticao;
    ConstrutorBanda c(m_def.pagina.larguraUtil());
    if (banda) {
        banda(c);
        e.altura = c.altura();
    }
    e.itens = c.retirarItens();
    m_seq.push_back(std::move(e));
}

void ProdutorBandas::lista(const ListaDetalhe& l)
{
    if (l.abrir)
        l.abrir();
    if (l.manterJunto)
        marca(EntradaSequencia::Tipo::InicioJunto);
    // A header never stands alone at the foot of a page: it goes with the
    // first row (with that row's group, when the group is kept together).
    bool cabecalhoSozinho = l.cabecalho && !l.manterJunto;
    if (cabecalhoSozinho)
        marca(EntradaSequencia::Tipo::InicioJunto);
    banda(l.cabecalho);
    if (l.repetirCabecalho)
        repeticao(l.cabecalho);
    const auto juntarCabecalho = [&] {
        // std::exchange clears the flag, so the header's span closes once. The call after the loop
        // closes it when there were no rows.
        if (std::exchange(cabecalhoSozinho, false))
            marca(EntradaSequencia::Tipo::FimJunto);
    };

    const int niveis = static_cast<int>(l.grupos.size());
    std::vector<QVariant> chaves(niveis);
    // Closes levels from the innermost down to `ate`, printing each footer and ending that group's
    // keep-together span.
    auto fechar = [&](int ate) {
        for (int i = niveis - 1; i >= ate; --i) {
            banda(l.grupos[i].rodape);
            if (l.grupos[i].manterJunto)
                marca(EntradaSequencia::Tipo::FimJunto);
        }
    };
    bool primeira = true;
    if (l.dados && l.dados->active()) {
        for (l.dados->first(); !l.dados->eof(); l.dados->next()) {
            int nivel = 0;
            if (!primeira) {
                // Finds the first level whose key changed, and all deeper levels close and reopen
                // with it. With keys (A, x) followed by (A, y), nivel stops at 1, so only the
                // level-1 footer and header are emitted.
                while (nivel < niveis && l.grupos[nivel].chave() == chaves[nivel])
                    ++nivel;
                fechar(nivel);
            }
            for (int i = nivel; i < niveis; ++i) {
                const GrupoRelatorio& g = l.grupos[i];
                // A group's new page applies between groups, never before the first row.
                if (g.novaPagina && !primeira)
                    marca(EntradaSequencia::Tipo::NovaPagina);
                if (g.manterJunto)
                    marca(EntradaSequencia::Tipo::InicioJunto);
                banda(g.cabecalho);
                chaves[i] = g.chave();
            }
            banda(l.detalhe);
            juntarCabecalho();
            for (const ParteDetalhe& p : l.partes)
                parte(p);
            primeira = false;
        }
    }
    juntarCabecalho();
    // Group footers print only when at least one row was read.
    if (!primeira)
        fechar(0);
    if (l.repetirCabecalho)
        marca(EntradaSequencia::Tipo::FimRepeticao);
    banda(l.rodape);
    if (l.manterJunto)
        marca(EntradaSequencia::Tipo::FimJunto);
    for (const ParteDetalhe& p : l.depois)
        parte(p);
}

void ProdutorBandas::parte(const ParteDetalhe& p)
{
    if (const auto* b = std::get_if<Banda>(&p))
        banda(*b);
    else if (const auto* t = std::get_if<ParteTabela>(&p))
        tabela(t->montar());
    else
        lista(*std::get<std::shared_ptr<ListaDetalhe>>(p));
}

void ProdutorBandas::tabela(const TabelaCruzada& t)
{
    // The value columns are split into blocks that fit the usable width, and each block is printed
    // as a full table of its own.
    const BlocosTabela blocos(t, m_def.pagina.larguraUtil());
    for (int b = 0; b < blocos.quantidade(); ++b) {
        if (b > 0)
            marca(EntradaSequencia::Tipo::NovaPagina);
        // Headings never stand alone at the foot of a page.
        marca(EntradaSequencia::Tipo::InicioJunto);
        banda(blocos.cabecalho(b, false));
        repeticao(blocos.cabecalho(b, true));
        for (int r = 0; r < static_cast<int>(t.linhas.size()); ++r) {
            // Row 0 has no top variant because it is kept with the headings, so it never opens a
            // continued page.
            banda(blocos.linha(b, r, false), r > 0 ? blocos.linha(b, r, true) : Banda());
            if (r == 0)
                marca(EntradaSequencia::Tipo::FimJunto);
        }
        // With no rows, the span opened for the headings is closed here instead.
        if (t.linhas.empty())
            marca(EntradaSequencia::Tipo::FimJunto);
        marca(EntradaSequencia::Tipo::FimRepeticao);
    }
}
