#pragma once

#include "reports/DefinicaoRelatorio.h"
#include "reports/PaginaRelatorio.h"
#include "reports/SequenciaBandas.h"

// Cuts a report's body into pages, then prints the page header and footer
// of every page once the page count is known.
//
// A band that does not fit below the previous one starts a new page; one
// taller than a whole page is cut at the page bottoms, each item going to
// the page its top falls on. What is marked to stay together moves to a new
// page when it does not fit on the current one but would on an empty page;
// a new-page mark starts a page unless the current one is still empty.
// A page that starts in the middle of a repeated part prints that part's
// headings first.
class Paginador {
public:
    Paginador(const FormatoPagina& pagina, Banda cabecalho, Banda rodape);
    std::vector<PaginaRelatorio> paginar(const SequenciaBandas& seq);

private:
    double alturaDaBanda(const Banda& banda) const;
    void novaPagina();
    // A new page within the body, headed by the repeated parts under way.
    void continuarEmNovaPagina();
    void colocar(const EntradaSequencia& banda);
    void colocarItens(const std::vector<ItemRelatorio>& itens, double deslocamento, double de, double ate);
    void imprimirMargens(int total);

    FormatoPagina m_formato;
    Banda m_cabecalho;
    Banda m_rodape;
    double m_alturaCabecalho;
    double m_alturaRodape;
    double m_alturaCorpo;
    std::vector<PaginaRelatorio> m_paginas;
    double m_y = 0;  // body height used on the current page
    std::vector<const EntradaSequencia*> m_repeticoes;  // outermost first
    bool m_continuando = false;  // a page continuing a part was just started
};
