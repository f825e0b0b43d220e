#pragma once

// Sale price of a raw material in a formulation: its cost per tonne in reais
// plus the formulation's increment, grossed up by the margin.
class PrecoMateriaPrima {
public:
    // custo per tonne in its currency (moeda 1: dollars at the formulation's
    // rate cotForm); acrescimo in its currency (moedaAcrescimo 1: dollars at
    // the configured rate cotConfig); margem in percent.
    // Raises EUserException for a margin of 100 or more, which leaves no
    // price (a zero or negative divisor).
    // Raises EUserException for a margin of 100 or more.
    static void ConferirMargem(double margem);
    static double Preco(double custo, int moeda, double cotForm, double acrescimo, int moedaAcrescimo, double cotConfig,
                        double margem);
};
