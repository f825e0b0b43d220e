/*
 * Explains an infeasible formulation by a small set of its user requirements that cannot hold
 * together. Requisitos lists those requirements, and SoCom copies the data with the inactive ones
 * relaxed. Verificar builds the model the way the optimisation does and asks only whether it is
 * feasible. Procurar removes chunks of halving size while the remainder stays infeasible, with
 * every check drawing on one shared deadline. When time runs out or a check gives no answer, the
 * result is marked as not proven minimal.
 */
#include "formulation/ConflitoRequisitos.h"

#include "formulation/MontadorModeloForm.h"
#include "formulation/TRecTolNutr.h"

#include "solver/TRestr.h"
#include "solver/TVarList.h"
#include "solver/ViabilidadeModelo.h"

#include <algorithm>
#include <chrono>
#include <set>

namespace {

using Relogio = std::chrono::steady_clock;

// The maximum the model actually uses, after TRecTolNutr applies the formulation's tolerance to
// the nutrient's limits. It may differ from n.Max.
std::optional<double> MaximoEfetivo(const FormulacaoForm& f, const NutrienteForm& n)
{
    TRecTolNutr tol;
    tol.Init(n.Min, n.Max, f.TolNutr, static_cast<float>(f.TolNutrMinMax));
    return tol.resMax;
}

// The default upper bound for a raw material of this formulation type. A maximum at or above it
// adds nothing to the model, so it is not listed.
double MaxProdutoPadrao(const FormulacaoForm& f)
{
    return f.Tipo == tfForm ? MontadorModeloForm::MaxProdForm : MontadorModeloForm::MaxProdAdub;
}

// Every check builds a fresh model and solver variables from the given data.
Viabilidade Verificar(const DadosFormulacao& dados, double segundos)
{
    TRestr restr;
    TVarList vars;
    MontadorModeloForm(dados, restr, vars).MontarModeloForm();
    return VerificarViabilidade(restr, vars, segundos);
}

}  // namespace

std::vector<RequisitoForm> ConflitoRequisitos::Requisitos(const DadosFormulacao& dados)
{
    const FormulacaoForm& f = dados.Form;
    std::vector<RequisitoForm> r;
    if (f.Tipo == tfForm && !f.SomaLivre)
        r.push_back({RequisitoForm::Soma, 0, 0, MontadorModeloForm::MaxProdForm});
    for (const NutrienteForm& n : dados.Nutrientes) {
        if (!n.Restr)
            continue;
        // A minimum is listed only when it is positive, and a maximum only when it is below the
        // no-limit level MaxNutr.
        if (n.Min.value_or(0) > 0)
            r.push_back({RequisitoForm::NutrienteMin, n.NutrId, 0, *n.Min});
        const std::optional<double> max = MaximoEfetivo(f, n);
        if (max && *max < MontadorModeloForm::MaxNutr)
            r.push_back({RequisitoForm::NutrienteMax, n.NutrId, 0, *max});
    }
    if (f.RestrProd) {
        const double d = MaxProdutoPadrao(f);
        for (const MateriaPrimaForm& mp : dados.Produtos) {
            if (!mp.Restr)
                continue;
            if (mp.Min.value_or(0) > 0)
                r.push_back({RequisitoForm::MateriaPrimaMin, mp.ProdId, 0, *mp.Min});
            if (mp.Max && *mp.Max < d)
                r.push_back({RequisitoForm::MateriaPrimaMax, mp.ProdId, 0, *mp.Max});
        }
    }
    // This depends only on the formulation's flag and each product's SolInt, not on the product's
    // Restr.
    if (f.RestrProdInt)
        for (const MateriaPrimaForm& mp : dados.Produtos)
            if (mp.SolInt)
                r.push_back({RequisitoForm::PassoInteiro, mp.ProdId, 0, 0});
    if (f.RestrIcp) {
        // A pair counts once, in either order, and only between two groups
        // the formulation uses (the model leaves the others out).
        std::set<int> grupos;
        for (const MateriaPrimaForm& mp : dados.Produtos)
            if (mp.GrpProdId)
                grupos.insert(*mp.GrpProdId);
        std::set<std::pair<int, int>> vistos;
        // For example, (3,5) followed by (5,3) gives a single requirement, because minmax(5,3) is
        // already in vistos. A pair such as (4,4) is skipped.
        for (auto [g1, g2] : dados.Incompativeis) {
            if (g1 == g2 || !grupos.count(g1) || !grupos.count(g2))
                continue;
            if (vistos.insert(std::minmax(g1, g2)).second)
                r.push_back({RequisitoForm::Incompatibilidade, g1, g2, 0});
        }
    }
    return r;
}

