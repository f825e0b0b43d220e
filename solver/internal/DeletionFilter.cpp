/*
 * Shrinks an infeasible continuous model by relaxing one row or column bound at a time in a single
 * ClpSimplex that keeps every change, testing infeasibility with a zero objective; a relaxation
 * that keeps the model infeasible is kept, any other is undone, and SubProblema then copies what
 * is left into a new ModelData.
 */
#include "solver/internal/DeletionFilter.h"

#include "solver/internal/SmallFactorization.h"

#include <ClpSimplex.hpp>

#include <limits>

namespace {

constexpr double Infinito = std::numeric_limits<double>::max();

bool ProvadoInviavel(ClpSimplex& s)
{
    // Dual simplex first; primal runs only when dual proves neither infeasibility nor optimality,
    // and only a proven infeasibility counts, so an unfinished solve keeps the row or bound.
    s.dual();
    if (!s.isProvenPrimalInfeasible() && !s.isProvenOptimal())
        s.primal(1);
    return s.isProvenPrimalInfeasible();
}

// Rows with no bound left and columns neither in a kept row nor bounded go.
ModelData SubProblema(const ModelData& d, const std::vector<char>& linha, const std::vector<double>& lo,
                      const std::vector<double>& up)
{
    const auto m = static_cast<std::size_t>(d.numRows);
    const auto n = static_cast<std::size_t>(d.numCols);
    // Old row to new row, -1 for a dropped row.
    std::vector<int> novaLinha(m, -1);
    ModelData s;
    for (std::size_t i = 0; i < m; ++i)
        if (linha[i]) {
            novaLinha[i] = s.numRows++;
            s.rowLower.push_back(d.rowLower[i]);
            s.rowUpper.push_back(d.rowUpper[i]);
            s.rowNames.push_back(d.rowNames[i]);
        }
    s.start.push_back(0);
    for (std::size_t j = 0; j < n; ++j) {
        // A column stays when it keeps a finite bound or has an entry in a kept row; its entries
        // in dropped rows are left out.
        bool usada = lo[j] > -Infinito || up[j] < Infinito;
        for (auto k = static_cast<std::size_t>(d.start[j]); k < static_cast<std::size_t>(d.start[j + 1]); ++k)
            if (novaLinha[static_cast<std::size_t>(d.index[k])] >= 0)
                usada = true;
        if (!usada)
            continue;
        for (auto k = static_cast<std::size_t>(d.start[j]); k < static_cast<std::size_t>(d.start[j + 1]); ++k) {
            const int i = novaLinha[static_cast<std::size_t>(d.index[k])];
            if (i >= 0) {
                s.index.push_back(i);
                s.value.push_back(d.value[k]);
            }
        }
        s.start.push_back(static_cast<CoinBigIndex>(s.index.size()));
        s.colLower.push_back(lo[j]);
        s.colUpper.push_back(up[j]);
        s.objective.push_back(d.objective[j]);
        // Every sub-problem column is continuous.
        s.isInteger.push_back(0);
        s.colNames.push_back(d.colNames[j]);
        ++s.numCols;
    }
    return s;
}

}  // namespace

std::optional<ModelData> DeletionFilter::Find(const ModelData& d)
{
    const auto m = static_cast<std::size_t>(d.numRows);
    const auto n = static_cast<std::size_t>(d.numCols);
    std::vector<char> linha(m, 1);
    std::vector<double> lo = d.colLower, up = d.colUpper;

    if (n == 0) {
        // Every row's activity is 0: any row that excludes 0 is infeasible alone.
        for (std::size_t i = 0; i < m; ++i)
            if (d.rowLower[i] > 0 || d.rowUpper[i] < 0) {
                // The first such row is returned alone.
                std::vector<char> so(m, 0);
                so[i] = 1;
                return SubProblema(d, so, lo, up);
            }
        return std::nullopt;
    }

    // Feasibility only: a zero objective cannot turn unbounded as bounds go.
    const std::vector<double> zero(n, 0.0);
    ClpSimplex s;
    s.setLogLevel(0);
    s.loadProblem(d.numCols, d.numRows, d.start.data(), d.index.data(), d.value.data(), lo.data(), up.data(),
                  zero.data(), d.rowLower.data(), d.rowUpper.data());
    UseSmallFactorization(s);
    if (!ProvadoInviavel(s))
        return std::nullopt;

    // Example: with rows x >= 2, x <= 1 and y >= 0, relaxing either of the first two makes the
    // model feasible, so both come back; relaxing y >= 0 leaves it infeasible, so that row is
    // dropped.
    for (std::size_t i = 0; i < m; ++i) {
        const int k = static_cast<int>(i);
        s.setRowBounds(k, -Infinito, Infinito);
        if (ProvadoInviavel(s))
            linha[i] = 0;
        else
            s.setRowBounds(k, d.rowLower[i], d.rowUpper[i]);
    }
    // Bounds are tried after all rows and with every earlier drop still in place, so which
    // sub-problem is found depends on this order.
    for (std::size_t j = 0; j < n; ++j) {
        const int k = static_cast<int>(j);
        if (lo[j] > -Infinito) {
            s.setColumnLower(k, -Infinito);
            if (ProvadoInviavel(s))
                lo[j] = -Infinito;
            else
                s.setColumnLower(k, lo[j]);
        }
        if (up[j] < Infinito) {
            s.setColumnUpper(k, Infinito);
            if (ProvadoInviavel(s))
                up[j] = Infinito;
            else
                s.setColumnUpper(k, up[j]);
        }
    }
    // What is left must still be proven infeasible, or there is nothing to report.
    if (!ProvadoInviavel(s))
        return std::nullopt;
    return SubProblema(d, linha, lo, up);
}
