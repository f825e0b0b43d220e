#pragma once

#include <QVariant>

#include <optional>

// How one level (a client's library, a formulation) turns a raw material's
// cost into its sale price: its increment, its margin and the dollar rates
// that apply to each.
struct AjustePreco {
    double Margem = 0;  // percent of the sale price, not a markup on cost
    double Acrescimo = 0;  // per tonne, in MoedaAcrescimo
    int MoedaAcrescimo = 0;  // 1: dollars
    double CotCusto = 1;  // the rate of a cost in dollars
    double CotAcrescimo = 1;  // the rate of an increment in dollars
};

// The one price rule of the program, for the library, the client and the
// formulation and every run:
//   price = (cost × rate if dollar + increment × rate if dollar) / (1 − margin/100)
class PrecoMateriaPrima {
public:
    // Raises EUserException for a margin of 100 or more, which leaves no
    // price (a zero or negative divisor).
    static void ConferirMargem(double margem);
    // custo per tonne in its currency (moeda 1: dollars). No cost, no price:
    // an empty cost is missing, not free.
    static std::optional<double> Preco(std::optional<double> custo, int moeda, const AjustePreco& ajuste);
    static double Preco(double custo, int moeda, const AjustePreco& ajuste);
    // The same on a stored value: an empty price for an empty cost.
    static QVariant Preco(const QVariant& custo, const QVariant& moeda, const AjustePreco& ajuste);
};
