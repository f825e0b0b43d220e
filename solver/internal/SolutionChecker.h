#pragma once

#include "solver/internal/ModelData.h"

#include <string>
#include <vector>

// Checks a point against every row, bound and integer mark of the original
// model, with the row activities recomputed here rather than taken from the
// solver. The last line of defence against a solution that only looks
// feasible inside the solver's tolerances.
class SolutionChecker {
public:
    // True when x satisfies everything; otherwise `falha` names what it breaks.
    static bool Check(const ModelData& modelo, const std::vector<double>& x, std::string& falha);
};
