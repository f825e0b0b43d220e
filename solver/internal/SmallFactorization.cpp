/*
 * Switches a loaded ClpSimplex with at most 300 rows to another factorization; larger models keep
 * theirs.
 */
#include "solver/internal/SmallFactorization.h"

#include <ClpFactorization.hpp>
#include <ClpSimplex.hpp>

namespace {

constexpr int LinhasMaximas = 300;

}  // namespace

void UseSmallFactorization(ClpSimplex& modelo)
{
    if (modelo.numberRows() <= LinhasMaximas)
        modelo.factorization()->forceOtherFactorization(2);
}
