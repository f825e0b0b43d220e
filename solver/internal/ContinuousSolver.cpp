/*
 * Maps one CLP solve to a SolveOutcome: the status becomes a text in situacao, and otimo is set
 * only for a proven optimum that SolutionChecker accepts.
 */
#include "solver/internal/ContinuousSolver.h"

#include "solver/CodigoOtimizador.h"
#include "solver/internal/LpSolver.h"
#include "solver/internal/SolutionChecker.h"

SolveOutcome ContinuousSolver::Solve(const ModelData& d, double limiteSegundos)
{
    SolveOutcome r;
    const LpSolver::Result lp = LpSolver::Solve(d, limiteSegundos);
    switch (lp.status) {
    case LpSolver::Status::TimeLimit:
        // On a time-out the outcome returns with no values filled in.
        r.codigo = CodigoOtimizador::LimiteTempo;
        return r;
    case LpSolver::Status::Unfinished:
        r.situacao = "não concluída (dificuldades numéricas)";
        break;
    case LpSolver::Status::Infeasible:
        r.situacao = "inviável";
        break;
    case LpSolver::Status::Unbounded:
        r.situacao = "ilimitada";
        break;
    case LpSolver::Status::Optimal: {
        std::string falha;
        r.otimo = SolutionChecker::Check(d, lp.x, falha);
        r.situacao = r.otimo ? "ótima" : "rejeitada: " + falha;
        break;
    }
    }
    // Reached for every status but the time limit, so the caller gets CLP's last values even for
    // an infeasible or unbounded model.
    r.objPrimal = lp.objective;
    r.objDual = lp.dualObjective;
    r.x = lp.x;
    r.reducedCost = lp.reducedCost;
    r.rowActivity = lp.rowActivity;
    r.rowDual = lp.rowDual;
    return r;
}
