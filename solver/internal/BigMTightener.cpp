#include "solver/internal/BigMTightener.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

constexpr double Infinito = std::numeric_limits<double>::max();
constexpr int Passagens = 8;
// Bounds beyond this are left alone: products with them lose all precision.
constexpr double Grande = 1.0e15;

struct Entrada {
    int col;
    std::size_t pos;  // position in the column-major arrays
};

// Activity range of one row over the current bounds, counting the
// contributions that are infinite instead of adding them.
struct Faixa {
    double min = 0, max = 0;
    int infMin = 0, infMax = 0;
};

double ContribMin(double a, double lo, double up, bool& inf)
{
    const double b = a > 0 ? lo : up;
    inf = std::fabs(b) >= Infinito;
    return inf ? 0 : a * b;
}

double ContribMax(double a, double lo, double up, bool& inf)
{
    const double b = a > 0 ? up : lo;
    inf = std::fabs(b) >= Infinito;
    return inf ? 0 : a * b;
}

class Aperto {
public:
    Aperto(const ModelData& d, double corteCusto)
        : D(d), Lo(d.colLower), Up(d.colUpper), Valor(d.value), RowLo(d.rowLower), RowUp(d.rowUpper)
    {
        Linhas.resize(static_cast<std::size_t>(d.numRows));
        for (std::size_t j = 0; j < static_cast<std::size_t>(d.numCols); ++j)
            for (auto k = static_cast<std::size_t>(d.start[j]); k < static_cast<std::size_t>(d.start[j + 1]); ++k)
                Linhas[static_cast<std::size_t>(d.index[k])].push_back({static_cast<int>(j), k});
        if (corteCusto < Infinito) {
            // The objective as one more row; its coefficients sit after the matrix.
            std::vector<Entrada> custo;
            for (std::size_t j = 0; j < static_cast<std::size_t>(d.numCols); ++j)
                if (d.objective[j] != 0) {
                    custo.push_back({static_cast<int>(j), Valor.size()});
                    Valor.push_back(d.objective[j]);
                }
            Linhas.push_back(std::move(custo));
            RowLo.push_back(-Infinito);
            RowUp.push_back(corteCusto);
        }
    }

    void PropagarLimites()
    {
        for (int p = 0; p < Passagens; ++p) {
            bool mudou = false;
            for (std::size_t i = 0; i < Linhas.size(); ++i)
                mudou |= PropagarLinha(i);
            if (!mudou)
                break;
        }
    }

    void ApertarCoeficientes()
    {
        for (std::size_t i = 0; i < static_cast<std::size_t>(D.numRows); ++i) {
            const bool temSup = D.rowUpper[i]<Infinito, temInf = D.rowLower[i]> - Infinito;
            if (temSup == temInf)
                continue;  // equalities (and free rows) have nothing to give
            // Seen as "s * row <= rhs".
            const double s = temSup ? 1.0 : -1.0;
            const double rhs = temSup ? D.rowUpper[i] : -D.rowLower[i];
            for (const Entrada& e : Linhas[i]) {
                const auto j = static_cast<std::size_t>(e.col);
                const double a = s * Valor[e.pos];
                if (!D.isInteger[j] || D.colLower[j] != 0 || D.colUpper[j] != 1 || a >= 0)
                    continue;
                // With the binary at 0 the others must stay within rhs; at 1 they may
                // reach rhs - a. Beyond their largest activity that room is useless.
                const Faixa f = Atividade(i, s, e.col);
                if (f.infMax > 0)
                    continue;
                const double folga = f.max - rhs;
                if (folga <= 0 || -a <= folga * 1.1)
                    continue;
                const double novo = folga * (1 + 1.0e-9) + 1.0e-9;
                Valor[e.pos] = -novo * s;
            }
        }
    }

    ModelData Resultado() const
    {
        ModelData r = D;
        r.value.assign(Valor.begin(), Valor.begin() + static_cast<std::ptrdiff_t>(D.value.size()));
        return r;
    }

private:
    // Activity range of s * row, leaving out column `sem` (-1: none).
    Faixa Atividade(std::size_t i, double s, int sem) const
    {
        Faixa f;
        for (const Entrada& e : Linhas[i]) {
            if (e.col == sem)
                continue;
            const auto j = static_cast<std::size_t>(e.col);
            bool inf = false;
            const double a = s * Valor[e.pos];
            f.min += ContribMin(a, Lo[j], Up[j], inf);
            f.infMin += inf;
            f.max += ContribMax(a, Lo[j], Up[j], inf);
            f.infMax += inf;
        }
        return f;
    }

    bool PropagarLinha(std::size_t i)
    {
        bool mudou = false;
        const Faixa f = Atividade(i, 1.0, -1);
        for (const Entrada& e : Linhas[i]) {
            const auto j = static_cast<std::size_t>(e.col);
            const double a = Valor[e.pos];
            bool inf = false;
            // Upper side: a*x <= U - (min of the others).
            if (RowUp[i] < Infinito) {
                const double c = ContribMin(a, Lo[j], Up[j], inf);
                const int resto = f.infMin - (inf ? 1 : 0);
                if (resto == 0) {
                    const double lim = (RowUp[i] - (f.min - c)) / a;
                    mudou |= a > 0 ? BaixarSup(j, lim) : SubirInf(j, lim);
                }
            }
            // Lower side: a*x >= L - (max of the others).
            if (RowLo[i] > -Infinito) {
                const double c = ContribMax(a, Lo[j], Up[j], inf);
                const int resto = f.infMax - (inf ? 1 : 0);
                if (resto == 0) {
                    const double lim = (RowLo[i] - (f.max - c)) / a;
                    mudou |= a > 0 ? SubirInf(j, lim) : BaixarSup(j, lim);
                }
            }
        }
        return mudou;
    }

    // Implied bounds are loosened by a hair so rounding never cuts a solution.
    bool BaixarSup(std::size_t j, double lim)
    {
        if (!std::isfinite(lim) || std::fabs(lim) > Grande)
            return false;
        lim += 1.0e-9 * std::max(1.0, std::fabs(lim));
        if (D.isInteger[j])
            lim = std::floor(lim + 1.0e-6);
        if (lim >= Up[j] - 1.0e-6 * std::max(1.0, std::fabs(Up[j])) || lim < Lo[j])
            return false;
        Up[j] = lim;
        return true;
    }

    bool SubirInf(std::size_t j, double lim)
    {
        if (!std::isfinite(lim) || std::fabs(lim) > Grande)
            return false;
        lim -= 1.0e-9 * std::max(1.0, std::fabs(lim));
        if (D.isInteger[j])
            lim = std::ceil(lim - 1.0e-6);
        if (lim <= Lo[j] + 1.0e-6 * std::max(1.0, std::fabs(Lo[j])) || lim > Up[j])
            return false;
        Lo[j] = lim;
        return true;
    }

    const ModelData& D;
    std::vector<double> Lo, Up, Valor, RowLo, RowUp;
    std::vector<std::vector<Entrada>> Linhas;
};

}  // namespace

ModelData BigMTightener::Tighten(const ModelData& d, double corteCusto)
{
    Aperto a(d, corteCusto);
    a.PropagarLimites();
    a.ApertarCoeficientes();
    return a.Resultado();
}
