#pragma once

#include "solver/internal/ModelData.h"
#include "solver/internal/SolveOutcome.h"

// Solves a model with integer variables: CBC's branch and bound on a copy
// with tightened big-M coefficients, then the integers are fixed at their
// rounded values and CLP re-solves the original continuous problem, which
// gives the reported values, row activities and duals. The answer counts as
// optimal only when that problem is optimal, costs no more than CBC said, and
// its solution meets every row and bound of the original model.
class MipSolver {
public:
  static SolveOutcome Solve(const ModelData &modelo, double limiteSegundos);
};
