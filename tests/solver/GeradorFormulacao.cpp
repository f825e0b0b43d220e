/*
 * Builds a random FormulacaoTeste from Parametros, using the generator's random draws (Inteiro,
 * Uniforme, Sorte, FAleatorio). It first picks incompatible pairs of groups and a set of groups
 * that may be used together, then the nutrients, the raw materials with their contents, and their
 * limits and their optional and integer roles. It then builds a reference blend that meets every
 * rule and draws the nutrient limits around the levels of that blend, so the formulation can be
 * solved unless inviavel asks for an impossible minimum. Referencia uses a fixed seed, so each
 * call returns the same formulation.
 */
#include "tests/solver/GeradorFormulacao.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <set>

namespace {

// Rounds to the nearest multiple of passo: Passo(3.14, 0.1) is 3.1 (up to floating point).
double Passo(double valor, double passo)
{
  return std::round(valor / passo) * passo;
}

} // namespace

FormulacaoTeste GeradorFormulacao::Gerar(const Parametros &p)
{
  FormulacaoTeste f;
  f.tipo = p.tipo;
  const bool form = p.tipo == FormulacaoTeste::tfForm;
  f.restrProd = true;
  f.restrProdOpc = p.opcionais > 0;
  f.restrProdInt = p.solInt > 0;
  f.restrIcp = p.grupos > 1;
  // d is the highest total: 100 % for tfForm, and a bound of 1e7 kg otherwise.
  const double d = form ? 100 : 1.0e7;
  // Whole kilograms or steps of 0.1 %.
  const double passo = form ? 0.1 : 1.0;
  const double e = form ? 1.0 : p.escalaAdub;
  // Limits in steps (0.1 % or whole kg) unless scaled down to grams.
  auto limite = [&](double x) { return e == 1 ? Passo(x, passo) : x * e; };

  // Groups; group 1 always holds the filler and is always allowed.
  const int grupos = std::max(1, p.grupos);
  std::set<std::pair<int, int>> pares;
  // At most 100 tries, so fewer pairs than asked come out when there are few groups; with one
  // group g1 always equals g2 and no pair is made.
  for (int tentativa = 0; static_cast<int>(pares.size()) < p.incompativeis && tentativa < 100; ++tentativa) {
    int g1 = Inteiro(1, grupos), g2 = Inteiro(1, grupos);
    if (g1 != g2)
      pares.insert({std::min(g1, g2), std::max(g1, g2)});
  }
  f.incompativeis.assign(pares.begin(), pares.end());
  // The extra entries go only into f.incompativeis; pares, which decides the allowed groups, never
  // holds them.
  if (!f.incompativeis.empty() && Sorte(0.3)) // a pair stored in both orders, and a group against itself
    f.incompativeis.push_back({f.incompativeis[0].second, f.incompativeis[0].first});
  if (Sorte(0.2))
    f.incompativeis.push_back({1, 1});

  std::vector<int> ordem(static_cast<std::size_t>(grupos));
  std::iota(ordem.begin(), ordem.end(), 1);
  // Group 1 stays first, so it is checked while nothing is allowed yet and always becomes allowed.
  std::shuffle(ordem.begin() + 1, ordem.end(), FAleatorio);
  std::set<int> permitidos;
  // Greedy: a group is allowed when no pair links it to a group that is already allowed.
  for (int g : ordem) {
    bool livre = true;
    for (auto [a, b] : pares)
      if ((a == g && permitidos.count(b)) || (b == g && permitidos.count(a)))
        livre = false;
    if (livre)
      permitidos.insert(g);
  }

  // Nutrients: percentages, and a few micronutrients in mg/Kg.
  for (int n = 1; n <= p.nutrientes; ++n) {
    FormulacaoTeste::Nutriente nu;
    nu.id = 100 + n;
    // Only the fourth nutrient and later can be micronutrients, so the first three always use "%".
    const bool micro = n > 3 && Sorte(0.4);
    nu.fatorUnid = micro ? 1.0e-6 : 0.01;
    nu.fatorUnidAdub = micro ? 0.001 : 1.0;
    f.nutrientes.push_back(nu);
  }

  // Raw materials; the first is a cheap filler without nutrients.
  for (int i = 0; i < p.materias; ++i) {
    FormulacaoTeste::MateriaPrima mp;
    mp.id = 10 + i * 3;
    // Material i from 1 to grupos-1 gets group i+1, so every group has a material when there are
    // enough materials; the rest get random groups.
    mp.grupo = i == 0 ? 1 : (i <= grupos - 1 ? i + 1 : Inteiro(1, grupos));
    mp.custoPorKg = (i == 0 ? Uniforme(0.05, 0.2) : Uniforme(0.3, 4.0)) * p.escalaCusto;
    f.materias.push_back(mp);
    if (i == 0)
      continue;
    // The same nutrient can be drawn twice and is overwritten, so a material may end up with fewer
    // distinct contents.
    const int quantos = Inteiro(1, std::min(3, p.nutrientes));
    for (int k = 0; k < quantos; ++k) {
      const auto &nu = f.nutrientes[static_cast<std::size_t>(Inteiro(0, p.nutrientes - 1))];
      const double teor = nu.fatorUnid < 0.01 ? Uniforme(100, 50000) : Uniforme(2, 60);
      f.teores[{mp.id, nu.id}] = teor;
    }
  }

  // Limits, optional use and steps, never on the filler.
  std::vector<std::size_t> candidatas(f.materias.size() - 1);
  std::iota(candidatas.begin(), candidatas.end(), 1);
  std::shuffle(candidatas.begin(), candidatas.end(), FAleatorio);
  std::size_t k = 0;
  // k runs on through all three loops, so each candidate gets one role: optional, then integer
  // steps, then plain limits with a chance of 0.3.
  for (int i = 0; i < p.opcionais && k < candidatas.size(); ++i, ++k) {
    auto &mp = f.materias[candidatas[k]];
    mp.restr = true;
    mp.opc = true;
    mp.min = form ? limite(Uniforme(1, 10)) : limite(Uniforme(10, 100));
    if (Sorte(0.2))
      mp.min.reset();
    mp.max = form ? limite(Uniforme(15, 60)) : limite(Uniforme(200, 1000));
  }
  for (int i = 0; i < p.solInt && k < candidatas.size(); ++i, ++k)
    f.materias[candidatas[k]].solInt = true;
  for (; k < candidatas.size(); ++k) {
    auto &mp = f.materias[candidatas[k]];
    if (!Sorte(0.3))
      continue;
    mp.restr = true;
    // A minimum is given only in an allowed group, since a material of a group that is not allowed
    // must be able to stay at zero.
    if (permitidos.count(mp.grupo) && Sorte(0.5))
      mp.min = form ? limite(Uniforme(0.5, 5)) : limite(Uniforme(1, 50));
    if (Sorte(0.7))
      mp.max = form ? limite(Uniforme(10, 150)) : limite(Uniforme(100, 800));
  }
  if (f.restrProdInt && Sorte(0.5)) // steps also on a raw material that has limits
    for (auto &mp : f.materias)
      if (mp.restr && !mp.opc && mp.id != f.materias[0].id) {
        mp.solInt = true;
        break;
      }

  // The reference blend: every rule met, the filler takes the rest (tfForm).
  // Raw materials with a minimum come first, the others in random order while
  // there is room.
  std::vector<double> q(f.materias.size(), 0.0);
  std::vector<std::size_t> ordemMp(f.materias.size() - 1);
  std::iota(ordemMp.begin(), ordemMp.end(), 1);
  std::shuffle(ordemMp.begin(), ordemMp.end(), FAleatorio);
  // The stable partition keeps the shuffled order on each side.
  std::stable_partition(ordemMp.begin(), ordemMp.end(), [&](std::size_t i) {
    const auto &mp = f.materias[i];
    return mp.restr && !mp.opc && mp.min.value_or(0) > 0;
  });
  double soma = 0;
  for (std::size_t i : ordemMp) {
    const auto &mp = f.materias[i];
    if (!permitidos.count(mp.grupo))
      continue;
    const double lo = mp.restr ? mp.min.value_or(0) : 0;
    const double hi = mp.restr ? std::min(mp.max.value_or(d), d) : d;
    const bool obrigatoria = mp.restr && !mp.opc && lo > 0;
    if (!obrigatoria && Sorte(0.5))
      continue;
    // Drawn between lo and lo + 15 (tfForm) or lo + 300·e, capped at hi; steps round it up, and a
    // value past hi falls back to lo.
    double v = Uniforme(lo, std::max(lo, std::min(hi, lo + (form ? 15.0 : 300.0 * e))));
    if (f.restrProdInt && mp.solInt)
      v = std::ceil(v / passo - 1e-9) * passo;
    if (v > hi)
      v = lo;
    if (form && soma + v > 90 && !obrigatoria)
      continue;
    q[i] = v;
    soma += v;
  }
  // For tfForm the filler takes the rest up to 100.
  q[0] = form ? 100 - soma : Uniforme(0, 200) * e;

  for (auto &nu : f.nutrientes) {
    double nivel = 0;
    for (std::size_t i = 0; i < f.materias.size(); ++i) {
      const double t = f.Teor(f.materias[i].id, nu.id);
      // For tfForm a content of 30 at 20 % of the blend adds 6 to the level.
      nivel += form ? q[i] * t / 100 : q[i] * t * nu.fatorUnid / nu.fatorUnidAdub;
    }
    nu.restr = Sorte(0.9);
    if (nivel > 0) {
      // The minimum is 50–98 % of the blend's level and the maximum 105–160 %, so the reference
      // blend meets both.
      nu.min = nivel * Uniforme(0.5, 0.98);
      if (Sorte(0.4))
        nu.max = nivel * Uniforme(1.05, 1.6);
    }
  }
  if (p.inviavel && !f.nutrientes.empty()) {
    auto &nu = f.nutrientes[0];
    double maior = 0;
    for (const auto &mp : f.materias)
      maior = std::max(maior, f.Teor(mp.id, nu.id));
    nu.restr = true;
    nu.max.reset();
    // No blend summing to 100 % can reach 1.5 times the highest content: with a highest content of
    // 40 the minimum becomes 60.
    nu.min = form ? maior * 1.5 : 1.0e12;
  }
  return f;
}

FormulacaoTeste GeradorFormulacao::Referencia(bool semInteiros)
{
  // Fixed seed: the same formulation on every call.
  GeradorFormulacao g(20240611);
  Parametros p;
  p.materias = 40;
  p.nutrientes = 12;
  p.opcionais = 5;
  p.solInt = 3;
  p.grupos = 6;
  p.incompativeis = 4;
  FormulacaoTeste f = g.Gerar(p);
  // This turns off every source of integer variables the model builder uses: optional materials,
  // integer steps and group variables.
  if (semInteiros) {
    // Optional raw materials become plain ones that may be left out.
    for (auto &mp : f.materias)
      if (mp.opc) {
        mp.opc = false;
        mp.min.reset();
      }
    f.restrProdOpc = false;
    f.restrProdInt = false;
    f.restrIcp = false;
  }
  return f;
}
