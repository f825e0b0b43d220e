#include "solver/internal/MipSolver.h"

#include "solver/CodigoOtimizador.h"
#include "solver/internal/BigMTightener.h"
#include "solver/internal/CbcSearch.h"
#include "solver/internal/LpSolver.h"
#include "solver/internal/SolutionChecker.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

namespace {

using Relogio = CbcSearch::Clock;
using Busca = CbcSearch::Result;
using Status = CbcSearch::Status;

// A 0/1 variable a hair above 0 must count as fractional, or a node that
// uses a group "for free" is taken as integer and its subtree never searched.
constexpr double ToleranciaInteira = 1.0e-12;

// The integers of the search fixed at their rounded values and the original
// continuous problem re-solved: the point reported, and whether it stands.
struct Confirmacao {
    LpSolver::Result lp;
    bool otimo = false;
    std::string situacao;
};

Confirmacao Confirmar(const ModelData& d, const Busca& b, Relogio::time_point prazo)
{
    Confirmacao c;
    ModelData fixo = d;
    for (std::size_t j = 0; j < static_cast<std::size_t>(d.numCols); ++j)
        if (d.isInteger[j])
            fixo.colLower[j] = fixo.colUpper[j] = std::round(b.x[j]);
    c.lp = LpSolver::Solve(fixo, std::max(1.0, CbcSearch::SecondsLeft(prazo)));
    std::string falha;
    if (c.lp.status != LpSolver::Status::Optimal)
        c.situacao = "rejeitada: com as variáveis inteiras fixadas o problema não tem solução ótima";
    else if (c.lp.objective > b.objective + 1.0e-7 * std::max(1.0, std::fabs(b.objective)))
        c.situacao = "rejeitada: a solução inteira do otimizador não se confirma";
    else if (!SolutionChecker::Check(d, c.lp.x, falha))
        c.situacao = "rejeitada: " + falha;
    else {
        c.otimo = true;
        c.situacao = "ótima inteira (duais do problema contínuo com as variáveis inteiras fixadas)";
    }
    return c;
}

}  // namespace

SolveOutcome MipSolver::Solve(const ModelData& d, double limiteSegundos)
{
    // Beyond a year the limit means none (and would overflow the clock).
    const auto prazo =
        !(limiteSegundos < 3.0e7)
            ? Relogio::time_point::max()
            : Relogio::now()
                  + std::chrono::duration_cast<Relogio::duration>(std::chrono::duration<double>(limiteSegundos));
    constexpr double SemTeto = std::numeric_limits<double>::max();
    SolveOutcome r;

    // The continuous relaxation bounds the optimum from below. The search runs
    // under a cost ceiling a step above it: every solution that cheap has its
    // quantities bounded by what that money buys, so the big-M rows shrink to
    // the scale of the answer (a 1.0E+7 kg default maximum beside a few grams
    // otherwise leaves the LP tolerances room to use a group "for free", and
    // CBC then discards such a node as infeasible). No solution under the
    // ceiling: raise it, last of all to none.
    const LpSolver::Result relaxacao = LpSolver::Solve(d, std::max(1.0, CbcSearch::SecondsLeft(prazo)));
    if (relaxacao.status == LpSolver::Status::TimeLimit) {
        r.codigo = CodigoOtimizador::LimiteTempo;
        return r;
    }
    std::vector<double> tetos;
    if (relaxacao.status == LpSolver::Status::Optimal) {
        const double z = relaxacao.objective;
        const double passo = std::max(std::fabs(z), 1.0e-6);
        tetos = {z + passo, z + 100 * passo};
    }
    tetos.push_back(SemTeto);

    Busca b;
    Confirmacao c;
    if (relaxacao.status != LpSolver::Status::Infeasible)
        for (double teto : tetos) {
            b = CbcSearch::Run(BigMTightener::Tighten(d, teto), prazo, ToleranciaInteira, teto);
            if (b.status != Status::Infeasible)
                break;
        }
    else
        b.status = Status::Infeasible;

    if (b.status == Status::Optimal) {
        c = Confirmar(d, b, prazo);
        if (!c.otimo) {
            // Once more with no integer tolerance at all and the model as given.
            const Busca estrita = CbcSearch::Run(d, prazo, 0.0, SemTeto);
            if (estrita.status == Status::TimeLimit)
                b = estrita;
            else if (estrita.status == Status::Optimal) {
                Confirmacao c2 = Confirmar(d, estrita, prazo);
                if (c2.otimo) {
                    b = estrita;
                    c = std::move(c2);
                }
            }
        }
    }
    if (b.status == Status::TimeLimit) {
        r.codigo = CodigoOtimizador::LimiteTempo;
        return r;
    }
    if (b.status == Status::Failed) {
        r.codigo = CodigoOtimizador::FalhaInterna;
        return r;
    }

    LpSolver::Result lp;
    if (b.status == Status::Optimal) {
        lp = std::move(c.lp);
        r.otimo = c.otimo;
        r.situacao = c.situacao;
    } else {
        // No integer solution: the continuous relaxation, for diagnosis.
        lp = relaxacao;
        r.situacao = b.status == Status::Unbounded ? "ilimitada (valores da relaxação contínua)"
                                                   : "inviável (valores da relaxação contínua)";
    }
    r.objPrimal = lp.objective;
    r.objDual = lp.dualObjective;
    r.x = std::move(lp.x);
    r.reducedCost = std::move(lp.reducedCost);
    r.rowActivity = std::move(lp.rowActivity);
    r.rowDual = std::move(lp.rowDual);
    return r;
}
