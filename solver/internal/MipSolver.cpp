#include "solver/internal/MipSolver.h"

#include "solver/CodigoOtimizador.h"
#include "solver/internal/BigMTightener.h"
#include "solver/internal/LpSolver.h"
#include "solver/internal/SolutionChecker.h"

#include <CbcModel.hpp>
#include <OsiClpSolverInterface.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace {

struct Busca {
  enum class Status { Optimal, Infeasible, Unbounded, TimeLimit, Failed } status = Status::Failed;
  double objective = 0;
  std::vector<double> x;
};

struct Config {
  double integerTolerance;
  bool tighten;
};

Busca BranchAndBound(const ModelData &d, double limiteSegundos, const Config &cfg)
{
  const ModelData t = cfg.tighten ? BigMTightener::Tighten(d) : d;
  OsiClpSolverInterface osi;
  osi.messageHandler()->setLogLevel(0);
  osi.getModelPtr()->setLogLevel(0);
  osi.loadProblem(t.numCols, t.numRows, t.start.data(), t.index.data(), t.value.data(), t.colLower.data(),
                  t.colUpper.data(), t.objective.data(), t.rowLower.data(), t.rowUpper.data());
  for (int j = 0; j < t.numCols; ++j)
    if (t.isInteger[static_cast<std::size_t>(j)])
      osi.setInteger(j);

  CbcModel cbc(osi);
  cbc.setLogLevel(0);
  cbc.messageHandler()->setLogLevel(0);
  cbc.solver()->messageHandler()->setLogLevel(0);
  cbc.setUseElapsedTime(true);
  cbc.setMaximumSeconds(std::isinf(limiteSegundos) ? 1.0e100 : limiteSegundos);
  cbc.setIntegerTolerance(cfg.integerTolerance);
  // Costs are not whole numbers: no cutoff steps, no gap beyond rounding.
  cbc.setCutoffIncrement(1.0e-9);
  cbc.setAllowableGap(1.0e-9);
  cbc.setAllowableFractionGap(1.0e-12);
  cbc.branchAndBound();

  Busca b;
  if (cbc.isSecondsLimitReached())
    b.status = Busca::Status::TimeLimit;
  else if (cbc.status() == 0 && cbc.isProvenOptimal() && cbc.bestSolution()) {
    b.status = Busca::Status::Optimal;
    b.objective = cbc.getObjValue();
    b.x.assign(cbc.bestSolution(), cbc.bestSolution() + t.numCols);
  } else if (cbc.secondaryStatus() == 7)
    b.status = Busca::Status::Unbounded;
  else if (cbc.status() == 0 && (cbc.isProvenInfeasible() || !cbc.bestSolution()))
    b.status = Busca::Status::Infeasible;
  else
    b.status = Busca::Status::Failed;
  return b;
}

} // namespace

SolveOutcome MipSolver::Solve(const ModelData &d, double limiteSegundos)
{
  SolveOutcome r;
  const Busca b = BranchAndBound(d, limiteSegundos, {1.0e-9, true});
  if (b.status == Busca::Status::TimeLimit) {
    r.codigo = CodigoOtimizador::LimiteTempo;
    return r;
  }
  if (b.status == Busca::Status::Failed) {
    r.codigo = CodigoOtimizador::FalhaInterna;
    return r;
  }

  LpSolver::Result lp;
  if (b.status == Busca::Status::Optimal) {
    ModelData fixo = d;
    for (std::size_t j = 0; j < static_cast<std::size_t>(d.numCols); ++j)
      if (d.isInteger[j])
        fixo.colLower[j] = fixo.colUpper[j] = std::round(b.x[j]);
    lp = LpSolver::Solve(fixo, limiteSegundos);
    std::string falha;
    if (lp.status != LpSolver::Status::Optimal)
      r.situacao = "rejeitada: com as variáveis inteiras fixadas o problema não tem solução ótima";
    else if (lp.objective > b.objective + 1.0e-7 * std::max(1.0, std::fabs(b.objective)))
      r.situacao = "rejeitada: a solução inteira do otimizador não se confirma";
    else if (!SolutionChecker::Check(d, lp.x, falha))
      r.situacao = "rejeitada: " + falha;
    else {
      r.otimo = true;
      r.situacao = "ótima inteira (duais do problema contínuo com as variáveis inteiras fixadas)";
    }
    if (lp.x.empty()) {
      lp.x = b.x;
      lp.objective = b.objective;
    }
  } else {
    // No integer solution: report the continuous relaxation for diagnosis.
    ModelData relax = d;
    std::fill(relax.isInteger.begin(), relax.isInteger.end(), 0);
    lp = LpSolver::Solve(relax, limiteSegundos);
    r.situacao = b.status == Busca::Status::Unbounded ? "ilimitada (valores da relaxação contínua)"
                                                      : "inviável (valores da relaxação contínua)";
  }
  r.objPrimal = lp.objective;
  r.objDual = lp.dualObjective;
  r.x = lp.x;
  r.reducedCost = lp.reducedCost;
  r.rowActivity = lp.rowActivity;
  r.rowDual = lp.rowDual;
  return r;
}
