// Times the database-free part of an optimisation run on the reference
// formulation of the solver benchmark (40 raw materials, 12 nutrients,
// optional raw materials, integer steps, incompatible groups): deleting the
// previous solver files as the run does, building the model, writing the
// listings, solving (model and solution files included) and computing the
// values to store. Prints median, minimum and maximum of
// each step and of the whole. Then the explanation of the same formulation
// made infeasible (the clashing requirements; target: median at most 200 ms).
#include "formulation/ConflitoRequisitos.h"
#include "formulation/DadosFormulacao.h"
#include "formulation/MontadorModeloForm.h"
#include "tests/formulation/OraculoEnumeracao.h"
#include "formulation/RodadaOtimizacao.h"
#include "solver/TAmbienteOtimizador.h"
#include "tests/formulation/GeradorFormulacao.h"

#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using Relogio = std::chrono::steady_clock;

double Ms(Relogio::time_point a, Relogio::time_point b)
{
    return std::chrono::duration<double, std::milli>(b - a).count();
}

void Imprimir(const char* etapa, std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    const std::size_t n = ms.size();
    const double mediana = n % 2 ? ms[n / 2] : (ms[n / 2 - 1] + ms[n / 2]) / 2;
    std::printf("  %s mediana %8.3f ms  mínimo %8.3f ms  máximo %8.3f ms\n", etapa, mediana, ms.front(), ms.back());
}

void Medir(const char* titulo, bool semInteiros, int vezes, const QString& pasta)
{
    const DadosFormulacao dados = GeradorFormulacao::Referencia(semInteiros);
    enum { Limpeza, Montagem, Listagens, Solucao, Resultados, Total };
    std::array<std::vector<double>, 6> tempos;
    QDir dir(pasta);
    bool ok = false;
    int variaveis = 0, restricoes = 0;
    QString custo;
    for (int k = 0; k < vezes; ++k) {
        const auto t00 = Relogio::now();
        for (const char* sufixo : {"", ".txt", ".inv"})
            dir.remove(QStringLiteral("sol.lp") + QLatin1String(sufixo));
        const auto t0 = Relogio::now();
        TAmbienteOtimizador ambiente;
        const RodadaOtimizacao r = RodadaOtimizacao::Executar(dados, ambiente, pasta);
        const auto t1 = Relogio::now();
        ok = r.Resolvido;
        if (ok)
            custo = r.Resultado.Custo.toString();
        tempos[Limpeza].push_back(Ms(t00, t0));
        tempos[Montagem].push_back(r.Duracao.Montagem);
        tempos[Listagens].push_back(r.Duracao.Listagens);
        tempos[Solucao].push_back(r.Duracao.Solucao);
        tempos[Resultados].push_back(r.Duracao.Resultado);
        tempos[Total].push_back(Ms(t00, t1));
        variaveis = r.Variaveis;
        restricoes = r.Restricoes;
    }
    std::printf("%-4s %3d variáveis %3d restrições  %s  FORM_CUSTO %s  (%d rodadas)\n", titulo, variaveis, restricoes,
                ok ? "ótimo" : "NÃO RESOLVIDO", qPrintable(custo), vezes);
    Imprimir("limpeza    ", tempos[Limpeza]);
    Imprimir("montagem   ", tempos[Montagem]);
    Imprimir("listagens  ", tempos[Listagens]);
    Imprimir("otimização ", tempos[Solucao]);
    Imprimir("resultados ", tempos[Resultados]);
    Imprimir("total      ", tempos[Total]);
}

// The reference MIP with its first nutrient asked above what any raw
// material holds.
void MedirConflito(int vezes)
{
    DadosFormulacao dados = GeradorFormulacao::Referencia(false);
    NutrienteForm& n = dados.Nutrientes.front();
    double maior = 0;
    for (const MateriaPrimaForm& mp : dados.Produtos)
        maior = std::max(maior, OraculoEnumeracao::Teor(dados, mp.ProdId, n.NutrId));
    n.Restr = true;
    n.Max.reset();
    n.Min = maior * 1.2;
    std::vector<double> ms;
    ConflitoForm c;
    for (int k = 0; k < vezes; ++k) {
        const auto t0 = Relogio::now();
        c = ConflitoRequisitos::Procurar(dados, TAmbienteOtimizador::LimiteTempoMIPPadrao);
        ms.push_back(Ms(t0, Relogio::now()));
    }
    std::printf("Explicação de inviável (MIP, %zu matérias-primas, %zu requisitos): %zu em conflito%s  (%d rodadas)\n",
                dados.Produtos.size(), ConflitoRequisitos::Requisitos(dados).size(), c.Requisitos.size(),
                c.Minimo ? "" : " (não mínimo)", vezes);
    Imprimir("explicação ", ms);
    std::printf("  meta: mediana até 200 ms\n");
}

}  // namespace

int main(int argc, char** argv)
{
    const int vezes = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    QTemporaryDir pasta;
    if (!pasta.isValid()) {
        std::fprintf(stderr, "não foi possível criar a pasta temporária\n");
        return 1;
    }
    Medir("MIP", false, vezes, pasta.path());
    Medir("LP", true, vezes, pasta.path());
    MedirConflito(std::max(1, vezes / 10));
    return 0;
}
