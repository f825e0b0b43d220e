#pragma once

#include "reports/ItemRelatorio.h"

#include <vector>

// A report's body as it prints, before it is cut into pages: bands with
// their height and items (band coordinates), and the marks that tell the
// paginator where a page must start, what must stay on one page and what
// heads every page a table or list continues on (the band of a repeat-start
// mark, until its repeat-end mark).
struct EntradaSequencia {
    enum class Tipo { Banda, InicioJunto, FimJunto, NovaPagina, InicioRepeticao, FimRepeticao };
    Tipo tipo = Tipo::Banda;
    double altura = 0;
    std::vector<ItemRelatorio> itens;
    // What the band prints instead when it opens a page its part continues
    // on: a table row with the captions it shares with the row above, which
    // is on the page before. Empty: the same items.
    std::vector<ItemRelatorio> itensNoTopo;
};

using SequenciaBandas = std::vector<EntradaSequencia>;
