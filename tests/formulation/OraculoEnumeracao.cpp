/*
 * Montar turns a DadosFormulacao into column-wise LP data for CLP, with costs rescaled and a
 * tolerance fitted to the smallest limit. Resolver enumerates every on/off choice of the groups in
 * incompatible pairs and of the optional raw materials, fixing each choice in the column bounds.
 * Each choice goes to one shared Busca, whose depth-first branch and bound splits on step
 * violations and keeps the best objective across all calls. Teor and Contribuicao read contents
 * and convert them into nutrient-level units. The generator uses them as well.
 */
#include "tests/formulation/OraculoEnumeracao.h"

#include "data/Formatacao.h"
#include "formulation/MontadorModeloForm.h"

#include <ClpSimplex.hpp>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The blend as an LP over the raw materials: the total (Fórmula) and one row
// per nutrient level. What the enumeration fixes lives in the column bounds.
struct Problema {
    // start, index and value hold the matrix column by column as loadProblem reads it. lo and up
    // bound the columns, rlo and rup the rows, and obj holds each column's cost per unit.
    int m = 0, n = 0;
    std::vector<int> start, index;
    std::vector<double> value, obj, lo, up, rlo, rup;
    std::vector<double> passo;  // 0.1 %, 1 kg, or 0 without steps
    // opcionais lists columns the enumeration may force to zero; grupo holds each column's group,
    // if it has one.
    std::vector<std::size_t> opcionais;
    std::vector<std::optional<int>> grupo;
    double unidadeCusto = 1;  // obj holds the costs divided by this
    double tolerancia = 1e-7;
};

// Requirements reach the optimiser in single precision.
double PorFloat(double v)
{
    // E.g. 0.1 comes back as 0.100000001490116..., so the row bounds match what a single-precision
    // path would receive.
    return static_cast<double>(static_cast<float>(v));
}

Problema Montar(const DadosFormulacao& f)
{
    // A formulation using TolNutr is rejected with invalid_argument.
    if (f.Form.TolNutr)
        throw std::invalid_argument("oráculo: tolerância de nutrientes não prevista");
    const bool form = f.Form.Tipo == tfForm;
    const double d = form ? MontadorModeloForm::MaxProdForm : MontadorModeloForm::MaxProdAdub;
    Problema p;
    // Row 0 fixes the blend at exactly 100 in tfForm unless SomaLivre is set; the nutrient rows
    // follow, shifted down by one when that row exists.
    const bool soma = form && !f.Form.SomaLivre;
    if (soma) {
        p.rlo.push_back(100);
        p.rup.push_back(100);
    }
    for (const NutrienteForm& nu : f.Nutrientes) {
        // An unrestricted nutrient gets rows bounded by [0, MaxNutr].
        p.rlo.push_back(nu.Restr ? PorFloat(nu.Min.value_or(0)) : 0);
        p.rup.push_back(
            PorFloat(nu.Restr ? nu.Max.value_or(MontadorModeloForm::MaxNutr) : MontadorModeloForm::MaxNutr));
    }
    p.m = static_cast<int>(p.rlo.size());
    p.n = static_cast<int>(f.Produtos.size());
    p.start.push_back(0);
    for (const MateriaPrimaForm& mp : f.Produtos) {
        const int linha0 = soma ? 1 : 0;
        if (soma) {
            p.index.push_back(0);
            p.value.push_back(1);
        }
        for (std::size_t k = 0; k < f.Nutrientes.size(); ++k) {
            const double c = OraculoEnumeracao::Contribuicao(f, mp.ProdId, f.Nutrientes[k]);
            if (c != 0) {
                p.index.push_back(linha0 + static_cast<int>(k));
                p.value.push_back(c);
            }
        }
        p.start.push_back(static_cast<int>(p.index.size()));
        // Price per tonne, converted to reais with CotDolar when Moeda is 1, divided by 1000.
        p.obj.push_back((mp.Moeda == 1 ? mp.Custo * f.Form.CotDolar : mp.Custo) / 1000);
        // Limits count only when RestrProd and the raw material's Restr are both set. A negative
        // minimum becomes 0, and the maximum is capped at d.
        const bool limites = f.Form.RestrProd && mp.Restr;
        p.lo.push_back(limites ? std::max(mp.Min.value_or(0), 0.0) : 0);
        p.up.push_back(limites ? std::min(mp.Max.value_or(d), d) : d);
        // Optional use counts only when the limits apply and RestrProdOpc is on.
        if (limites && f.Form.RestrProdOpc && mp.Opc)
            p.opcionais.push_back(p.obj.size() - 1);
        p.passo.push_back(f.Form.RestrProdInt && mp.SolInt ? (form ? 0.1 : 1.0) : 0);
        p.grupo.push_back(mp.GrpProdId);
    }
    // CLP's tolerance on reduced costs is absolute: costs of 1.0E-7 a kg would
    // all look optimal. The largest cost is the unit.
    double maior = 0;
    for (double c : p.obj)
        maior = std::max(maior, std::fabs(c));
    if (maior > 0) {
        p.unidadeCusto = maior;
        // E.g. costs 2.0 and 0.5 become 1.0 and 0.25, with unidadeCusto 2.0 restoring reais at the
        // end.
        for (double& c : p.obj)
            c /= maior;
    }
    // CLP's tolerances are absolute: measured against the smallest limit the
    // formulation names, so that a blend of a few milligrams is judged as
    // strictly as one of tonnes.
    double menor = 1;
    // Only nonzero bounds count. menor starts at 1, so limits above 1 leave the tolerance at 1e-7,
    // and the floor of 1e-6 keeps it at 1e-13 or more; e.g. a smallest limit of 0.002 gives 2e-10.
    for (const auto* limites : {&p.lo, &p.up, &p.rlo, &p.rup})
        for (double v : *limites)
            if (v != 0)
                menor = std::min(menor, std::fabs(v));
    p.tolerancia = 1e-7 * std::max(menor, 1e-6);
    return p;
}

