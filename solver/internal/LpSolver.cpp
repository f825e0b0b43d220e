/*
 * Solves a continuous model with CLP and packs the outcome into LpSolver::Result. Solve loads the
 * column-form arrays of ModelData directly into a ClpSimplex and runs the dual simplex. When the
 * dual run did not end cleanly it continues with a primal pass. CLP's flags are then mapped to a
 * Status, and the primal and dual vectors are copied out. DualObjective prices those copied duals
 * against the model's bounds through Preco, so it can only run once the four vectors are filled.
 */
#include "solver/internal/LpSolver.h"

#include "solver/internal/SmallFactorization.h"

#include <ClpSimplex.hpp>

#include <cmath>
#include <limits>

namespace {

// DBL_MAX marks a missing bound here as in ModelData, so a bound equal to it counts as absent when
// pricing.
constexpr double Infinito = std::numeric_limits<double>::max();

// Prices one dual at the bound it belongs to: a positive dual at the lower bound, a negative one
// at the upper, the activity when that bound is missing. Example: dual 2 with lower 3 gives 6;
// dual -1 with no upper bound and activity 4 gives -4.
double Preco(double dual, double lo, double up, double valor)
{
    if (dual > 0)
        return dual * (lo > -Infinito ? lo : valor);
    if (dual < 0)
        return dual * (up < Infinito ? up : valor);
    return 0;
}

}  // namespace

LpSolver::Result LpSolver::Solve(const ModelData& d, double limiteSegundos)
{
    Result r;
    const auto m = static_cast<std::size_t>(d.numRows);
    const auto n = static_cast<std::size_t>(d.numCols);
    if (n == 0) {
        // Nothing to choose: every row's activity is 0. CLP refuses empty problems.
        r.rowActivity.assign(m, 0.0);
        r.rowDual.assign(m, 0.0);
        r.status = Status::Optimal;
        // With no columns every activity is 0, so a row is infeasible only when its range excludes
        // 0. Example: a row 1 <= a <= 5 turns the status to Infeasible.
        for (std::size_t i = 0; i < m; ++i)
            if (d.rowLower[i] > 0 || d.rowUpper[i] < 0)
                r.status = Status::Infeasible;
        return r;
    }

    ClpSimplex s;
    s.setLogLevel(0);
    // The arrays are taken as they stand: start needs numCols+1 entries, and index and value need
    // start[numCols] entries each.
    s.loadProblem(d.numCols, d.numRows, d.start.data(), d.index.data(), d.value.data(), d.colLower.data(),
                  d.colUpper.data(), d.objective.data(), d.rowLower.data(), d.rowUpper.data());
    // Placed after loadProblem because it reads the row count of the loaded model.
    UseSmallFactorization(s);
    // An infinite limit becomes -1, which CLP takes as no time limit.
    s.setMaximumSeconds(std::isinf(limiteSegundos) ? -1.0 : limiteSegundos);
    s.dual();
    // An "optimal" scaled problem with unscaled infeasibilities, or a dual run
    // that gave up: let the primal simplex finish from where it stopped.
    if (!s.isProvenPrimalInfeasible() && !s.isProvenDualInfeasible()
        && (!s.isProvenOptimal() || s.secondaryStatus() != 0) && !s.hitMaximumIterations())
        s.primal(1);

    // The proven states are tested first, so TimeLimit is reported only when nothing was proven.
    if (s.isProvenOptimal())
        r.status = Status::Optimal;
    else if (s.isProvenPrimalInfeasible())
        r.status = Status::Infeasible;
    else if (s.isProvenDualInfeasible())
        r.status = Status::Unbounded;
    else if (s.status() == 3 && s.secondaryStatus() == 9)
        r.status = Status::TimeLimit;
    else
        r.status = Status::Unfinished;

    // Copied whatever the status, so a caller also gets the last point CLP reached on an
    // unfinished run.
    r.objective = s.objectiveValue();
    r.x.assign(s.primalColumnSolution(), s.primalColumnSolution() + n);
    r.reducedCost.assign(s.dualColumnSolution(), s.dualColumnSolution() + n);
    r.rowActivity.assign(s.primalRowSolution(), s.primalRowSolution() + m);
    r.rowDual.assign(s.dualRowSolution(), s.dualRowSolution() + m);
    // Must follow the four assignments above, since it reads them from r.
    r.dualObjective = DualObjective(d, r);
    return r;
}

double LpSolver::DualObjective(const ModelData& d, const Result& r)
{
    double z = 0;
    // Rows first, then columns, each through Preco; the sum is the dual objective reported beside
    // the primal one.
    for (std::size_t i = 0; i < static_cast<std::size_t>(d.numRows); ++i)
        z += Preco(r.rowDual[i], d.rowLower[i], d.rowUpper[i], r.rowActivity[i]);
    for (std::size_t j = 0; j < static_cast<std::size_t>(d.numCols); ++j)
        z += Preco(r.reducedCost[j], d.colLower[j], d.colUpper[j], r.x[j]);
    return z;
}
