// Times one optimisation batch ("Multi-Comandos" with only "Otimizar") over
// the same N formulations on the embedded engine and through a Firebird
// server on this machine (a private one, started here as the tests start
// it), and prints the formulations per second of each.
//
//   bench_servidor [N]     N formulations, 100 by default
#include "bench/support/BancoBench.h"
#include "data/TConfig.h"
#include "data/Tdtm.h"
#include "formulation/LoteFormulacoes.h"
#include "tests/support/ServidorFirebirdTeste.h"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

using namespace bench;

namespace {

// Seconds of one batch over every formulation on `dtm`.
double lote(Tdtm& dtm, const TPar_MultiFormAct& par)
{
    SemProgressoLote progresso;
    const auto t0 = Relogio::now();
    LoteFormulacoes(dtm, progresso).MultiComandos(par);
    return Ms(Relogio::now() - t0) / 1000.0;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int n = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100;

    try {
        BancoBench banco(n);
        const TPar_MultiFormAct par = banco.LoteOtimizar();
        Tdtm& local = banco.dtm();
        const QString arquivo = local.database();
        local.desconectar();  // the server opens a copy of the same file

        ServidorFirebirdTeste servidor;
        if (!servidor.ativo()) {
            std::fprintf(stderr, "%s\n", servidor.erro().toUtf8().constData());
            return 1;
        }
        if (!QFile::copy(arquivo, servidor.pasta() + QStringLiteral("/bench.fdb")))
            throw std::runtime_error("não foi possível copiar o banco para o servidor");

        local.conectar();
        const double embutido = lote(local, par);
        local.desconectar();

        TConfig::setUsarChaveiro(false);
        TConfig::SalvarBanco(servidor.caminho(QStringLiteral("bench.fdb")),
                             QLatin1String(ServidorFirebirdTeste::Usuario),
                             QLatin1String(ServidorFirebirdTeste::Senha));
        InteracaoSilenciosa interacao;
        double remoto = 0;
        {
            Tdtm dtm(interacao);
            dtm.setDatabaseForcado(servidor.caminho(QStringLiteral("bench.fdb")));
            remoto = lote(dtm, par);
        }

        std::printf("lote de %d (Multi-Comandos, só Otimizar):\n", n);
        std::printf("  motor embutido      %8.2f s   %7.1f soluções por segundo\n", embutido, n / embutido);
        std::printf("  servidor Firebird   %8.2f s   %7.1f soluções por segundo   (TCP em localhost)\n", remoto,
                    n / remoto);
        std::printf("  servidor / embutido %8.2f\n", remoto / embutido);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
