/*
 * Builds a formulation's stored result as fixed-scale decimals. DaSolucao reads a solved model's
 * "P<id>" and "N<id>" variables and the "SomaP" restriction. Recalculada instead works from the
 * stored quantities and proportions. A Fórmula's model works in percent of the blend, so its
 * quantities are derived per tonne from proportions. An Adubação's works in kilograms, so its
 * proportions are derived from quantities over the total. Each derived value is computed from its
 * source as rounded to its column, read back through Valor.
 */
#include "formulation/ResultadoFormulacao.h"

#include "data/EUserException.h"
#include "data/Formatacao.h"
#include "formulation/DadosFormulacao.h"
#include "formulation/FatoresUnidade.h"
#include "formulation/IndiceModelo.h"
#include "solver/TRestr.h"
#include "solver/TVarList.h"

#include <limits>
#include <stdexcept>
#include <string>

using fb::Decimal;

namespace {

constexpr int EscalaQt = ResultadoFormulacao::EscalaQt;
constexpr int EscalaCusto = ResultadoFormulacao::EscalaCusto;

// A value outside the decimal's range becomes a user error naming the value, instead of the
// out_of_range.
Decimal NaColuna(double v, int escala)
{
    const double x = FloatValido(v);
    try {
        return Decimal::fromDouble(x, escala);
    } catch (const std::out_of_range&) {
        throw EUserException(
            QStringLiteral("O valor %1 do resultado é grande demais para ser gravado.").arg(x, 0, 'g', 15));
    }
}

// Shadow and marginal costs are a by-product of the solve: one that cannot
// be stored is stored as 0 rather than losing the solution.
Decimal NaColunaOuZero(double v, int escala)
{
    try {
        return Decimal::fromDouble(FloatValido(v), escala);
    } catch (const std::out_of_range&) {
        return Decimal(0, escala);
    }
}

// The stored value as a double, by exact integer arithmetic: the nearest
// double to the decimal, whatever the C library's numeric locale.
double Valor(const Decimal& d)
{
    // Divides the unscaled integer by 10 to the scale: unscaled 1234567 at scale 6 gives 1.234567.
    double divisor = 1;
    for (int i = 0; i < d.scale(); ++i)
        divisor *= 10;
    return static_cast<double>(d.unscaled()) / divisor;
}

double ValorDe(const TVar* v)
{
    return v ? v->Res : 0.0;
}

double Teor(const DadosFormulacao& dados, int prodId, int nutrId)
{
    const auto it = dados.Teores.find({prodId, nutrId});
    return it == dados.Teores.end() ? 0.0 : it->second;
}

// total + a × b, all with 4 decimals, rounded back to 4 decimals (half away
// from zero) as a fixed-point sum is, exactly.
Decimal SomarProduto(const Decimal& total, const Decimal& a, const Decimal& b)
{
    // A product of two scale-4 numbers has scale 8, so total is lifted by 10000 before adding, and
    // the sum is divided back. For total 0, a 1.5 (15000) and b 5.2 (52000), soma is 780000000 and
    // q is 78000, that is 7.8000.
    constexpr __int128 Escala = 10000;
    const __int128 soma =
        static_cast<__int128>(total.rescaled(EscalaCusto).unscaled()) * Escala
        + static_cast<__int128>(a.rescaled(EscalaCusto).unscaled()) * b.rescaled(EscalaCusto).unscaled();
    __int128 q = soma / Escala;
    const __int128 resto = soma % Escala;
    // A remainder of at least half of 10000 moves q one step away from zero, in the sign of the
    // sum.
    if ((resto < 0 ? -resto : resto) * 2 >= Escala)
        q += soma < 0 ? -1 : 1;
    // The 128-bit sum can exceed the 64-bit unscaled range, which raises here rather than
    // wrapping.
    if (q > std::numeric_limits<std::int64_t>::max() || q < std::numeric_limits<std::int64_t>::min())
        throw EUserException(QStringLiteral("O custo total da solução é grande demais para ser gravado."));
    return Decimal(static_cast<std::int64_t>(q), EscalaCusto);
}

}  // namespace

