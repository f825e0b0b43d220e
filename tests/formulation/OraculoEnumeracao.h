#pragma once

#include "formulation/DadosFormulacao.h"

// The cheapest blend of a formulation found from its data alone, without the
// program's model and without CBC: every choice of optional raw materials in
// or out and of groups allowed (no two incompatible ones) is fixed exactly,
// and the remaining blend solved with CLP, whole-number steps by a plain
// depth-first branch and bound. Slow, but no big-M row can be satisfied by a
// fraction of a switch.
class OraculoEnumeracao {
public:
    struct Resposta {
        bool viavel = false;
        double objetivo = 0;  // reais
    };

    static Resposta Resolver(const DadosFormulacao& f);

    // Content of a nutrient in a raw material, in the nutrient's unit; 0 when none.
    static double Teor(const DadosFormulacao& f, int prodId, int nutrId);
    // What one unit of the raw material (a percent of the blend, or a kg of
    // the fertilisation) adds to the nutrient's level as it is required.
    static double Contribuicao(const DadosFormulacao& f, int prodId, const NutrienteForm& n);
};
