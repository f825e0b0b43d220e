#pragma once

#include "solver/internal/ModelData.h"

#include <optional>

// Finds an irreducible infeasible sub-problem of a continuous model: every
// row and every finite column bound is dropped in turn and stays dropped when
// the rest is still infeasible. What remains is infeasible, and becomes
// feasible when any one of its rows or bounds is dropped.
class DeletionFilter {
public:
    // The sub-problem (the rows kept, the columns they or the kept bounds
    // touch, bounds dropped set to infinity), or nothing when CLP does not
    // prove the model infeasible.
    static std::optional<ModelData> Find(const ModelData& modelo);
};
