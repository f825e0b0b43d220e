// Times the analytical formulation report of N solved formulations (the
// scaled-up demo database of the benchmarks, optimised first) written to
// PDF: reading the data and laying out the pages, drawing the PDF, and the
// whole. Prints the median of several runs and the pages per second.
//
//   bench_relatorios [N] [RUNS]     100 formulations and 5 runs by default
#include "bench/support/BancoBench.h"
#include "data/Tdtm.h"
#include "formulation/LoteFormulacoes.h"
#include "reports/ExportadorPdf.h"
#include "reports/GeradorRelatorio.h"
#include "reports/TdtmRptForm.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace bench;

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int n = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100;
    const int vezes = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;

    try {
        BancoBench banco(n);
        Tdtm& dtm = banco.dtm();
        const TPar_MultiFormAct par = banco.LoteOtimizar();
        SemProgressoLote progresso;
        LoteFormulacoes(dtm, progresso).MultiComandos(par);

        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("analitico.pdf"));
        std::vector<double> leitura, desenho, total;
        std::size_t paginas = 0;
        for (int k = 0; k < vezes; ++k) {
            const auto t0 = Relogio::now();
            TdtmRptForm rpt(dtm.sqlCon());
            const DocumentoRelatorio doc = rpt.gerar(par.Forms.vet_Id);
            const auto t1 = Relogio::now();
            ExportadorPdf::exportar(doc, pdf);
            const auto t2 = Relogio::now();
            leitura.push_back(Ms(t1 - t0));
            desenho.push_back(Ms(t2 - t1));
            total.push_back(Ms(t2 - t0));
            paginas = doc.paginas.size();
        }
        const double mTotal = Mediana(total);
        std::printf("relatório analítico de %d soluções em PDF: %zu páginas, %.0f KB\n", n, paginas,
                    QFileInfo(pdf).size() / 1024.0);
        std::printf("mediana de %d vezes:\n", vezes);
        std::printf("  dados e paginação  %9.1f ms\n", Mediana(leitura));
        std::printf("  desenho do PDF     %9.1f ms\n", Mediana(desenho));
        std::printf("  total              %9.1f ms   (meta: até 5000 ms)\n", mTotal);
        std::printf("  %.1f páginas por segundo\n", mTotal > 0 ? paginas * 1000.0 / mTotal : 0.0);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
