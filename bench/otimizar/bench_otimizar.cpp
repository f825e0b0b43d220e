// Times Otimizar through the formulation record on a real database: the demo
// library scaled up to 40 raw materials, N formulations of 12 nutrients with
// group incompatibility on. Prints the median time per formulation end to end
// and split into reading, model building, solving and writing (as the record
// measures them), the bare solve of the same model without the database, and
// the formulations per second of one batch ("Multi-Comandos" with only
// "Otimizar") over all of them.
//
//   bench_otimizar [N]     N formulations, 30 by default; 500 for the batch target
#include "bench/support/BancoBench.h"
#include "data/Pastas.h"
#include "data/Tdtm.h"
#include "formulation/EdicaoFormulacao.h"
#include "formulation/LoteFormulacoes.h"
#include "formulation/TfchForm.h"
#include "formulation/RodadaOtimizacao.h"
#include "solver/TAmbienteOtimizador.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace bench;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int n = argc > 1 ? std::max(1, std::atoi(argv[1])) : 30;

    try {
        BancoBench banco(n);
        Tdtm& dtm = banco.dtm();

        // The same models without the database: the run's own chain.
        std::vector<double> montagemPura, solucaoPura;
        for (int i = 0; i < n; ++i) {
            const DadosFormulacao d = banco.Dados(i);
            TAmbienteOtimizador amb;
            const RodadaOtimizacao r = RodadaOtimizacao::Executar(d, amb, Pastas::DirTemp());
            montagemPura.push_back(r.Duracao.Montagem + r.Duracao.Listagens);
            solucaoPura.push_back(r.Duracao.Solucao);
        }

        // One by one through the record, as the formulation dialog's button.
        std::vector<double> total, leitura, montagem, solucao, gravacao;
        int resolvidas = 0;
        EdicaoFormulacao edicao(dtm);
        for (int i = 0; i < n; ++i) {
            TemposOtimizacao tempos;
            int status = 0;
            const auto t0 = Relogio::now();
            edicao.executar(PrimeiraForm + i, [&](TfchForm& f) {
                f.Otimizar();
                tempos = f.Tempos();
                status = f.Status();
            });
            total.push_back(Ms(Relogio::now() - t0));
            leitura.push_back(tempos.Leitura);
            montagem.push_back(tempos.Montagem);
            solucao.push_back(tempos.Solucao);
            gravacao.push_back(tempos.Gravacao);
            resolvidas += status == 1;
        }

        // Opening and posting the record alone, without optimising.
        std::vector<double> vazio;
        for (int i = 0; i < n; ++i) {
            const auto t0 = Relogio::now();
            edicao.executar(PrimeiraForm + i, nullptr);
            vazio.push_back(Ms(Relogio::now() - t0));
        }

        // One batch over all of them.
        const TPar_MultiFormAct par = banco.LoteOtimizar();
        SemProgressoLote progresso;
        const auto l0 = Relogio::now();
        LoteFormulacoes(dtm, progresso).MultiComandos(par);
        const double lote = Ms(Relogio::now() - l0);

        const double mTotal = Mediana(total), mSolPura = Mediana(solucaoPura);
        std::printf("resolvidas: %d de %d\n", resolvidas, n);
        std::printf("mediana por solução pelo registro:\n");
        std::printf("  leitura     %8.3f ms\n", Mediana(leitura));
        std::printf("  montagem    %8.3f ms\n", Mediana(montagem));
        std::printf("  otimização  %8.3f ms\n", Mediana(solucao));
        std::printf("  gravação    %8.3f ms\n", Mediana(gravacao));
        std::vector<double> outros;
        for (int i = 0; i < n; ++i)
            outros.push_back(total[i] - leitura[i] - montagem[i] - solucao[i] - gravacao[i]);
        std::printf("  demais      %8.3f ms   (abrir e gravar o registro, commit, limpar arquivos, preço)\n",
                    Mediana(outros));
        std::printf("  total       %8.3f ms   (meta: abaixo de 20 ms)\n", mTotal);
        std::printf("abrir e gravar o registro sem otimizar: %.3f ms\n", Mediana(vazio));
        std::printf("sem banco de dados: montagem e listagens %.3f ms, otimização %.3f ms\n", Mediana(montagemPura),
                    mSolPura);
        std::printf("total / otimização sem banco: %.2f   (meta: até 4)\n", mSolPura > 0 ? mTotal / mSolPura : 0.0);
        std::printf(
            "lote de %d (Multi-Comandos, só Otimizar): %.0f ms, %.1f soluções por segundo   (meta: 50 num lote de 500)\n",
            n, lote, lote > 0 ? n * 1000.0 / lote : 0.0);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
