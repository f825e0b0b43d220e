// Times the raw-material list offscreen on a library of 10,000 raw
// materials in 40 groups from 500 suppliers (the benchmarks' database grown):
// opening the list until painted, one keystroke of the filter until the
// grid is repainted, and opening one raw material until its window is
// painted.
//
//   bench_listas [N]     N repetitions of each measure, 15 by default
#include "bench/support/BancoBench.h"
#include "data/Tdtm.h"
#include "data/dataset/TNSimpleDataSet.h"
#include "data/firebird/FbQuery.h"
#include "masterdata/TfchProd.h"
#include "masterdata/ui/RegistroCadastros.h"
#include "masterdata/ui/TfchProdDlg.h"
#include "masterdata/ui/TlstProd.h"
#include "ui/controls/TNJvDBUltimGrid.h"

#include <QApplication>
#include <QLineEdit>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace bench;

namespace {

// These are the totals the database is grown to. Popular only adds rows after the current count,
// so the demo rows already present count toward them.
constexpr int Materias = 10000;
constexpr int Grupos = 40;
constexpr int Fornecedores = 500;

// Binds the values to positions 0, 1, … in the order given, then executes. The same prepared query
// is reused for every row.
void Executar(fb::Query& q, std::initializer_list<QVariant> valores)
{
    int i = 0;
    for (const QVariant& v : valores)
        q.bind(i++, v);
    q.execute();
}

// Groups, suppliers and raw materials added to the demo ones up to the totals.
void Popular(Tdtm& dtm)
{
    // bases is picked by i % 8 and de by (i / 8) % 8, giving 64 name pairs. For example, i = 9
    // gives "Nitrato de Amônio 9". The trailing i keeps each name distinct.
    static const char* const bases[] = {"Sulfato", "Nitrato", "Fosfato", "Cloreto",
                                        "Óxido",   "Quelato", "Borato",  "Carbonato"};
    static const char* const de[] = {"de Potássio", "de Amônio", "de Cálcio",   "de Magnésio",
                                     "de Zinco",    "de Cobre",  "de Manganês", "de Ferro"};
    // All the inserts run inside the one transaction that executar hands over.
    dtm.executar([&](fb::Transaction& tr) {
        const auto contar = [&](const char* tabela) {
            fb::Query c(tr, QStringLiteral("select count(*) from %1").arg(QLatin1String(tabela)));
            c.open();
            c.next();
            return c.value(0).toInt();
        };
        fb::Query g(tr, QStringLiteral("insert into GrpProd (GrpProd_Id, GrpProd_Nome) values (?, ?)"));
        for (int i = contar("GrpProd") + 1; i <= Grupos; ++i)
            Executar(g, {i, QStringLiteral("Grupo %1").arg(i, 2, 10, QLatin1Char('0'))});
        fb::Query f(tr,
                    QStringLiteral("insert into Forn (Forn_Id, Forn_RS, Forn_Cidade, Forn_UF) values (?, ?, ?, ?)"));
        for (int i = contar("Forn") + 1; i <= Fornecedores; ++i)
            Executar(f, {i, QStringLiteral("Fornecedor %1 Insumos Ltda.").arg(i), QStringLiteral("Uberaba"),
                         QStringLiteral("MG")});
        fb::Query p(tr, QStringLiteral("insert into Prod (Prod_Id, Forn_Id, GrpProd_Id, Prod_Nome, Prod_Custo, "
                                       "Prod_Moeda, Prod_MacroNutr, Prod_MicroNutr, Prod_UsoMax) "
                                       "values (?, ?, ?, ?, ?, ?, ?, ?, 100)"));
        fb::Query t(tr, QStringLiteral("insert into RelProdNutr (Prod_Id, Nutr_Id, RelProdNutr_Qt) values (?, ?, ?)"));
        // Raw material i gets id 1000 + i, supplier 1 + i % 500, group 1 + i % 40, cost 100 + i %
        // 977 and currency i % 2. For example, i = 1001 gives supplier 2, group 2, cost 124 and
        // currency 1.
        for (int i = contar("Prod") + 1; i <= Materias; ++i) {
            const QString nome = QStringLiteral("%1 %2 %3")
                                     .arg(QString::fromUtf8(bases[i % 8]), QString::fromUtf8(de[(i / 8) % 8]))
                                     .arg(i);
            Executar(p, {1000 + i, 1 + i % Fornecedores, 1 + i % Grupos, nome, 100.0 + i % 977, i % 2,
                         QStringLiteral("T"), QStringLiteral("F")});
            // Each raw material gets three nutrient rows, with nutrient ids n + i % 4 (always
            // between 1 and 6) and contents 1 + (i·n) % 40. For example, i = 6 gives nutrients 3,
            // 4, 5 with contents 7, 13, 19.
            for (int n = 1; n <= 3; ++n)
                Executar(t, {1000 + i, n + (i % 4), 1.0 + (i * n) % 40});
        }
    });
}

// Runs `acao` on the modal window once it is shown, from the event loop.
void NaJanela(const std::function<void(QWidget*)>& acao)
{
    // A zero-delay timer only fires once the event loop runs again. Because it is armed before
    // List(), it fires inside the loop of the list's modal window. If no modal widget is active at
    // that moment, nothing is measured.
    QTimer::singleShot(0, [acao] {
        if (QWidget* w = QApplication::activeModalWidget())
            acao(w);
    });
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // A missing or non-numeric argument still yields at least one repetition, because atoi's 0 is
    // raised to 1.
    const int n = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    try {
        const auto c0 = Relogio::now();
        BancoBench banco(1);
        Tdtm& dtm = banco.dtm();
        Popular(dtm);
        // The time printed covers creating the database as well as filling it.
        std::printf("banco: %d matérias-primas em %d grupos, %d fornecedores (%.0f ms)\n", Materias, Grupos,
                    Fornecedores, Ms(Relogio::now() - c0));
        RegistrarCadastros();

        // The list opened until painted, then keystrokes of the filter: each
        // one applied (as the filter's timer does) and the grid repainted.
        std::vector<double> abrir, tecla, soFiltro, linhas;
        const QString digitado = QStringLiteral("sulfato de zinco");
        for (int i = 0; i < n; ++i) {
            const auto t0 = Relogio::now();
            NaJanela([&](QWidget* w) {
                auto* l = qobject_cast<TlstProd*>(w);
                // If the modal window is not the raw-material list, this repetition records
                // nothing, and the medians are then taken over fewer samples.
                if (!l)
                    return;
                l->repaint();
                abrir.push_back(Ms(Relogio::now() - t0));
                for (const QChar c : digitado) {
                    const auto t1 = Relogio::now();
                    l->edtFiltro->insert(QString(c));
                    // The filter is applied right away instead of waiting for its timer. soFiltro
                    // and tecla share the start t1, so tecla adds only the repaint.
                    l->aplicarFiltro();
                    soFiltro.push_back(Ms(Relogio::now() - t1));
                    l->grdMestre->viewport()->repaint();
                    tecla.push_back(Ms(Relogio::now() - t1));
                }
                // This is the number of rows left after the whole text has been typed, stored as a
                // double for Mediana.
                linhas.push_back(l->cdsMestre().recordCount());
                // Closing the list ends its modal loop, which lets List() return and the next
                // repetition start.
                l->close();
            });
            TfchProdTipo::instancia().List();
        }

        // One raw material opened from the entry point the list uses, until painted.
        std::vector<double> ficha;
        Relogio::time_point t0;
        // exbEdt ends up in this displayer. The dialog is local, so it is destroyed when the
        // lambda returns, before the next opening.
        TNFichaTipo::registrarExibidor(QStringLiteral("TfchProd"), [&](const TNFichaTipo& tipo, TNBaseFicha& f) {
            TfchProdDlg dlg(tipo, static_cast<TfchProd&>(f));
            dlg.show();
            dlg.repaint();
            ficha.push_back(Ms(Relogio::now() - t0));
        });
        for (int i = 0; i < n; ++i) {
            t0 = Relogio::now();
            // The ids step by 37 from 1037: with the default 15 repetitions, they run 1037, 1074,
            // … up to 1555.
            TfchProdTipo::instancia().exbEdt(QStringLiteral("Prod_Id"), 1000 + 37 * (i + 1), QString(), QVariant(),
                                             QString());
        }

        std::printf("linhas com o filtro \"%s\": %.0f\n", qPrintable(digitado), Mediana(linhas));
        std::printf("mediana:\n");
        std::printf("  abrir a lista de matérias-primas até pintada  %8.3f ms   (meta: até 300 ms)\n", Mediana(abrir));
        std::printf("  uma tecla do filtro até a grade repintada     %8.3f ms   (meta: até 50 ms)\n", Mediana(tecla));
        std::printf("    (só o filtro, sem pintar                   %8.3f ms)\n", Mediana(soFiltro));
        std::printf("  abrir uma matéria-prima até pintada           %8.3f ms   (meta: até 100 ms)\n", Mediana(ficha));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
