#pragma once

#include "reports/PaginaRelatorio.h"

#include <vector>

// The texts of a page in reading order, grouped into the lines they share:
// texts whose tops lie within a millimetre of the line's first one belong
// to it, left to right. The text exports and the positioned spreadsheet
// read pages through this.
class LinhasTexto {
public:
    using Linha = std::vector<const ItemRelatorio*>;
    static std::vector<Linha> linhas(const PaginaRelatorio& pagina);
    // The same for any set of items.
    static std::vector<Linha> agrupar(Linha itens);
};
