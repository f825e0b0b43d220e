// Times ResolverModelo on the reference formulation (40 raw materials,
// 12 nutrients, 5 optional raw materials, 3 integer steps, 6 groups with
// incompatibilities) and on its pure-LP variant, files included, as the
// optimisation run calls it. Prints median, minimum and maximum.
//
//   bench_solver [SOLUÇÕES]   (200 by default)
// KAVENOR_BENCH_MANTER=1 keeps the model and solution files in the temporary
// folder for a look.
#include "formulation/MontadorModeloForm.h"
#include "solver/ResolverModelo.h"
#include "solver/TAmbienteOtimizador.h"
#include "solver/TRestr.h"
#include "solver/TVarList.h"
#include "tests/formulation/GeradorFormulacao.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

void Medir(const char* titulo, bool semInteiros, int vezes, const std::string& arquivo)
{
    TRestr restr;
    TVarList vars;
    const DadosFormulacao dados = GeradorFormulacao::Referencia(semInteiros);
    MontadorModeloForm(dados, restr, vars).MontarModeloForm();
    TAmbienteOtimizador amb;
    std::vector<double> ms;
    ms.reserve(static_cast<std::size_t>(vezes));
    bool ok = false;
    double primal = 0, dual = 0;
    int codigo = 0;
    for (int k = 0; k < vezes; ++k) {
        const auto t0 = std::chrono::steady_clock::now();
        ok = ResolverModelo(amb, restr, vars, primal, dual, arquivo, codigo);
        const auto t1 = std::chrono::steady_clock::now();
        ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
    std::sort(ms.begin(), ms.end());
    const double mediana = vezes % 2 ? ms[ms.size() / 2] : (ms[ms.size() / 2 - 1] + ms[ms.size() / 2]) / 2;
    std::printf("%-4s %3d variáveis %3d restrições  %s objetivo %.6f  código %d\n", titulo, vars.Count(), restr.Count(),
                ok ? "ótimo" : "NÃO RESOLVIDO", primal, codigo);
    std::printf("     %d soluções: mediana %.3f ms  mínimo %.3f ms  máximo %.3f ms\n", vezes, mediana, ms.front(),
                ms.back());
}

}  // namespace

int main(int argc, char** argv)
{
    const int vezes = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    const auto pasta = std::filesystem::temp_directory_path() / "kavenor_bench_solver";
    std::filesystem::create_directories(pasta);
    const std::string arquivo = (pasta / "sol.lp").string();
    Medir("MIP", false, vezes, arquivo);
    Medir("LP", true, vezes, arquivo);
    if (!std::getenv("KAVENOR_BENCH_MANTER"))
        std::filesystem::remove_all(pasta);
    return 0;
}
