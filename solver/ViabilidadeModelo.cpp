/*
 * Builds the optimiser's model from the restrictions and variables, runs one scaled solve and
 * reduces its outcome to three answers.
 */
#include "solver/ViabilidadeModelo.h"

#include "solver/CodigoOtimizador.h"
#include "solver/internal/ModelAdapter.h"
#include "solver/internal/ScaledSolve.h"

Viabilidade VerificarViabilidade(const TRestr& restricoes, const TVarList& variaveis, double limiteSegundos)
{
    const SolveOutcome r = ScaledSolve(ModelAdapter::Build(restricoes, variaveis), limiteSegundos);
    // Any code but Concluido ends here, whatever otimo holds.
    if (r.codigo != CodigoOtimizador::Concluido)
        return Viabilidade::SemResposta;
    return r.otimo ? Viabilidade::Viavel : Viabilidade::Inviavel;
}
