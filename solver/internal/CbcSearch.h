#pragma once

#include "solver/internal/ModelData.h"

#include <chrono>
#include <vector>

// One branch and bound of CBC on a model, quiet, within a deadline, under an
// optional cost cutoff.
class CbcSearch {
public:
    using Clock = std::chrono::steady_clock;

    enum class Status { Optimal, Infeasible, Unbounded, TimeLimit, Failed };

    struct Result {
        Status status = Status::Failed;
        double objective = 0;
        std::vector<double> x;
    };

    // Seconds left until the deadline (a huge number for none).
    static double SecondsLeft(Clock::time_point prazo);

    // corte: solutions costing this much or more are not searched
    // (DBL_MAX: no cutoff).
    static Result Run(const ModelData& modelo, Clock::time_point prazo, double toleranciaInteira, double corte);
};
