#pragma once

#include "formulation/DadosFormulacao.h"

#include <random>

// Makes fertiliser-like formulations from a seed. Each one is built around a
// blend that meets all its rules (limits, optional use, steps, incompatible
// groups), so it is feasible unless asked for an impossible requirement.
// Every third raw material is priced in dollars.
class GeradorFormulacao {
public:
    struct Parametros {
        TTipForm tipo = tfForm;
        int materias = 8;
        int nutrientes = 4;
        int opcionais = 2;
        int solInt = 1;
        int grupos = 3;
        int incompativeis = 2;
        bool inviavel = false;  // one nutrient asks for more than any raw material holds
        double escalaAdub = 1;  // tfAdub: scales every quantity (1e-4: a few grams)
        double escalaCusto = 1;  // scales every cost (the unit of money)
    };

    explicit GeradorFormulacao(unsigned semente) : FAleatorio(semente) {}

    DadosFormulacao Gerar(const Parametros& p);

    // The fixed reference formulation of the benchmarks: 40 raw materials,
    // 12 nutrients, 5 optional raw materials, 3 integer steps, 6 groups with
    // incompatibilities. semInteiros drops every integer rule (a pure LP).
    static DadosFormulacao Referencia(bool semInteiros);

private:
    double Uniforme(double a, double b) { return std::uniform_real_distribution<double>(a, b)(FAleatorio); }
    int Inteiro(int a, int b) { return std::uniform_int_distribution<int>(a, b)(FAleatorio); }
    bool Sorte(double p) { return Uniforme(0, 1) < p; }

    std::mt19937 FAleatorio;
};
