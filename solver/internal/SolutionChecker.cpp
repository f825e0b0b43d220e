/*
 * Checks a candidate point against the original ModelData without trusting the solver. Check first
 * tests each column for a finite value, its bounds and its integer mark. It then rebuilds every
 * row activity from the column-form matrix in long double. Each activity is compared with the
 * row's bounds under a tolerance scaled to the row's largest term or bound. The first violation
 * found is written to falha and ends the check.
 */
#include "solver/internal/SolutionChecker.h"

#include "solver/internal/NumberText.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double Infinito = std::numeric_limits<double>::max();
// A bound tolerance is 1e-7 plus 1e-9 of the bound. Example: a bound of 1000 allows 1e-7 + 1e-6.
constexpr double TolLimite = 1.0e-7;
constexpr double TolRelativa = 1.0e-9;
constexpr double TolLinha = 1.0e-6;
constexpr double TolInteiro = 1.0e-9;

}  // namespace

bool SolutionChecker::Check(const ModelData& d, const std::vector<double>& x, std::string& falha)
{
    const auto m = static_cast<std::size_t>(d.numRows);
    const auto n = static_cast<std::size_t>(d.numCols);
    if (x.size() != n) {
        falha = "solução sem valores para todas as variáveis";
        return false;
    }
    for (std::size_t j = 0; j < n; ++j) {
        const double v = x[j];
        if (!std::isfinite(v)) {
            falha = "variável " + d.colNames[j] + " sem valor finito";
            return false;
        }
        if ((d.colLower[j] > -Infinito && v < d.colLower[j] - TolLimite - TolRelativa * std::fabs(d.colLower[j]))
            || (d.colUpper[j] < Infinito && v > d.colUpper[j] + TolLimite + TolRelativa * std::fabs(d.colUpper[j]))) {
            falha = "variável " + d.colNames[j] + " = " + NumberText(v) + " fora dos limites";
            return false;
        }
        // The integer tolerance grows with magnitude: 1e-9 for |v| up to 1, and 1e-6 at v = 1000.
        if (d.isInteger[j] && std::fabs(v - std::round(v)) > TolInteiro * std::max(1.0, std::fabs(v))) {
            falha = "variável inteira " + d.colNames[j] + " = " + NumberText(v) + " fracionária";
            return false;
        }
    }

    // Summing in long double limits cancellation when large terms offset each other.
    std::vector<long double> atividade(m, 0.0L);
    // escala starts at 1, so a row of tiny terms still gets at least a 1e-6 absolute tolerance.
    std::vector<double> escala(m, 1.0);
    for (std::size_t j = 0; j < n; ++j)
        for (auto k = static_cast<std::size_t>(d.start[j]); k < static_cast<std::size_t>(d.start[j + 1]); ++k) {
            const auto i = static_cast<std::size_t>(d.index[k]);
            const double termo = d.value[k] * x[j];
            atividade[i] += termo;
            escala[i] = std::max(escala[i], std::fabs(termo));
        }
    for (std::size_t i = 0; i < m; ++i) {
        const double a = static_cast<double>(atividade[i]);
        double s = escala[i];
        if (d.rowLower[i] > -Infinito)
            s = std::max(s, std::fabs(d.rowLower[i]));
        if (d.rowUpper[i] < Infinito)
            s = std::max(s, std::fabs(d.rowUpper[i]));
        // Example: terms 500 and -499.9 against an upper bound of 0.2 give s = 500 and tol = 5e-4.
        const double tol = TolLinha * s;
        if ((d.rowLower[i] > -Infinito && a < d.rowLower[i] - tol)
            || (d.rowUpper[i] < Infinito && a > d.rowUpper[i] + tol)) {
            falha = "restrição " + d.rowNames[i] + " com atividade " + NumberText(a) + " fora dos limites";
            return false;
        }
    }
    return true;
}
