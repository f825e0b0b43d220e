#include "solver/internal/ScaledSolve.h"

#include "solver/CodigoOtimizador.h"
#include "solver/internal/ContinuousSolver.h"
#include "solver/internal/CostScale.h"
#include "solver/internal/MipSolver.h"

#include <CoinError.hpp>

// Scales the costs, then sends the model to MipSolver when any column is integer and to
// ContinuousSolver otherwise. The scaling is undone on the outcome. A CoinError thrown anywhere in
// that chain discards any partial result and reports FalhaInterna.
SolveOutcome ScaledSolve(const ModelData& d, double limiteSegundos)
{
    SolveOutcome r;
    try {
        const CostScale escala(d);
        const ModelData escalado = escala.Apply(d);
        r = d.HasIntegers() ? MipSolver::Solve(escalado, limiteSegundos)
                            : ContinuousSolver::Solve(escalado, limiteSegundos);
        escala.Undo(r);
    } catch (const CoinError&) {
        r = SolveOutcome{};
        r.codigo = CodigoOtimizador::FalhaInterna;
    }
    return r;
}
