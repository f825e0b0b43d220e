/*
 * Builds a random DadosFormulacao from Parametros using the class's seeded generator. It draws
 * incompatible group pairs and picks a set of groups with no pair between them, then creates
 * nutrients and raw materials with their contents. Next it places limits, optional use and steps
 * on raw materials other than the first. It then builds a reference blend q that stays inside the
 * allowed groups and sets each nutrient's limits around the level that blend reaches. With
 * inviavel, the first nutrient's minimum is finally raised out of reach. Contents become nutrient
 * levels through OraculoEnumeracao::Contribuicao, the same conversion the oracle uses.
 */
#include "tests/formulation/GeradorFormulacao.h"

#include "tests/formulation/OraculoEnumeracao.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <set>

namespace {

// Rounds valor to the nearest multiple of passo, e.g. Passo(12.34, 0.1) gives 12.3 up to
// floating-point error.
double Passo(double valor, double passo)
{
    return std::round(valor / passo) * passo;
}

// Codes of the units the generator uses (NomeProp, NomePeso).
constexpr int Porcento = 0, MgPorKg = 1;
constexpr int Kg = 0, Grama = 1;
// Stored in the formulation and used to divide the costs of dollar-priced raw materials, so
// converting back gives the same cost per tonne in reais.
constexpr double CotDolar = 4.87;

}  // namespace

