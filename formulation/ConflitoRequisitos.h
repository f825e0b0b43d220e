#pragma once

#include "formulation/DadosFormulacao.h"

#include <vector>

// One requirement of a formulation as the user wrote it: what an explanation
// of an infeasible formulation is made of, never an internal row.
struct RequisitoForm {
    enum Tipo {
        NutrienteMin,
        NutrienteMax,
        MateriaPrimaMin,
        MateriaPrimaMax,
        Soma,  // the blend of a Fórmula sums to 100 %
        Incompatibilidade,  // Id and Id2 are the two groups
        PassoInteiro,  // 0,1 % steps (Fórmula) or whole kilograms (Adubação)
    };
    Tipo tipo = Soma;
    int Id = 0;  // nutrient, raw material or first group
    int Id2 = 0;
    double Valor = 0;  // the limit the model uses (the tolerance's maximum included); 100 for Soma

    bool operator==(const RequisitoForm&) const = default;
};

// An irreducible set of conflicting requirements: together they have no
// solution, and without any one of them the rest has.
struct ConflitoForm {
    std::vector<RequisitoForm> Requisitos;  // empty: none found among the requirements
    // False when the time ran out (or the optimiser failed) before every
    // member was proven necessary: the set still has no solution.
    bool Minimo = true;
};

// Explains an infeasible formulation by the requirements that clash. The
// search drops requirements in halving chunks while the rest still has no
// solution, each check a full optimisation of the formulation built the way
// the optimisation builds it, so the answer agrees with the one that said
// "inviável".
class ConflitoRequisitos {
public:
    // The requirements the model of `dados` contains, in a fixed order: the
    // sum, nutrients, raw-material limits, whole-number steps, incompatibilities.
    static std::vector<RequisitoForm> Requisitos(const DadosFormulacao& dados);
    // `dados` with only the requirements of `todos` marked in `ativos`.
    static DadosFormulacao SoCom(const DadosFormulacao& dados, const std::vector<RequisitoForm>& todos,
                                 const std::vector<bool>& ativos);
    // The whole search within `limiteSegundos`. An empty set when the
    // formulation has a solution or its infeasibility lies outside the requirements.
    static ConflitoForm Procurar(const DadosFormulacao& dados, double limiteSegundos);
};
