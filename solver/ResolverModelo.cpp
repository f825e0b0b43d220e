/*
 * Solves one minimisation model: it checks the time limit, builds the model data, writes the LP
 * file, solves it, and reads back values only when the run finished. When the optimiser finishes,
 * the file writers save the solution; for continuous models that are not optimal, they also save
 * the infeasible sub-problem that the deletion filter finds. ChecarOtimizador turns any nonzero
 * code into EOtimizador.
 */
#include "solver/ResolverModelo.h"

#include "solver/CodigoOtimizador.h"
#include "solver/EOtimizador.h"
#include "solver/TAmbienteOtimizador.h"
#include "solver/TRestr.h"
#include "solver/TVarList.h"
#include "solver/internal/DeletionFilter.h"
#include "solver/internal/LpFileWriter.h"
#include "solver/internal/ModelAdapter.h"
#include "solver/internal/NumberText.h"
#include "solver/internal/ScaledSolve.h"
#include "solver/internal/SolutionFileWriter.h"

#include <CoinError.hpp>

#include <cmath>

namespace {

// Entries missing from a shorter solver vector read as 0 instead of falling outside the vector.
double Em(const std::vector<double>& v, std::size_t k)
{
    return k < v.size() ? v[k] : 0.0;
}

// Reduced cost d = (dual of the lower bound) - (dual of the upper bound);
// each bound dual is the part of d with its sign.
void LerSolucao(const SolveOutcome& r, TRestr& restr, TVarList& vars)
{
    for (int j = 0; j < vars.Count(); ++j) {
        const auto k = static_cast<std::size_t>(j);
        TVar& v = *vars.Items(j);
        const double dj = Em(r.reducedCost, k);
        v.Res = Em(r.x, k);
        // With Coef 5 and dj 2, AllowDec is 3 and AllowInc stays 5; with dj −1, AllowDec stays 5
        // and AllowInc is 6.
        v.AllowDec = v.Coef - (dj > 0 ? dj : 0.0);
        v.AllowInc = v.Coef + (dj < 0 ? -dj : 0.0);
    }
    for (int i = 0; i < restr.Count(); ++i)
        restr.SetRes(i, Em(r.rowActivity, static_cast<std::size_t>(i)));
}

}  // namespace

void ChecarOtimizador(int codigo)
{
    if (codigo != 0)
        throw EOtimizador(codigo);
}

bool ResolverModelo(const TAmbienteOtimizador& ambiente, TRestr& restricoes, TVarList& variaveis, double& objPrimal,
                    double& objDual, const std::string& arquivoModelo, int& codigoOtimizador)
{
    objPrimal = 0;
    objDual = 0;
    codigoOtimizador = CodigoOtimizador::Concluido;
    const double limite = ambiente.LimiteTempoMIP;
    // Written as !(limite > 0) so that NaN is refused along with zero and negative values.
    if (!(limite > 0))
        throw EOtimizador(CodigoOtimizador::ParametroInvalido,
                          "Limite de tempo do otimizador inválido (" + NumberText(limite)
                              + " s); informe um número de segundos maior que zero.");

    const ModelData d = ModelAdapter::Build(restricoes, variaveis);
    const bool inteiro = d.HasIntegers();
    LpFileWriter::Write(d, arquivoModelo, "Kavenor: modelo de otimização (minimizar)");

    const SolveOutcome r = ScaledSolve(d, limite);
    codigoOtimizador = r.codigo;
    // A time limit or an internal failure returns before anything is read back or the solution
    // file is written.
    if (r.codigo != CodigoOtimizador::Concluido)
        return false;

    LerSolucao(r, restricoes, variaveis);
    objPrimal = r.objPrimal;
    objDual = r.objDual;
    SolutionFileWriter::Write(d, r, arquivoModelo + ".txt");

    // The sub-problem search runs only for continuous models without an optimal answer; a
    // CoinError from it is swallowed.
    if (!r.otimo && !inteiro) {
        try {
            if (const auto sub = DeletionFilter::Find(d))
                LpFileWriter::Write(*sub, arquivoModelo + ".inv",
                                    "Kavenor: subproblema inviável (filtro de eliminação de restrições e limites)");
        } catch (const CoinError&) {
            // The report is a diagnosis; without it the answer stands.
        }
    }
    return r.otimo;
}
