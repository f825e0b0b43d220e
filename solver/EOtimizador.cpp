/*
 * Builds the optimiser error: what() carries the code number, and the detail text is stored
 * separately.
 */
#include "solver/EOtimizador.h"

#include <utility>

EOtimizador::EOtimizador(int codigo, std::string detalhe)
    : std::runtime_error("Erro no otimizador número " + std::to_string(codigo)), FCodigo(codigo),
      FDetalhe(std::move(detalhe))
{
}