DadosFormulacao ConflitoRequisitos::SoCom(const DadosFormulacao& dados, const std::vector<RequisitoForm>& todos,
                                          const std::vector<bool>& ativos)
{
    DadosFormulacao d = dados;
    const auto nutriente = [&d](int id) {
        return std::find_if(d.Nutrientes.begin(), d.Nutrientes.end(), [id](const auto& n) { return n.NutrId == id; });
    };
    const auto produto = [&d](int id) {
        return std::find_if(d.Produtos.begin(), d.Produtos.end(), [id](const auto& p) { return p.ProdId == id; });
    };
    // A nutrient's maximum is written out before its minimum goes, since the
    // tolerance derives a maximum from the minimum.
    for (std::size_t k = 0; k < todos.size(); ++k) {
        const RequisitoForm& q = todos[k];
        if (ativos[k] || q.tipo != RequisitoForm::NutrienteMin)
            continue;
        auto n = nutriente(q.Id);
        // Computed from the original record before Min is cleared. Otherwise, dropping a minimum
        // could also drop the maximum the tolerance derives from it.
        n->Max = MaximoEfetivo(dados.Form, *n);
        n->Min.reset();
    }
    for (std::size_t k = 0; k < todos.size(); ++k) {
        const RequisitoForm& q = todos[k];
        if (ativos[k])
            continue;
        switch (q.tipo) {
        case RequisitoForm::Soma:
            d.Form.SomaLivre = true;
            break;
        // Already handled by the first loop.
        case RequisitoForm::NutrienteMin:
            break;
        case RequisitoForm::NutrienteMax:
            // Set to MaxNutr, the level Requisitos treats as no limit, rather than emptied. This
            // runs after the first loop, so it also overrides any maximum written there.
            nutriente(q.Id)->Max = MontadorModeloForm::MaxNutr;
            break;
        case RequisitoForm::MateriaPrimaMin:
            produto(q.Id)->Min.reset();
            break;
        case RequisitoForm::MateriaPrimaMax:
            produto(q.Id)->Max.reset();
            break;
        case RequisitoForm::PassoInteiro:
            produto(q.Id)->SolInt = false;
            break;
        case RequisitoForm::Incompatibilidade:
            // Removes the pair in either order, along with any duplicates of it.
            std::erase_if(d.Incompativeis, [&q](const std::pair<int, int>& p) {
                return std::minmax(p.first, p.second) == std::minmax(q.Id, q.Id2);
            });
            break;
        }
    }
    return d;
}

ConflitoForm ConflitoRequisitos::Procurar(const DadosFormulacao& dados, double limiteSegundos)
{
    const std::vector<RequisitoForm> todos = Requisitos(dados);
    const Relogio::time_point fim =
        Relogio::now() + std::chrono::duration_cast<Relogio::duration>(std::chrono::duration<double>(limiteSegundos));
    const auto restante = [&fim] { return std::chrono::duration<double>(fim - Relogio::now()).count(); };

    ConflitoForm c;
    // Has the set `ativos` no solution? Nothing else is ever kept.
    const auto semSolucao = [&](const std::vector<bool>& ativos) {
        const double s = restante();
        if (s <= 0) {
            c.Minimo = false;
            return false;
        }
        const Viabilidade v = Verificar(SoCom(dados, todos, ativos), s);
        if (v == Viabilidade::SemResposta)
            c.Minimo = false;
        return v == Viabilidade::Inviavel;
    };

    std::vector<bool> ativos(todos.size(), true);
    // Returns empty only when the full set is proven feasible. If the first check timed out or
    // gave no answer, the search continues, and its answer is marked not minimal.
    if (todos.empty() || (!semSolucao(ativos) && c.Minimo))
        return {};  // a solution exists, or the clash is not among the requirements

    // The indexes of the requirements still in the candidate set. Requirements removed from it
    // stay inactive in `ativos`.
    std::vector<std::size_t> conjunto(todos.size());
    for (std::size_t k = 0; k < conjunto.size(); ++k)
        conjunto[k] = k;
    // A member found necessary stays necessary as the set shrinks, so once
    // every member has been tried alone the set is irreducible.
    for (std::size_t bloco = std::max<std::size_t>(1, conjunto.size() / 2);;
         bloco = std::max<std::size_t>(1, bloco / 2)) {
        // For example, with 8 requirements the blocks are 4, 2 and 1. After a block is erased, pos
        // stays put, because the next members shift into its place.
        for (std::size_t pos = 0; pos < conjunto.size() && restante() > 0;) {
            const std::size_t ate = std::min(conjunto.size(), pos + bloco);
            for (std::size_t k = pos; k < ate; ++k)
                ativos[conjunto[k]] = false;
            // Still infeasible without this block, so the block is dropped for good.
            if (semSolucao(ativos)) {
                conjunto.erase(conjunto.begin() + static_cast<std::ptrdiff_t>(pos),
                               conjunto.begin() + static_cast<std::ptrdiff_t>(ate));
            } else {
                for (std::size_t k = pos; k < ate; ++k)
                    ativos[conjunto[k]] = true;
                pos = ate;
            }
        }
        // Members are removed only when proven removable, so the remaining set is still infeasible
        // here; it is just not proven irreducible.
        if (restante() <= 0) {
            c.Minimo = false;
            break;
        }
        if (bloco == 1)
            break;
    }
    for (std::size_t k : conjunto)
        c.Requisitos.push_back(todos[k]);
    return c;
}