DadosFormulacao GeradorFormulacao::Gerar(const Parametros& p)
{
    DadosFormulacao f;
    f.Form.Tipo = p.tipo;
    f.Form.CotDolar = CotDolar;
    const bool form = p.tipo == tfForm;
    f.Form.RestrProd = true;
    f.Form.RestrProdOpc = p.opcionais > 0;
    f.Form.RestrProdInt = p.solInt > 0;
    f.Form.RestrIcp = p.grupos > 1;
    // Quantity used in place of a missing maximum: the whole blend (100 %) for tfForm, 1.0e7
    // otherwise.
    const double d = form ? 100 : 1.0e7;
    // Whole kilograms or steps of 0.1 %.
    const double passo = form ? 0.1 : 1.0;
    // tfForm ignores escalaAdub; in tfAdub every drawn limit and quantity is multiplied by e.
    const double e = form ? 1.0 : p.escalaAdub;
    // Limits in steps (0.1 % or whole kg) unless scaled down to grams.
    auto limite = [&](double x) { return e == 1 ? Passo(x, passo) : x * e; };

    // Groups; group 1 always holds the filler and is always allowed.
    const int grupos = std::max(1, p.grupos);
    // Collects up to p.incompativeis distinct pairs of different groups, stored as (smaller,
    // larger). The cap of 100 tries ends the loop when fewer pairs exist, e.g. 3 groups allow only
    // 3 pairs.
    std::set<std::pair<int, int>> pares;
    for (int tentativa = 0; static_cast<int>(pares.size()) < p.incompativeis && tentativa < 100; ++tentativa) {
        int g1 = Inteiro(1, grupos), g2 = Inteiro(1, grupos);
        if (g1 != g2)
            pares.insert({std::min(g1, g2), std::max(g1, g2)});
    }
    f.Incompativeis.assign(pares.begin(), pares.end());
    // The reversed duplicate and the (1, 1) pair go only into f.Incompativeis, not into pares, so
    // the choice of allowed groups below never sees them.
    if (!f.Incompativeis.empty() && Sorte(0.3))  // a pair stored in both orders, and a group against itself
        f.Incompativeis.push_back({f.Incompativeis[0].second, f.Incompativeis[0].first});
    if (Sorte(0.2))
        f.Incompativeis.push_back({1, 1});

    // Group 1 stays first and the rest are shuffled. Each group is then admitted unless it pairs
    // with one already admitted, so group 1 is always admitted and permitidos holds no
    // incompatible pair.
    std::vector<int> ordem(static_cast<std::size_t>(grupos));
    std::iota(ordem.begin(), ordem.end(), 1);
    std::shuffle(ordem.begin() + 1, ordem.end(), FAleatorio);
    std::set<int> permitidos;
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
        NutrienteForm nu;
        nu.NutrId = 100 + n;
        // Only nutrients from the fourth on can be micronutrients, each with probability 0.4.
        const bool micro = n > 3 && Sorte(0.4);
        nu.Unid = micro ? MgPorKg : Porcento;
        nu.UnidAdub = micro ? Grama : Kg;
        f.Nutrientes.push_back(nu);
    }

    // Raw materials; the first is a cheap filler without nutrients.
    for (int i = 0; i < p.materias; ++i) {
        MateriaPrimaForm mp;
        // Ids run 10, 13, 16, ... The filler is in group 1, the next grupos - 1 raw materials
        // cover groups 2..grupos, and later ones draw a random group.
        mp.ProdId = 10 + i * 3;
        mp.GrpProdId = i == 0 ? 1 : (i <= grupos - 1 ? i + 1 : Inteiro(1, grupos));
        // E.g. a draw of 2.0 with escalaCusto 1 gives 2000 reais a tonne; for Moeda 1 this is
        // stored as 2000 / 4.87 dollars.
        const double custoPorTonelada = (i == 0 ? Uniforme(0.05, 0.2) : Uniforme(0.3, 4.0)) * p.escalaCusto * 1000;
        mp.Moeda = i % 3 == 2 ? 1 : 0;
        mp.Custo = mp.Moeda == 1 ? custoPorTonelada / CotDolar : custoPorTonelada;
        f.Produtos.push_back(mp);
        if (i == 0)
            continue;
        // Draws 1 to 3 nutrients with replacement, so a repeated draw overwrites the content and
        // fewer nutrients may end up held. Needs p.nutrientes ≥ 1.
        const int quantos = Inteiro(1, std::min(3, p.nutrientes));
        for (int k = 0; k < quantos; ++k) {
            const auto& nu = f.Nutrientes[static_cast<std::size_t>(Inteiro(0, p.nutrientes - 1))];
            const double teor = nu.Unid == MgPorKg ? Uniforme(100, 50000) : Uniforme(2, 60);
            f.Teores[{mp.ProdId, nu.NutrId}] = teor;
        }
    }

    // Limits, optional use and steps, never on the filler.
    std::vector<std::size_t> candidatas(f.Produtos.size() - 1);
    // Indexes 1..size-1 in random order, dealt out in turn. The first p.opcionais become optional,
    // the next p.solInt get steps, and each remaining one gets ordinary limits with probability
    // 0.3. k carries across the three loops, so no raw material is picked twice.
    std::iota(candidatas.begin(), candidatas.end(), 1);
    std::shuffle(candidatas.begin(), candidatas.end(), FAleatorio);
    std::size_t k = 0;
    for (int i = 0; i < p.opcionais && k < candidatas.size(); ++i, ++k) {
        auto& mp = f.Produtos[candidatas[k]];
        mp.Restr = true;
        mp.Opc = true;
        // The minimum range (1-10 % or 10-100 kg·e) lies below the maximum range, so a kept
        // minimum never exceeds the maximum.
        mp.Min = form ? limite(Uniforme(1, 10)) : limite(Uniforme(10, 100));
        if (Sorte(0.2))
            mp.Min.reset();
        mp.Max = form ? limite(Uniforme(15, 60)) : limite(Uniforme(200, 1000));
    }
    for (int i = 0; i < p.solInt && k < candidatas.size(); ++i, ++k)
        f.Produtos[candidatas[k]].SolInt = true;
    for (; k < candidatas.size(); ++k) {
        auto& mp = f.Produtos[candidatas[k]];
        if (!Sorte(0.3))
            continue;
        mp.Restr = true;
        // A minimum is placed only on raw materials in allowed groups, because the reference blend
        // holds every other group at zero.
        if (permitidos.count(*mp.GrpProdId) && Sorte(0.5))
            mp.Min = form ? limite(Uniforme(0.5, 5)) : limite(Uniforme(1, 50));
        if (Sorte(0.7))
            mp.Max = form ? limite(Uniforme(10, 150)) : limite(Uniforme(100, 800));
    }
    // Gives a step to the first raw material, other than the filler, whose limits are not
    // optional.
    if (f.Form.RestrProdInt && Sorte(0.5))  // steps also on a raw material that has limits
        for (auto& mp : f.Produtos)
            if (mp.Restr && !mp.Opc && mp.ProdId != f.Produtos[0].ProdId) {
                mp.SolInt = true;
                break;
            }

    // The reference blend: every rule met, the filler takes the rest (tfForm).
    // Raw materials with a minimum come first, the others in random order while
    // there is room.
    std::vector<double> q(f.Produtos.size(), 0.0);
    std::vector<std::size_t> ordemMp(f.Produtos.size() - 1);
    std::iota(ordemMp.begin(), ordemMp.end(), 1);
    std::shuffle(ordemMp.begin(), ordemMp.end(), FAleatorio);
    // stable_partition moves raw materials with a positive non-optional minimum to the front and
    // keeps the shuffled order inside each part.
    std::stable_partition(ordemMp.begin(), ordemMp.end(), [&](std::size_t i) {
        const auto& mp = f.Produtos[i];
        return mp.Restr && !mp.Opc && mp.Min.value_or(0) > 0;
    });
    double soma = 0;
    for (std::size_t i : ordemMp) {
        const auto& mp = f.Produtos[i];
        if (!permitidos.count(*mp.GrpProdId))
            continue;
        const double lo = mp.Restr ? mp.Min.value_or(0) : 0;
        const double hi = mp.Restr ? std::min(mp.Max.value_or(d), d) : d;
        // Raw materials with a positive non-optional minimum are always used; the others enter
        // with probability 0.5.
        const bool obrigatoria = mp.Restr && !mp.Opc && lo > 0;
        if (!obrigatoria && Sorte(0.5))
            continue;
        // The upper end is the maximum or lo + 15 (tfForm) / lo + 300·e, whichever is smaller, and
        // never below lo; e.g. lo 2 and hi 10 draw from [2, 10].
        double v = Uniforme(lo, std::max(lo, std::min(hi, lo + (form ? 15.0 : 300.0 * e))));
        // Rounds up to the step. If that passes the maximum, v falls back to the minimum: lo 5.0,
        // hi 5.05 and v 5.02 give 5.1, so v becomes 5.0.
        if (f.Form.RestrProdInt && mp.SolInt)
            v = std::ceil(v / passo - 1e-9) * passo;
        if (v > hi)
            v = lo;
        // Optional and unrestricted raw materials are skipped once the sum would pass 90, which
        // keeps at least 10 % for the filler unless mandatory minimums take it.
        if (form && soma + v > 90 && !obrigatoria)
            continue;
        q[i] = v;
        soma += v;
    }
    // In tfForm the filler takes the remainder, e.g. soma 72.4 leaves 27.6. tfAdub fixes no total,
    // so the filler gets a random amount.
    q[0] = form ? 100 - soma : Uniforme(0, 200) * e;

    for (auto& nu : f.Nutrientes) {
        double nivel = 0;
        for (std::size_t i = 0; i < f.Produtos.size(); ++i) {
            nivel += q[i] * OraculoEnumeracao::Contribuicao(f, f.Produtos[i].ProdId, nu);
        }
        // The limits are derived even when Restr is drawn false. Worked example: a level of 20
        // gives a minimum of 10 to 19.6 and, with probability 0.4, a maximum of 21 to 32. A level
        // of 0 leaves both limits unset.
        nu.Restr = Sorte(0.9);
        if (nivel > 0) {
            nu.Min = nivel * Uniforme(0.5, 0.98);
            if (Sorte(0.4))
                nu.Max = nivel * Uniforme(1.05, 1.6);
        }
    }
    // In tfForm the level is a weighted mean of contents over a blend summing to 100, so it cannot
    // exceed maior, and 1.5 × maior is out of reach whenever maior > 0.
    if (p.inviavel && !f.Nutrientes.empty()) {
        auto& nu = f.Nutrientes[0];
        double maior = 0;
        for (const auto& mp : f.Produtos)
            maior = std::max(maior, OraculoEnumeracao::Teor(f, mp.ProdId, nu.NutrId));
        nu.Restr = true;
        nu.Max.reset();
        nu.Min = form ? maior * 1.5 : 1.0e12;
    }
    return f;
}

DadosFormulacao GeradorFormulacao::Referencia(bool semInteiros)
{
    // The fixed seed makes every call return the same formulation.
    GeradorFormulacao g(20240611);
    Parametros p;
    p.materias = 40;
    p.nutrientes = 12;
    p.opcionais = 5;
    p.solInt = 3;
    p.grupos = 6;
    p.incompativeis = 4;
    DadosFormulacao f = g.Gerar(p);
    // Optional raw materials keep only their maximum, and optional use, steps and
    // incompatibilities are switched off, leaving a continuous problem.
    if (semInteiros) {
        // Optional raw materials become plain ones that may be left out.
        for (auto& mp : f.Produtos)
            if (mp.Opc) {
                mp.Opc = false;
                mp.Min.reset();
            }
        f.Form.RestrProdOpc = false;
        f.Form.RestrProdInt = false;
        f.Form.RestrIcp = false;
    }
    return f;
}
