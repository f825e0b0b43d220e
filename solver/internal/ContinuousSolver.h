#pragma once

#include "solver/internal/ModelData.h"
#include "solver/internal/SolveOutcome.h"

// Solves a model without integer variables with CLP. The answer counts as
// optimal only when CLP proves it and its solution meets every row and bound
// of the model.
class ContinuousSolver {
public:
    static SolveOutcome Solve(const ModelData& modelo, double limiteSegundos);
};
