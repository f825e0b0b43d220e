#include "solver/internal/ModelAdapter.h"

#include "solver/CodigoOtimizador.h"
#include "solver/EOtimizador.h"
#include "solver/TRestr.h"
#include "solver/TVarList.h"

#include <cmath>
#include <limits>
#include <map>

namespace {

// CBC/CLP take DBL_MAX for a missing bound.
constexpr double Infinito = std::numeric_limits<double>::max();
// The bridge's convention: a bound at or beyond 1.0E+30 does not exist.
constexpr double LimiteInfinito = 1.0e30;

// Maps the bridge's ±1.0E+30 convention to DBL_MAX: 2e30 becomes +DBL_MAX, -1e30 becomes -DBL_MAX,
// 5 stays 5. NaN fails both tests and comes back unchanged, so callers reject NaN before calling.
double Limite(double valor)
{
    if (valor >= LimiteInfinito)
        return Infinito;
    if (valor <= -LimiteInfinito)
        return -Infinito;
    return valor;
}

// Strips every byte up to space (tabs, newlines, other controls) from both ends; an all-blank name
// becomes empty. Bytes of UTF-8 multibyte characters are above 0x7F and are kept.
std::string Aparado(const std::string& s)
{
    std::size_t a = 0, b = s.size();
    while (a < b && static_cast<unsigned char>(s[a]) <= ' ')
        ++a;
    while (b > a && static_cast<unsigned char>(s[b - 1]) <= ' ')
        --b;
    return s.substr(a, b - a);
}

[[noreturn]] void Recusar(const std::string& detalhe)
{
    throw EOtimizador(CodigoOtimizador::ModeloInvalido, detalhe);
}

// Text for a non-finite value only: "NaN" or an infinity by sign. It is called only after isfinite
// has failed, since a finite value would print as an infinity.
std::string Numero(double v)
{
    return std::isnan(v) ? "NaN" : (v > 0 ? "+infinito" : "-infinito");
}

}  // namespace

ModelData ModelAdapter::Build(const TRestr& restr, const TVarList& vars)
{
    ModelData d;
    d.numRows = restr.Count();
    d.numCols = vars.Count();
    const auto m = static_cast<std::size_t>(d.numRows);
    const auto n = static_cast<std::size_t>(d.numCols);
    d.rowLower.resize(m);
    d.rowUpper.resize(m);
    d.rowNames.resize(m);
    for (int i = 0; i < d.numRows; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const double rhs = restr.RHS(i);
        if (std::isnan(rhs))
            Recusar("A restrição '" + restr.Nome(i) + "' tem lado direito inválido (NaN).");
        const double b = Limite(rhs);
        // Dir -1 means >=, 1 means <=, 0 means =; a one-sided row keeps its other bound infinite.
        switch (restr.Dir(i)) {
        case -1:
            d.rowLower[k] = b;
            d.rowUpper[k] = Infinito;
            break;
        case 1:
            d.rowLower[k] = -Infinito;
            d.rowUpper[k] = b;
            break;
        case 0:
            // An equality at ±1.0E+30 or beyond would fix the row at infinity, which no activity
            // can meet.
            if (std::fabs(b) >= Infinito)
                Recusar("A restrição de igualdade '" + restr.Nome(i) + "' tem lado direito infinito.");
            d.rowLower[k] = d.rowUpper[k] = b;
            break;
        default:
            Recusar("A restrição '" + restr.Nome(i) + "' tem sentido inválido (" + std::to_string(restr.Dir(i))
                    + "); os sentidos válidos são -1 (>=), 0 (=) e 1 (<=).");
        }
        d.rowNames[k] = Aparado(restr.Nome(i));
    }

    d.colLower.resize(n);
    d.colUpper.resize(n);
    d.objective.assign(n, 0.0);
    d.isInteger.assign(n, 0);
    d.colNames.resize(n);
    d.start.reserve(n + 1);
    d.start.push_back(0);
    std::map<int, double> coluna;  // a row given twice on one variable adds up
    for (int j = 0; j < d.numCols; ++j) {
        const auto k = static_cast<std::size_t>(j);
        const TVar& v = *vars.Items(j);
        coluna.clear();
        for (int e = 0; e < v.RestrNum(); ++e) {
            const int linha = v.GetRestrLin(e);
            const double valor = v.GetRestrVal(e);
            if (linha < 1 || linha > d.numRows + 1)
                Recusar("A variável '" + v.Nome() + "' tem coeficiente na linha " + std::to_string(linha)
                        + ", que não existe: o modelo tem as linhas 1 (objetivo) a " + std::to_string(d.numRows + 1)
                        + ".");
            if (!std::isfinite(valor))
                Recusar("A variável '" + v.Nome() + "' tem coeficiente inválido (" + Numero(valor) + ") na linha "
                        + std::to_string(linha) + ".");
            if (linha == 1)
                d.objective[k] = valor;  // a later objective entry replaces an earlier one
            else
                coluna[linha - 2] += valor;
        }
        // std::map iterates in key order, so each column's row indices come out ascending and
        // without duplicates. Entries that sum to exactly 0 (2 and -2 on one row) are dropped.
        for (const auto& [linha, valor] : coluna)
            if (valor != 0) {
                d.index.push_back(linha);
                d.value.push_back(valor);
            }
        // One entry per column after the initial 0, so start ends with numCols+1 entries, the last
        // one being the total count.
        d.start.push_back(static_cast<CoinBigIndex>(d.index.size()));

        // Without Faixa a variable is free on both sides; with it, both bounds go through the same
        // ±1.0E+30 mapping as the rows.
        if (v.Faixa) {
            if (std::isnan(v.Min) || std::isnan(v.Max))
                Recusar("A variável '" + v.Nome() + "' tem limite inválido (NaN).");
            d.colLower[k] = Limite(v.Min);
            d.colUpper[k] = Limite(v.Max);
            // Only a lower bound at +infinity or an upper bound at -infinity is refused here;
            // finite bounds with lower above upper pass through.
            if (d.colLower[k] >= Infinito || d.colUpper[k] <= -Infinito)
                Recusar("A variável '" + v.Nome() + "' tem limite inferior +infinito ou superior -infinito.");
        } else {
            d.colLower[k] = -Infinito;
            d.colUpper[k] = Infinito;
        }
        // Only vtInt marks an integer column; every other VarType is continuous.
        d.isInteger[k] = v.VarType == vtInt ? 1 : 0;
        // Column names come from Nome8ch and row names from Nome, both trimmed the same way.
        d.colNames[k] = Aparado(v.Nome8ch());
    }
    return d;
}