class Busca {
public:
    // Keeps a reference to the Problema, which must outlive the Busca. viavel and melhor
    // accumulate across every Ramificar call.
    explicit Busca(const Problema& p) : P(p) {}

    void Ramificar(const std::vector<double>& lo, const std::vector<double>& up)
    {
        // Branching can cross a column's bounds, and such a node has no solution.
        for (std::size_t j = 0; j < lo.size(); ++j)
            if (lo[j] > up[j])
                return;
        ClpSimplex s;
        s.setLogLevel(0);
        s.loadProblem(P.n, P.m, P.start.data(), P.index.data(), P.value.data(), lo.data(), up.data(), P.obj.data(),
                      P.rlo.data(), P.rup.data());
        s.setPrimalTolerance(P.tolerancia);
        // Dual simplex runs first, and primal only when dual proves neither optimality nor
        // infeasibility. A node that stays unresolved throws.
        s.dual();
        if (!s.isProvenOptimal() && !s.isProvenPrimalInfeasible())
            s.primal();
        if (s.isProvenPrimalInfeasible())
            return;
        if (!s.isProvenOptimal())
            throw std::runtime_error(
                "oráculo: problema contínuo sem solução ótima nem prova de inviabilidade (situação "
                + std::to_string(s.status()) + "/" + std::to_string(s.secondaryStatus()) + ")");
        const double z = s.objectiveValue();
        // Bound step: a node whose relaxation is not below the incumbent by a relative 1e-9 cannot
        // improve it.
        if (viavel && z >= melhor - 1e-9 * std::max(1.0, std::fabs(melhor)))
            return;
        const double* x = s.primalColumnSolution();
        // Branches on the first stepped column that is off its grid by more than 1e-7 steps. E.g.
        // x = 2.34 with step 0.1 is 23.4 steps, so one child caps the column at 2.3 and the other
        // starts it at 2.4.
        for (std::size_t j = 0; j < P.passo.size(); ++j) {
            if (P.passo[j] == 0)
                continue;
            const double passos = x[j] / P.passo[j];
            if (std::fabs(passos - std::round(passos)) > 1e-7) {
                const double abaixo = std::floor(passos + 1e-7);
                auto up2 = up;
                up2[j] = abaixo * P.passo[j];
                Ramificar(lo, up2);
                auto lo2 = lo;
                lo2[j] = (abaixo + 1) * P.passo[j];
                Ramificar(lo2, up);
                return;
            }
        }
        // No step is violated, so this solution meets every rule and, having passed the bound,
        // becomes the incumbent.
        viavel = true;
        melhor = z;
    }

