/*
 * Computes a reference optimum for a model without CBC, so that solver results can be checked
 * against it. Montar copies the TRestr/TVarList model into the column-major arrays that CLP loads,
 * divides every cost by the largest absolute cost, and sorts integer columns into binaries and
 * general integers. Resolver fixes each 0/1 combination in turn. For each one, Busca::Fixar folds
 * the fixed binaries into the row bounds and sets a tolerance. Busca::Ramificar then solves the LP
 * with CLP and branches depth-first on fractional general integers. Fixar must precede each
 * Ramificar, and Busca's viavel/melhor carry the best objective across all combinations.
 */
#include "tests/solver/OraculoEnumeracao.h"

#include "solver/TRestr.h"
#include "solver/TVarList.h"

#include <ClpSimplex.hpp>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace {

// Column-major matrix: start has n+1 entries, and column j's nonzeros sit in index/value from
// start[j] up to start[j+1]. A missing row or column side is ±DBL_MAX. binarias holds integer
// columns ranged exactly [0,1], and gerais holds every other integer column.
struct Problema {
  int m = 0, n = 0;
  std::vector<int> start, index;
  std::vector<double> value, obj, lo, up, rlo, rup;
  std::vector<int> binarias, gerais;
  double unidadeCusto = 1; // obj holds the costs divided by this
};

Problema Montar(const TRestr &restr, const TVarList &vars)
{
  Problema p;
  p.m = restr.Count();
  p.n = vars.Count();
  for (int i = 0; i < p.m; ++i) {
    const double b = restr.RHS(i);
    // Dir -1 (>=) sets only the lower side, 1 (<=) only the upper, and 0 (=) both. For example,
    // Dir 0 with b = 100 gives [100, 100].
    p.rlo.push_back(restr.Dir(i) <= 0 ? b : -DBL_MAX);
    p.rup.push_back(restr.Dir(i) >= 0 ? b : DBL_MAX);
  }
  p.start.push_back(0);
  for (int j = 0; j < p.n; ++j) {
    const TVar &v = *vars.Items(j);
    std::vector<double> coluna(static_cast<std::size_t>(p.m), 0.0);
    double c = 0;
    for (int e = 0; e < v.RestrNum(); ++e) {
      if (v.GetRestrLin(e) == 1)
        c = v.GetRestrVal(e);
      else
        coluna[static_cast<std::size_t>(v.GetRestrLin(e) - 2)] += v.GetRestrVal(e);
    }
    // Zero sums are dropped, so entries that cancel leave no matrix coefficient.
    for (int i = 0; i < p.m; ++i)
      if (coluna[static_cast<std::size_t>(i)] != 0) {
        p.index.push_back(i);
        p.value.push_back(coluna[static_cast<std::size_t>(i)]);
      }
    p.start.push_back(static_cast<int>(p.index.size()));
    p.obj.push_back(c);
    // Without Faixa the column is free, whatever Min and Max hold.
    p.lo.push_back(v.Faixa ? v.Min : -DBL_MAX);
    p.up.push_back(v.Faixa ? v.Max : DBL_MAX);
    if (v.VarType == vtInt) {
      if (v.Faixa && v.Min == 0 && v.Max == 1)
        p.binarias.push_back(j);
      else
        p.gerais.push_back(j);
    }
  }
  // CLP's tolerance on reduced costs is absolute: costs of 1.0E-7 a kg would
  // all look optimal. The largest cost is the unit.
  double maior = 0;
  for (double c : p.obj)
    maior = std::max(maior, std::fabs(c));
  // With all costs zero the unit stays 1. Costs 2, 3, 5, 1 give unit 5 and obj 0.4, 0.6, 1, 0.2.
  if (maior > 0) {
    p.unidadeCusto = maior;
    for (double &c : p.obj)
      c /= maior;
  }
  return p;
}

// viavel and melhor are never reset, so after all combinations they hold the best over all of
// them, in scaled cost units.
class Busca {
public:
  explicit Busca(const Problema &p) : P(p) {}

