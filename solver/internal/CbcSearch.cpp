/*
 * Loads a ModelData into CLP through OSI, marks its integer columns, and runs one silent CBC
 * branch and bound whose time budget is whatever remains before the deadline; the outcome is
 * folded into one Status, and only Optimal carries an objective and a solution.
 */
#include "solver/internal/CbcSearch.h"

#include "solver/internal/SmallFactorization.h"

#include <CbcModel.hpp>
#include <OsiClpSolverInterface.hpp>

#include <limits>

double CbcSearch::SecondsLeft(Clock::time_point prazo)
{
    // time_point::max() means no deadline; subtracting now() from it would overflow, so a huge
    // budget is returned instead.
    if (prazo == Clock::time_point::max())
        return 1.0e100;
    return std::chrono::duration<double>(prazo - Clock::now()).count();
}

CbcSearch::Result CbcSearch::Run(const ModelData& t, Clock::time_point prazo, double tolerancia, double corte)
{
    Result b;
    const double segundos = SecondsLeft(prazo);
    // A deadline already passed returns TimeLimit without building anything.
    if (segundos <= 0) {
        b.status = Status::TimeLimit;
        return b;
    }
    OsiClpSolverInterface osi;
    osi.messageHandler()->setLogLevel(0);
    osi.getModelPtr()->setLogLevel(0);
    osi.loadProblem(t.numCols, t.numRows, t.start.data(), t.index.data(), t.value.data(), t.colLower.data(),
                    t.colUpper.data(), t.objective.data(), t.rowLower.data(), t.rowUpper.data());
    for (int j = 0; j < t.numCols; ++j)
        if (t.isInteger[static_cast<std::size_t>(j)])
            osi.setInteger(j);
    UseSmallFactorization(*osi.getModelPtr());
    // Presolve costs more than it saves on a model of a few dozen rows.
    osi.setHintParam(OsiDoPresolveInInitial, false, OsiHintTry);
    osi.setHintParam(OsiDoPresolveInResolve, false, OsiHintTry);

    CbcModel cbc(osi);
    cbc.setLogLevel(0);
    cbc.messageHandler()->setLogLevel(0);
    cbc.solver()->messageHandler()->setLogLevel(0);
    cbc.setUseElapsedTime(true);
    cbc.setMaximumSeconds(segundos);
    cbc.setIntegerTolerance(tolerancia);
    // Costs are not whole numbers: no cutoff steps, no gap beyond rounding.
    cbc.setCutoffIncrement(1.0e-9);
    cbc.setAllowableGap(1.0e-9);
    cbc.setAllowableFractionGap(1.0e-12);
    // Trusting pseudo-costs from the first branch saves a quarter of the time
    // on formulation-sized models (fewer strong-branching solves).
    cbc.setNumberBeforeTrust(0);
    if (corte < std::numeric_limits<double>::max())
        cbc.setCutoff(corte);
    cbc.branchAndBound();

    // The time check comes first, so a search stopped by the clock reports TimeLimit even if it
    // holds an incumbent; a finished search with no solution is Infeasible, which includes a
    // cutoff that excludes every solution.
    if (cbc.isSecondsLimitReached())
        b.status = Status::TimeLimit;
    else if (cbc.status() == 0 && cbc.isProvenOptimal() && cbc.bestSolution()) {
        b.status = Status::Optimal;
        b.objective = cbc.getObjValue();
        // Only the first numCols values are copied, one per model column.
        b.x.assign(cbc.bestSolution(), cbc.bestSolution() + t.numCols);
    } else if (cbc.secondaryStatus() == 7)
        b.status = Status::Unbounded;
    else if (cbc.status() == 0 && (cbc.isProvenInfeasible() || !cbc.bestSolution()))
        b.status = Status::Infeasible;
    else
        b.status = Status::Failed;
    return b;
}
