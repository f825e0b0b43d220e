#pragma once

#include "reports/DefinicaoRelatorio.h"
#include "reports/PaginaRelatorio.h"

// Prints a report's definition over its data into pages.
class GeradorRelatorio {
public:
    static DocumentoRelatorio gerar(const DefinicaoRelatorio& definicao);
};