  // The 0/1 values enter the rows as numbers: a switched-off group reads
  // "G <= 0", not "G - 1.0E+8 dG <= 0", whose scaling would let CLP's
  // absolute tolerance keep a group in use with its switch at 0.
  void Fixar(const std::vector<double> &binarias)
  {
    valor = P.value;
    rlo = P.rlo;
    rup = P.rup;
    // Each fixed binary's coefficient times its value moves to the row's right-hand side, and
    // infinite sides stay infinite. With dG = 1, row "G - 1e8 dG <= 0" gets rup = 0 - (-1e8),
    // giving G <= 1e8. Zeroing valor removes the column from the rows.
    for (std::size_t b = 0; b < P.binarias.size(); ++b) {
      const auto j = static_cast<std::size_t>(P.binarias[b]);
      for (auto k = static_cast<std::size_t>(P.start[j]); k < static_cast<std::size_t>(P.start[j + 1]); ++k) {
        const auto i = static_cast<std::size_t>(P.index[k]);
        const double termo = valor[k] * binarias[b];
        if (rlo[i] > -DBL_MAX)
          rlo[i] -= termo;
        if (rup[i] < DBL_MAX)
          rup[i] -= termo;
        valor[k] = 0;
      }
    }
    // CLP's tolerances are absolute: measured against the smallest limit
    // the model names, so that a blend of a few milligrams is judged as
    // strictly as one of tonnes.
    double menor = 1;
    auto considerar = [&menor](double v) {
      if (v != 0 && std::fabs(v) < DBL_MAX)
        menor = std::min(menor, std::fabs(v));
    };
    for (double v : rlo)
      considerar(v);
    for (double v : rup)
      considerar(v);
    for (double v : P.lo)
      considerar(v);
    for (double v : P.up)
      considerar(v);
    tolerancia = 1e-7 * std::max(menor, 1e-6);
  }

  // Bounds are taken by value, so each branch owns its copy. A crossed pair, lo > up, prunes the
  // branch.
  void Ramificar(std::vector<double> lo, std::vector<double> up)
  {
    for (std::size_t j = 0; j < lo.size(); ++j)
      if (lo[j] > up[j])
        return;
    ClpSimplex s;
    s.setLogLevel(0);
    s.loadProblem(P.n, P.m, P.start.data(), P.index.data(), valor.data(), lo.data(), up.data(), P.obj.data(),
                  rlo.data(), rup.data());
    s.setPrimalTolerance(tolerancia);
    s.dual();
    // Primal simplex runs only when dual simplex reached neither a proven optimum nor proven
    // infeasibility.
    if (!s.isProvenOptimal() && !s.isProvenPrimalInfeasible())
      s.primal();
    if (s.isProvenPrimalInfeasible())
      return;
    if (!s.isProvenOptimal())
      throw std::runtime_error("oráculo: problema contínuo sem solução ótima nem prova de inviabilidade (situação " +
                               std::to_string(s.status()) + "/" + std::to_string(s.secondaryStatus()) + ")");
    const double z = s.objectiveValue();
    // The LP value bounds every descendant, so a node no better than the incumbent, within a
    // relative 1e-9, is pruned.
    if (viavel && z >= melhor - 1e-9 * std::max(1.0, std::fabs(melhor)))
      return;
    const double *x = s.primalColumnSolution();
    for (int j : P.gerais) {
      const auto k = static_cast<std::size_t>(j);
      // For x = 2.4, f = 2, and the branches are x <= 2 and x >= 3. Values within 1e-7 of an
      // integer are not branched.
      const double f = std::floor(x[j] + 1e-7);
      if (std::fabs(x[j] - std::round(x[j])) > 1e-7) {
        auto up2 = up;
        up2[k] = f;
        Ramificar(lo, up2);
        auto lo2 = lo;
        lo2[k] = f + 1;
        Ramificar(lo2, up);
        // Only the first fractional general integer is branched; this node itself is never
        // recorded.
        return;
      }
    }
    viavel = true;
    melhor = z;
  }

  bool viavel = false;
  double melhor = 0;

private:
  const Problema &P;
  std::vector<double> valor, rlo, rup;
  double tolerancia = 1e-7;
};

} // namespace

OraculoEnumeracao::Resposta OraculoEnumeracao::Resolver(const TRestr &restr, const TVarList &vars)
{
  const Problema p = Montar(restr, vars);
  // A 16-binary limit caps the work at 65536 combinations and keeps 1u << size within unsigned.
  if (p.binarias.size() > 16)
    throw std::invalid_argument("oráculo: binárias demais para enumerar");
  Busca busca(p);
  const unsigned combinacoes = 1u << p.binarias.size();
  for (unsigned c = 0; c < combinacoes; ++c) {
    auto lo = p.lo, up = p.up;
    std::vector<double> binarias(p.binarias.size());
    for (std::size_t b = 0; b < p.binarias.size(); ++b) {
      const auto k = static_cast<std::size_t>(p.binarias[b]);
      // Bit b of c is binary b's value: with three binaries, c = 5 gives 1, 0, 1. The value fixes
      // the column's bounds and is also folded into the rows by Fixar.
      lo[k] = up[k] = binarias[b] = (c >> b) & 1u;
    }
    busca.Fixar(binarias);
    busca.Ramificar(lo, up);
  }
  // Scaled back to the original cost unit. With no feasible combination, viavel stays false and
  // the objective is 0.
  return {busca.viavel, busca.melhor * p.unidadeCusto};
}
