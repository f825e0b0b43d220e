/*
 * Multiplies the costs by a power of two chosen from the largest one, and divides the objective,
 * reduced costs and row duals back.
 */
#include "solver/internal/CostScale.h"

#include <cmath>

CostScale::CostScale(const ModelData& modelo)
{
    double maior = 0;
    for (double c : modelo.objective)
        maior = std::max(maior, std::fabs(c));
    // Zero or non-finite costs keep the exponent at 0.
    if (maior > 0 && std::isfinite(maior)) {
        int e = 0;
        // Example: a largest cost of 3 is 0.75 * 2^2, so e is 2, FExpoente is -2 and the largest
        // scaled cost is 0.75.
        std::frexp(maior, &e);  // maior = f * 2^e, 0.5 <= f < 1
        FExpoente = -e;
    }
}

ModelData CostScale::Apply(const ModelData& modelo) const
{
    ModelData d = modelo;
    for (double& c : d.objective)
        c = std::ldexp(c, FExpoente);
    return d;
}

void CostScale::Undo(SolveOutcome& r) const
{
    auto voltar = [this](double& v) { v = std::ldexp(v, -FExpoente); };
    voltar(r.objPrimal);
    voltar(r.objDual);
    for (double& v : r.reducedCost)
        voltar(v);
    for (double& v : r.rowDual)
        voltar(v);
}
