#pragma once

#include "formulation/DadosFormulacao.h"

#include <optional>

// Builders for the raw materials and nutrients of a formulation under test;
// what they leave out keeps its default.

inline MateriaPrimaForm Mp(int id, std::optional<int> grupo, double custo, int moeda = 0)
{
    MateriaPrimaForm mp;
    mp.ProdId = id;
    mp.GrpProdId = grupo;
    mp.Custo = custo;
    mp.Moeda = moeda;
    return mp;
}

inline NutrienteForm Nutr(int id, bool restr, std::optional<double> min, std::optional<double> max, int unid = 0,
                          int unidAdub = 0)
{
    NutrienteForm n;
    n.NutrId = id;
    n.Restr = restr;
    n.Min = min;
    n.Max = max;
    n.Unid = unid;
    n.UnidAdub = unidAdub;
    return n;
}
