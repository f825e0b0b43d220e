#pragma once

#include "solver/internal/ModelData.h"

// Shrinks the big-M coefficient of a 0/1 variable in an inequality to what
// the other variables of the row can really reach, found from the bounds the
// rows imply. The integer solutions stay the same; what goes is the room for
// a binary a hair above 0 to switch a whole group on (a 1.0E+8 coefficient
// beside proportions of at most 100). Only the copy handed to the branch and
// bound is changed.
//
// With a cost cutoff the objective joins the rows as "cost <= cutoff": the
// bounds then hold for every solution at least that good, which is all a
// search below that cost needs (DBL_MAX: no cutoff).
class BigMTightener {
public:
    static ModelData Tighten(const ModelData& modelo, double corteCusto);
};
