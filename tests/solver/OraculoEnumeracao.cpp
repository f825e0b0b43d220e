#include "tests/solver/OraculoEnumeracao.h"

#include "solver/TRestr.h"
#include "solver/TVarList.h"

#include <ClpSimplex.hpp>

#include <cfloat>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace {

struct Problema {
  int m = 0, n = 0;
  std::vector<int> start, index;
  std::vector<double> value, obj, lo, up, rlo, rup;
  std::vector<int> binarias, gerais;
};

Problema Montar(const TRestr &restr, const TVarList &vars)
{
  Problema p;
  p.m = restr.Count();
  p.n = vars.Count();
  for (int i = 0; i < p.m; ++i) {
    const double b = restr.RHS(i);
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
    for (int i = 0; i < p.m; ++i)
      if (coluna[static_cast<std::size_t>(i)] != 0) {
        p.index.push_back(i);
        p.value.push_back(coluna[static_cast<std::size_t>(i)]);
      }
    p.start.push_back(static_cast<int>(p.index.size()));
    p.obj.push_back(c);
    p.lo.push_back(v.Faixa ? v.Min : -DBL_MAX);
    p.up.push_back(v.Faixa ? v.Max : DBL_MAX);
    if (v.VarType == vtInt) {
      if (v.Faixa && v.Min == 0 && v.Max == 1)
        p.binarias.push_back(j);
      else
        p.gerais.push_back(j);
    }
  }
  return p;
}

class Busca {
public:
  explicit Busca(const Problema &p) : P(p) {}

  void Ramificar(std::vector<double> lo, std::vector<double> up)
  {
    for (std::size_t j = 0; j < lo.size(); ++j)
      if (lo[j] > up[j])
        return;
    ClpSimplex s;
    s.setLogLevel(0);
    s.loadProblem(P.n, P.m, P.start.data(), P.index.data(), P.value.data(), lo.data(), up.data(), P.obj.data(),
                  P.rlo.data(), P.rup.data());
    s.dual();
    if (!s.isProvenOptimal() && !s.isProvenPrimalInfeasible())
      s.primal();
    if (s.isProvenPrimalInfeasible())
      return;
    if (!s.isProvenOptimal())
      throw std::runtime_error("oráculo: problema contínuo sem solução ótima nem prova de inviabilidade (situação " +
                               std::to_string(s.status()) + "/" + std::to_string(s.secondaryStatus()) + ")");
    const double z = s.objectiveValue();
    if (viavel && z >= melhor - 1e-9 * std::max(1.0, std::fabs(melhor)))
      return;
    const double *x = s.primalColumnSolution();
    for (int j : P.gerais) {
      const auto k = static_cast<std::size_t>(j);
      const double f = std::floor(x[j] + 1e-7);
      if (std::fabs(x[j] - std::round(x[j])) > 1e-7) {
        auto up2 = up;
        up2[k] = f;
        Ramificar(lo, up2);
        auto lo2 = lo;
        lo2[k] = f + 1;
        Ramificar(lo2, up);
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
};

} // namespace

OraculoEnumeracao::Resposta OraculoEnumeracao::Resolver(const TRestr &restr, const TVarList &vars)
{
  const Problema p = Montar(restr, vars);
  if (p.binarias.size() > 16)
    throw std::invalid_argument("oráculo: binárias demais para enumerar");
  Busca busca(p);
  const unsigned combinacoes = 1u << p.binarias.size();
  for (unsigned c = 0; c < combinacoes; ++c) {
    auto lo = p.lo, up = p.up;
    for (std::size_t b = 0; b < p.binarias.size(); ++b) {
      const auto k = static_cast<std::size_t>(p.binarias[b]);
      lo[k] = up[k] = (c >> b) & 1u;
    }
    busca.Ramificar(lo, up);
  }
  return {busca.viavel, busca.melhor};
}
