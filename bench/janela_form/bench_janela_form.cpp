// Times the formulation window offscreen on the scaled-up demo database
// (40 raw materials, 12 nutrients, group incompatibility on): opening the
// window from the entry point the list uses until it is painted, and a
// click on "Otimizar" until the results page is painted. Beside them, the
// same Otimizar through the record alone, as bench_otimizar measures it.
//
//   bench_janela_form [N]     N formulations, 20 by default
#include "bench/support/BancoBench.h"
#include "data/Tdtm.h"
#include "data/dataset/DataSet.h"
#include "formulation/EdicaoFormulacao.h"
#include "formulation/TfchForm.h"
#include "formulation/ui/PaginaResultadosForm.h"
#include "formulation/ui/RegistroFormulacao.h"
#include "formulation/ui/TfchFormDlg.h"
#include "ui/controls/TNBitBtn.h"

#include <QApplication>
#include <QTabWidget>

#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace bench;

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int n = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    try {
        BancoBench banco(n);
        RegistrarFormulacao();

        // The window the list opens, painted, then Otimizar painted on the
        // results page; the window closes without a question.
        std::vector<double> abrir, otimizar;
        int resolvidas = 0;
        Relogio::time_point t0;
        TNFichaTipo::registrarExibidor(QStringLiteral("TfchForm"), [&](const TNFichaTipo& tipo, TNBaseFicha& ficha) {
            auto& form = static_cast<TfchForm&>(ficha);
            TfchFormDlg dlg(tipo, form);
            dlg.show();
            dlg.repaint();
            abrir.push_back(Ms(Relogio::now() - t0));

            const auto t1 = Relogio::now();
            dlg.btnOtimizar->click();
            dlg.repaint();
            otimizar.push_back(Ms(Relogio::now() - t1));
            resolvidas += dlg.pgc->currentWidget() == dlg.pgResultados && form.Status() == osAtualizado;
            form.mestre().cancel();
            dlg.pgc->setCurrentIndex(0);
        });
        for (int i = 0; i < n; ++i) {
            t0 = Relogio::now();
            TfchFormTipo::instancia().exbEdt(QStringLiteral("Form_Id"), PrimeiraForm + i, QString(), QVariant(),
                                             QString());
        }

        // The same run through the record, hidden, on the stored solutions.
        std::vector<double> registro;
        EdicaoFormulacao edicao(banco.dtm());
        for (int i = 0; i < n; ++i) {
            const auto t = Relogio::now();
            edicao.executar(PrimeiraForm + i, [](TfchForm& f) { f.Otimizar(); });
            registro.push_back(Ms(Relogio::now() - t));
        }

        std::printf("resolvidas na janela: %d de %d\n", resolvidas, n);
        std::printf("mediana:\n");
        std::printf("  abrir a janela até pintada                     %8.3f ms   (meta: até 150 ms)\n", Mediana(abrir));
        std::printf("  Otimizar até a página de resultados pintada    %8.3f ms   (meta: até 60 ms)\n",
                    Mediana(otimizar));
        std::printf("  Otimizar pelo registro, sem janela (bench_otimizar) %8.3f ms\n", Mediana(registro));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
