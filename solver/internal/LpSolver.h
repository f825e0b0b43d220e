#pragma once

#include "solver/internal/ModelData.h"

#include <vector>

// Solves the continuous problem of a model with CLP's dual simplex, quietly.
class LpSolver {
public:
    enum class Status { Optimal, Infeasible, Unbounded, TimeLimit, Unfinished };

    struct Result {
        Status status = Status::Unfinished;
        double objective = 0;
        double dualObjective = 0;
        std::vector<double> x, reducedCost, rowActivity, rowDual;
    };

    static Result Solve(const ModelData& modelo, double limiteSegundos);
    // The dual objective: row duals and reduced costs priced at the bounds
    // they belong to (the activity where that bound does not exist).
    static double DualObjective(const ModelData& modelo, const Result& r);
};
