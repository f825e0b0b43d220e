#pragma once

#include "solver/internal/ModelData.h"
#include "solver/internal/SolveOutcome.h"

// Solves a model with integer variables. CBC searches a copy whose big-M
// coefficients are shrunk to what the rows and a cost ceiling allow (raised
// step by step above the continuous relaxation until a solution turns up);
// then the integers are fixed at their rounded values and CLP re-solves the
// original continuous problem, which gives the reported values, row
// activities and duals. The answer counts as optimal only when that problem
// is optimal, costs no more than CBC said, and its solution meets every row,
// bound and integer mark of the original model.
class MipSolver {
public:
    static SolveOutcome Solve(const ModelData& modelo, double limiteSegundos);
};