    bool viavel = false;
    double melhor = 0;

private:
    const Problema& P;
};

}  // namespace

OraculoEnumeracao::Resposta OraculoEnumeracao::Resolver(const DadosFormulacao& f)
{
    const Problema p = Montar(f);

    // Only groups present and paired with another group can be shut out.
    std::vector<std::pair<int, int>> pares;
    std::vector<int> grupos;
    auto presente = [&p](int g) {
        return std::find(p.grupo.begin(), p.grupo.end(), std::optional<int>(g)) != p.grupo.end();
    };
    if (f.Form.RestrIcp)
        for (const auto& [g1, g2] : f.Incompativeis)
            if (g1 != g2 && presente(g1) && presente(g2)) {
                pares.push_back({g1, g2});
                for (int g : {g1, g2})
                    if (std::find(grupos.begin(), grupos.end(), g) == grupos.end())
                        grupos.push_back(g);
            }
    // One bit per group in grupos, then one per optional column; more than 16 bits (65536
    // combinations) is refused.
    const std::size_t escolhas = grupos.size() + p.opcionais.size();
    if (escolhas > 16)
        throw std::invalid_argument("oráculo: escolhas demais para enumerar");

    // A group outside grupos is always allowed; any other is allowed only when its bit is set.
    auto permitido = [&grupos](unsigned mascara, int g) {
        const auto i = static_cast<std::size_t>(std::find(grupos.begin(), grupos.end(), g) - grupos.begin());
        return i == grupos.size() || ((mascara >> i) & 1u);
    };
    Busca busca(p);
    // Example: with 2 groups and 1 optional column, c runs 0..7. c = 5 allows only the first group
    // and lets the optional column be used. Masks that allow both groups of a pair are skipped.
    for (unsigned c = 0; c < (1u << escolhas); ++c) {
        const unsigned mascaraGrupos = c & ((1u << grupos.size()) - 1);
        bool compativel = true;
        for (const auto& [g1, g2] : pares)
            if (permitido(mascaraGrupos, g1) && permitido(mascaraGrupos, g2))
                compativel = false;
        if (!compativel)
            continue;
        auto lo = p.lo, up = p.up;
        for (std::size_t j = 0; j < p.grupo.size(); ++j)
            if (p.grupo[j] && !permitido(mascaraGrupos, *p.grupo[j]))
                up[j] = 0;
        // A cleared bit fixes the optional column at 0. A set bit keeps its own bounds, so its
        // minimum is then enforced.
        for (std::size_t k = 0; k < p.opcionais.size(); ++k)
            if (((c >> (grupos.size() + k)) & 1u) == 0)
                lo[p.opcionais[k]] = up[p.opcionais[k]] = 0;
        // Every mask feeds the same Busca, so its incumbent prunes the later masks.
        busca.Ramificar(lo, up);
    }
    // The objective is scaled back to reais; when nothing was feasible, melhor stays 0.
    return {busca.viavel, busca.melhor * p.unidadeCusto};
}

double OraculoEnumeracao::Teor(const DadosFormulacao& f, int prodId, int nutrId)
{
    // A product/nutrient pair missing from Teores reads as 0.
    const auto it = f.Teores.find({prodId, nutrId});
    return it == f.Teores.end() ? 0.0 : it->second;
}

double OraculoEnumeracao::Contribuicao(const DadosFormulacao& f, int prodId, const NutrienteForm& n)
{
    const double t = Teor(f, prodId, n.NutrId);
    // Fórmula: a percent of the blend brings a hundredth of the content;
    // Adubação: a kg brings the content as a fraction, in the mass unit.
    if (f.Form.Tipo == tfForm)
        return t / 100;
    // at throws when Unid or UnidAdub is outside FatorProp or FatorPeso.
    return t * FatorProp.at(static_cast<std::size_t>(n.Unid)) / FatorPeso.at(static_cast<std::size_t>(n.UnidAdub));
}