ResultadoFormulacao ResultadoFormulacao::DaSolucao(const DadosFormulacao& dados, const TRestr& restr,
                                                   const TVarList& vars, double objPrimal)
{
    ChecarTipoForm(dados.Form.Tipo);
    const bool form = dados.Form.Tipo == tfForm;
    IndiceModelo indice(vars, restr);
    ResultadoFormulacao r;

    // The objective of a Fórmula is the cost of 100 kg; the column holds a tonne.
    r.Custo = NaColuna(form ? objPrimal * 10 : objPrimal, EscalaCusto);
    // A model without SomaP gives a total of 0, which makes each Adubação proportion below 0
    // instead of a division by zero.
    const int soma = restr.IndexOf("SomaP");
    r.Qt = NaColuna(soma < 0 ? 0.0 : restr.Res(soma), EscalaQt);
    const double formQt = Valor(r.Qt);

    r.Produtos.reserve(dados.Produtos.size());
    for (const MateriaPrimaForm& mp : dados.Produtos) {
        const TVar* v = indice.Var("P" + std::to_string(mp.ProdId));
        ResultadoProduto p;
        p.ProdId = mp.ProdId;
        if (form) {
            p.Prop = NaColuna(ValorDe(v), EscalaQt);
            // For example, a proportion of 12.5 % gives 125 kg per tonne.
            p.Qt = NaColuna(Valor(p.Prop) / 100 * 1000, EscalaQt);  // kg per tonne of blend
        } else {
            p.Qt = NaColuna(ValorDe(v), EscalaQt);
            p.Prop = NaColuna(formQt > 0 ? Valor(p.Qt) / formQt * 100 : 0.0, EscalaQt);
        }
        // Kilograms over 1000 times the cost per tonne: 125 kg at 800 costs 100.
        p.CustoTotal = NaColuna(Valor(p.Qt) / 1000 * mp.Custo, EscalaCusto);
        // With no model variable, shadow and marginal costs stay empty, so the stored ones are
        // kept.
        if (v) {
            // AllowDec and AllowInc are per kg in reais.
            p.CustoSombra = NaColunaOuZero(v->TemSombra() ? 1000 * v->AllowDec : 0.0, EscalaCusto);
            p.CustoMarg = NaColunaOuZero(v->TemMarginal() ? 1000 * v->AllowInc : 0.0, EscalaCusto);
        }
        r.Produtos.push_back(p);
    }

    r.Nutrientes.reserve(dados.Nutrientes.size());
    for (const NutrienteForm& n : dados.Nutrientes) {
        const TVar* v = indice.Var("N" + std::to_string(n.NutrId));
        const double f = FatorTeor(n.Unid);
        const double g = FatorMassa(n.UnidAdub);
        ResultadoNutriente q;
        q.NutrId = n.NutrId;
        if (form) {
            q.Prop = NaColuna(ValorDe(v), EscalaQt);
            // f and g turn the level in the nutrient's unit into mass per tonne; the Adubação
            // branch below applies the inverse over the total quantity.
            q.Qt = NaColuna(Valor(q.Prop) * f / g * 1000, EscalaQt);  // per tonne of blend
        } else {
            q.Qt = NaColuna(ValorDe(v), EscalaQt);
            q.Prop = NaColuna(formQt > 0 ? (Valor(q.Qt) * g / formQt) / f : 0.0, EscalaQt);
        }
        r.Nutrientes.push_back(q);
    }
    return r;
}

ResultadoFormulacao ResultadoFormulacao::Recalculada(const DadosFormulacao& dados)
{
    ChecarTipoForm(dados.Form.Tipo);
    const bool form = dados.Form.Tipo == tfForm;
    ResultadoFormulacao r;

    // Costs in dollars are weighted by the rounded rate and the rest by um, 1.0000 at scale 4, so
    // the sum is in reais.
    const Decimal cotacao = NaColuna(dados.Form.CotDolar, EscalaCusto);
    const Decimal um(10000, EscalaCusto);
    Decimal custo(0, EscalaCusto);
    double qtTotal = 0;
    r.Produtos.reserve(dados.Produtos.size());
    for (const MateriaPrimaForm& mp : dados.Produtos) {
        ResultadoProduto p;
        p.ProdId = mp.ProdId;
        p.Qt = NaColuna(mp.Qt, EscalaQt);
        p.Prop = NaColuna(mp.Prop, EscalaQt);
        p.CustoTotal = NaColuna(mp.Custo * mp.Qt / 1000, EscalaCusto);
        p.CustoSombra = Decimal(0, EscalaCusto);
        p.CustoMarg = Decimal(0, EscalaCusto);
        custo = SomarProduto(custo, p.CustoTotal, mp.Moeda == 1 ? cotacao : um);
        qtTotal += mp.Qt;
        r.Produtos.push_back(p);
    }
    // A Fórmula's total is fixed at 100 (percent); an Adubação's is the sum of the stored
    // kilograms.
    r.Qt = NaColuna(form ? 100.0 : qtTotal, EscalaQt);
    r.Custo = custo;
    const double formQt = Valor(r.Qt);

    r.Nutrientes.reserve(dados.Nutrientes.size());
    for (const NutrienteForm& n : dados.Nutrientes) {
        const double f = FatorTeor(n.Unid);
        const double g = FatorMassa(n.UnidAdub);
        double a = 0;
        for (const MateriaPrimaForm& mp : dados.Produtos) {
            const double t = Teor(dados, mp.ProdId, n.NutrId);
            // A Fórmula's level is proportion-weighted: 40 % of a raw material with content 10
            // adds 4. An Adubação's is quantity times content through the unit factors.
            a += form ? mp.Prop * t / 100 : mp.Qt * t * f / g;
        }
        ResultadoNutriente q;
        q.NutrId = n.NutrId;
        if (form) {
            q.Prop = NaColuna(a, EscalaQt);
            q.Qt = NaColuna(a * f / g * 1000, EscalaQt);
        } else {
            q.Qt = NaColuna(a, EscalaQt);
            q.Prop = NaColuna(formQt > 0 ? (a * g / formQt) / f : 0.0, EscalaQt);
        }
        r.Nutrientes.push_back(q);
    }
    return r;
}
