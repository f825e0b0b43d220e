#include "solver/internal/MipSolver.h"

#include "solver/CodigoOtimizador.h"
#include "solver/internal/BigMTightener.h"
#include "solver/internal/LpSolver.h"
#include "solver/internal/SmallFactorization.h"
#include "solver/internal/SolutionChecker.h"

#include <CbcModel.hpp>
#include <OsiClpSolverInterface.hpp>

#include <algorithm>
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
  UseSmallFactorization(*osi.getModelPtr());
  // Presolve costs more than it saves on a model of a few dozen rows.
  osi.setHintParam(OsiDoPresolveInInitial, false, OsiHintTry);
  osi.setHintParam(OsiDoPresolveInResolve, false, OsiHintTry);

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

// The integers of the search fixed at their rounded values, the original
// continuous problem re-solved: the reported point, and its verdict.
struct Confirmacao {
  LpSolver::Result lp;
  bool otimo = false;
  std::string situacao;
};

Confirmacao Confirmar(const ModelData &d, const Busca &b, double limiteSegundos)
{
  Confirmacao c;
  ModelData fixo = d;
  for (std::size_t j = 0; j < static_cast<std::size_t>(d.numCols); ++j)
    if (d.isInteger[j])
      fixo.colLower[j] = fixo.colUpper[j] = std::round(b.x[j]);
  c.lp = LpSolver::Solve(fixo, limiteSegundos);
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

} // namespace

SolveOutcome MipSolver::Solve(const ModelData &d, double limiteSegundos)
{
  SolveOutcome r;
  // A 0/1 variable a hair above 0 must count as fractional, or a node using a
  // group "for free" is taken as integer and its subtree is never searched.
  Busca b = BranchAndBound(d, limiteSegundos, {1.0e-12, true});
  Confirmacao c;
  if (b.status == Busca::Status::Optimal) {
    c = Confirmar(d, b, limiteSegundos);
    if (!c.otimo) {
      // Once more with no integer tolerance at all and the model as given.
      const Busca estrita = BranchAndBound(d, limiteSegundos, {0.0, false});
      if (estrita.status == Busca::Status::Optimal) {
        const Confirmacao c2 = Confirmar(d, estrita, limiteSegundos);
        if (c2.otimo) {
          b = estrita;
          c = c2;
        }
      } else if (estrita.status == Busca::Status::TimeLimit) {
        b = estrita;
      }
    }
  }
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
    lp = c.lp;
    r.otimo = c.otimo;
    r.situacao = c.situacao;
  } else {
    // No integer solution: report the continuous relaxation for diagnosis.
    lp = LpSolver::Solve(d, limiteSegundos);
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
