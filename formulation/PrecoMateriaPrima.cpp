/*
 * Turns a raw material's cost into its sale price by one rule. Cost and increment are each
 * converted at their own rate when in dollars, then summed and divided by one minus the margin
 * fraction. The optional and QVariant overloads turn an empty cost into an empty price.
 */
#include "formulation/PrecoMateriaPrima.h"

#include "data/EUserException.h"
#include "data/Formatacao.h"

double PrecoMateriaPrima::Preco(double custo, int moeda, const AjustePreco& ajuste)
{
    ConferirMargem(ajuste.Margem);
    // For example, margin 20 gives a divisor of 0.8, so a cost of 100 plus an increment of 10,
    // both in reais, gives a price of 137.5.
    const double divisor = 1 - ajuste.Margem * 0.01;
    const double c = moeda == 1 ? custo * ajuste.CotCusto : custo;
    const double a = ajuste.MoedaAcrescimo == 1 ? ajuste.Acrescimo * ajuste.CotAcrescimo : ajuste.Acrescimo;
    return (c + a) / divisor;
}

std::optional<double> PrecoMateriaPrima::Preco(std::optional<double> custo, int moeda, const AjustePreco& ajuste)
{
    if (!custo)
        return std::nullopt;
    return Preco(*custo, moeda, ajuste);
}

QVariant PrecoMateriaPrima::Preco(const QVariant& custo, const QVariant& moeda, const AjustePreco& ajuste)
{
    const std::optional<double> preco = Preco(VarToFloatOpcional(custo), moeda.toInt(), ajuste);
    return preco ? QVariant(*preco) : QVariant();
}

void PrecoMateriaPrima::ConferirMargem(double margem)
{
    if (1 - margem * 0.01 <= 0)
        throw EUserException(QStringLiteral(
            "A margem deve ser inferior a 100%. Com margem de 100% ou mais não é possível calcular o preço."));
}
