// The micronutrient designer on a small database and the real solver: mixes
// worked by hand through its window, infeasible requirements, the candidate
// selection rules, and random cases checked against an enumeration of the
// vertices of the same problem written out here.
#include "tests/support/AmbienteBanco.h"
#include "tests/support/DigitacaoTeste.h"
#include "tests/support/FixtureSql.h"
#include "tests/support/JanelaModalTeste.h"

#include "data/TConfig.h"
#include "data/dataset/Field.h"
#include "formulation/SolucaoMicro.h"
#include "formulation/ui/TdlgSolMicro.h"
#include "masterdata/ui/RegistroCadastros.h"
#include "masterdata/ui/TfchProdDlg.h"
#include "ui/TratadorErros.h"
#include "ui/controls/TNBitBtn.h"
#include "ui/controls/TNDBBitBtn.h"
#include "ui/controls/TNDBEdit.h"
#include "ui/controls/TNDBGrid.h"

#include <QLabel>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QTabWidget>
#include <QtTest>

#include <array>
#include <cmath>

namespace {

// Two more raw materials for the random cases and a third without contents.
const QStringList Extras{
    QStringLiteral("insert into Prod (Prod_Id, Prod_Nome, Prod_Custo, Prod_Moeda, Prod_UsoMax) "
                   "values (3, 'Borax', 5000, 0, 100)"),
    QStringLiteral("insert into Prod (Prod_Id, Prod_Nome, Prod_Custo, Prod_Moeda, Prod_UsoMax) "
                   "values (4, 'Calcário', 100, 0, 100)"),
};

constexpr int Cliente = 2;  // no raw materials of its own: library costs and contents

// Sets the lower and upper limit of one nutrient's requirement on its TIPO 2 row. TIPO 1 rows are
// group headers that reject edit, so the composite locate keeps them out. A null QVariant leaves
// that side without a limit. For example, requisito(s, 2, 5.4, 30.0) asks for P2O5 between 5.4 and
// 30. If the locate fails, the QVERIFY returns from this helper, not from the calling test. The
// failure is still recorded.
void requisito(SolucaoMicro& s, int nutrId, const QVariant& min, const QVariant& max)
{
    ds::DataSet& d = s.nutrientes();
    QVERIFY(d.locate(QStringLiteral("NUTR_ID;TIPO"), QVariantList{nutrId, 2}));
    d.edit();
    d.fieldByName(QStringLiteral("MIN")).setValue(min);
    d.fieldByName(QStringLiteral("MAX")).setValue(max);
    d.post();
}

// Column of `campo` per raw material in the mix.
QMap<int, double> porMateriaPrima(SolucaoMicro& s, const QString& campo)
{
    // Keyed by PROD_ID, so a raw material missing from the mix has no entry, and QMap::value later
    // reads it as 0.0.
    QMap<int, double> r;
    ds::DataSet& d = s.solucao();
    for (int i = 0; i < d.recordCount(); ++i)
        d.readRow(
            i, [&] { r.insert(d.fieldByName(QStringLiteral("PROD_ID")).asInteger(), d.fieldByName(campo).asFloat()); });
    return r;
}

// Maps NUTR_ID to PROP over the mix's composition rows. A nutrient none of the chosen raw
// materials holds has no row and so no key.
QMap<int, double> composicao(SolucaoMicro& s)
{
    QMap<int, double> r;
    ds::DataSet& d = s.composicao();
    for (int i = 0; i < d.recordCount(); ++i)
        d.readRow(i, [&] {
            r.insert(d.fieldByName(QStringLiteral("NUTR_ID")).asInteger(),
                     d.fieldByName(QStringLiteral("PROP")).asFloat());
        });
    return r;
}

// min c.x over x >= 0 and the rows a.x (>=, <=, =) b, by trying every
// choice of n rows or bounds held tight. Infinity when nothing is feasible.
struct Linha {
    // One coefficient per raw material, in the same order as the cost vector handed to menorCusto.
    std::vector<double> a;
    double b;
    int sinal;  // -1 >=, 0 =, 1 <=
};

// Appends x_j >= 0 for each variable and tries every set of n rows held tight. Each set is solved
// as a linear system, and singular sets and points breaking any row are dropped. The cheapest
// point left is kept. The copy of linhas is taken by value, so the caller's rows are not changed.
// With positive costs and x >= 0 the optimum lies at such a vertex. Example: cost {1} and row 2x
// >= 4 add x >= 0. The set {2x = 4} gives x = 2 at cost 2, and {x = 0} breaks 2x >= 4, so the
// result is 2.
double menorCusto(const std::vector<double>& custo, std::vector<Linha> linhas, std::vector<double>& melhor)
{
    const int n = int(custo.size());
    for (int j = 0; j < n; ++j) {
        std::vector<double> e(n, 0.0);
        e[j] = 1;
        linhas.push_back({e, 0.0, -1});
    }
    const auto atende = [&](const std::vector<double>& x) {
        for (const Linha& l : linhas) {
            double v = 0;
            for (int j = 0; j < n; ++j)
                v += l.a[j] * x[j];
            // The tolerance grows with the right-hand side: 1e-4 for b = 100, but 1e-6 for any b
            // up to 1 in size, including 0.
            const double tol = 1e-6 * std::max(1.0, std::abs(l.b));
            // sinal <= 0 (>= or =) checks the lower side and sinal >= 0 (<= or =) the upper side,
            // so an equality row is checked on both.
            if ((l.sinal <= 0 && v < l.b - tol) || (l.sinal >= 0 && v > l.b + tol))
                return false;
        }
        return true;
    };
    // Stays infinite when no set of rows gives a feasible point; the caller reads that through
    // std::isfinite.
    double resultado = INFINITY;
    const int m = int(linhas.size());
    // Indices of the chosen rows, strictly increasing, since each level starts after the previous
    // pick.
    std::vector<int> escolha(n);
    // k rows are chosen so far and inicio is the first row still allowed. Each subset is visited
    // once, C(m, n) in all: 10 rows and 4 variables give 210 systems.
    std::function<void(int, int)> escolher = [&](int k, int inicio) {
        if (k == n) {
            // Augmented matrix: the n chosen rows with their right-hand side in column n.
            std::vector<std::vector<double>> M(n, std::vector<double>(n + 1));
            for (int i = 0; i < n; ++i) {
                for (int j = 0; j < n; ++j)
                    M[i][j] = linhas[escolha[i]].a[j];
                M[i][n] = linhas[escolha[i]].b;
            }
            // Gauss-Jordan with partial pivoting: the row with the largest entry in column c is
            // swapped in, and column c is cleared in every other row, leaving the matrix diagonal.
            for (int c = 0; c < n; ++c) {
                int p = c;
                for (int i = c + 1; i < n; ++i)
                    if (std::abs(M[i][c]) > std::abs(M[p][c]))
                        p = i;
                // No usable pivot means the chosen rows are dependent and meet in no single point,
                // so this subset gives no vertex.
                if (std::abs(M[p][c]) < 1e-12)
                    return;
                std::swap(M[p], M[c]);
                for (int i = 0; i < n; ++i)
                    if (i != c) {
                        const double f = M[i][c] / M[c][c];
                        for (int j = c; j <= n; ++j)
                            M[i][j] -= f * M[c][j];
                    }
            }
            std::vector<double> x(n);
            for (int i = 0; i < n; ++i)
                x[i] = M[i][n] / M[i][i];
            if (!atende(x))
                return;
            double v = 0;
            for (int j = 0; j < n; ++j)
                v += custo[j] * x[j];
            // Strict comparison keeps the first of equally cheap vertices.
            if (v < resultado) {
                resultado = v;
                melhor = x;
            }
            return;
        }
        for (int i = inicio; i < m; ++i) {
            escolha[k] = i;
            escolher(k + 1, i + 1);
        }
    };
    escolher(0, 0);
    return resultado;
}

}  // namespace

// Drives the designer through its window and directly on a small database that init rebuilds
// before every test.
class TstSolMicro : public QObject {
    Q_OBJECT

private:
    // Holds the database module, the answers given to questions and the messages shown.
    AmbienteBanco m_amb;
    QStringList m_erros;  // what the windows would show in an error box

    // Reads one value from the environment's connection; valor and sql both act on the database
    // under test.
    QVariant valor(const QString& sql) { return valorSql(m_amb.dtm->sqlCon(), sql); }
    void sql(const QStringList& comandos) { executarSql(m_amb.dtm->sqlCon(), comandos); }

private slots:
    // The error presenter is redirected into m_erros, so errors are collected instead of shown,
    // and cleanup can fail any test that raised one.
    void initTestCase()
    {
        m_amb.preparar();
        RegistrarCadastros();
        TratadorErros::setApresentador([this](const TratadorErros::Relato& r) { m_erros << r.mensagem; });
        // Dollar rate 5.0, the same factor the random cases use for costs in moeda 1.
        TConfig::setCotDolar(5.0);
    }
    void init()
    {
        m_erros.clear();
        // Fresh database per test: the small fixture plus Extras, so raw materials 1 to 4 exist.
        // Questions are answered Sim unless a test changes it.
        m_amb.novoBanco(false, Interacao::Resposta::Sim, fixturePequena() + Extras);
    }
    // A test that expects an error must clear m_erros itself, or it fails here.
    void cleanup() { QVERIFY2(m_erros.isEmpty(), qPrintable(m_erros.join(u'\n'))); }
    void cleanupTestCase()
    {
        // Drops the presenter, whose lambda captures this, before the environment closes.
        TratadorErros::setApresentador({});
        m_amb.encerrar();
    }

    // Urea (45 % N, 2500 / t) and SSP (18 % P2O5, 1400 / t), at least 9 of N
    // and 5.4 of P2O5. A blend: 20 % urea and 80 % SSP, 1620 / t, 9 % N and
    // 14.4 % P2O5. A fertilisation: 20 kg urea and 30 kg SSP, 92 for 50 kg,
    // 18 % N and 10.8 % P2O5. Saving gives a raw material of that
    // composition and cost per tonne, linked to the client.
    void handWorkedMix_data()
    {
        QTest::addColumn<bool>("adubacao");
        QTest::addColumn<double>("custo");
        QTest::addColumn<double>("qtTotal");
        QTest::addColumn<QList<double>>("qts");  // urea, SSP
        QTest::addColumn<QList<double>>("props");
        QTest::addColumn<QList<double>>("teores");  // N, P2O5
        QTest::addColumn<double>("custoProd");
        // 0.2 × 2500 + 0.8 × 1400 = 1620; 0.2 × 45 = 9 % N; 0.8 × 18 = 14.4 % P2O5.
        QTest::newRow("Formulação") << false << 1620.0 << 100.0 << QList<double>{200, 800} << QList<double>{20, 80}
                                    << QList<double>{9, 14.4} << 1620.0;
        // 20 × 2.5 + 30 × 1.4 = 92 for 50 kg; 9 kg N / 50 = 18 %; 5.4 kg P2O5 / 50 = 10.8 %; 92 /
        // 50 kg × 1000 = 1840 per tonne.
        QTest::newRow("Adubação") << true << 92.0 << 50.0 << QList<double>{20, 30} << QList<double>{40, 60}
                                  << QList<double>{18, 10.8} << 1840.0;
    }
    void handWorkedMix()
    {
        QFETCH(bool, adubacao);
        QFETCH(double, custo);
        QFETCH(double, qtTotal);
        QFETCH(QList<double>, qts);
        QFETCH(QList<double>, props);
        QFETCH(QList<double>, teores);
        QFETCH(double, custoProd);

        TdlgSolMicro dlg(Cliente);
        dlg.show();
        // The window opens on the requirements page, and saving and linking stay off until a
        // solution exists.
        QCOMPARE(dlg.pgc->currentWidget(), dlg.pgNutr);
        QVERIFY(!dlg.btnSalvarProd->isEnabled() && !dlg.btnVincCli->isEnabled());
        if (adubacao)
            dlg.radAdub->click();
        SolucaoMicro& s = dlg.solucao();
        QCOMPARE(s.TipoSol(), adubacao ? tfAdub : tfForm);
        // N: at least 9, no maximum; P2O5: from 5.4 to 30.
        requisito(s, 1, 9.0, QVariant());
        requisito(s, 2, 5.4, 30.0);
        QVERIFY(s.nutrientes().fieldByName(QStringLiteral("RESTR")).asBoolean());  // set by the limits
        // Solving must report the optimum, move to the solution page and turn both result buttons
        // on.
        QTest::mouseClick(dlg.btnSolNutr, Qt::LeftButton);
        QVERIFY2(m_erros.isEmpty(), qPrintable(m_erros.join(u'\n')));
        QCOMPARE(m_amb.interacao.mensagens().last(), SolucaoMicro::MsgOtima);
        QCOMPARE(dlg.pgc->currentWidget(), dlg.pgSol);
        QVERIFY(dlg.btnSalvarProd->isEnabled() && dlg.btnVincCli->isEnabled());
        QVERIFY(qAbs(s.CustoTotal() - custo) < 1e-6);
        QVERIFY(qAbs(s.QtTotal() - qtTotal) < 1e-6);
        QCOMPARE(dlg.lblCusto->text(), s.TextoCusto());
        const auto qt = porMateriaPrima(s, QStringLiteral("QT"));
        const auto prop = porMateriaPrima(s, QStringLiteral("PROP"));
        // Borax (3) and Calcário (4) are left out of the mix.
        QCOMPARE(qt.keys(), (QList<int>{1, 2}));  // only what the mix holds
        for (int i = 0; i < 2; ++i) {
            QVERIFY2(qAbs(qt.value(i + 1) - qts[i]) < 1e-6, qPrintable(QString::number(qt.value(i + 1))));
            QVERIFY(qAbs(prop.value(i + 1) - props[i]) < 1e-6);
        }
        const auto comp = composicao(s);
        QCOMPARE(comp.keys(), (QList<int>{1, 2}));  // boron is not in the mix
        QVERIFY(qAbs(comp.value(1) - teores[0]) < 1e-6);
        QVERIFY(qAbs(comp.value(2) - teores[1]) < 1e-6);

        // The raw-material window opens on the mix to name it.
        const QString nome = QStringLiteral("Mistura ") + QString::fromLatin1(QTest::currentDataTag());
        QString proposto;
        // The handler must be set before the click at btnSalvarProd, since the modal window blocks
        // that click until it closes.
        quandoModal([&](QWidget* w) {
            auto* prod = qobject_cast<TfchProdDlg*>(w);
            QVERIFY(prod);
            // The proposed name is read before it is overwritten with the row's own name.
            proposto = prod->edtNome->text();
            escrever(prod->edtNome, nome);
            QTest::mouseClick(prod->btnOk, Qt::LeftButton);
        });
        QTest::mouseClick(dlg.btnSalvarProd, Qt::LeftButton);
        QVERIFY2(proposto.startsWith(SolucaoMicro::PrefixoNomeProd), qPrintable(proposto));
        // The saved mix gets the highest id; anything above 4 is new beyond the fixture and
        // Extras.
        const int prodId = valor(QStringLiteral("select max(Prod_Id) from Prod")).toInt();
        QVERIFY(prodId > 4);
        QCOMPARE(valor(QStringLiteral("select Prod_Nome from Prod where Prod_Id = %1").arg(prodId)).toString(), nome);
        QVERIFY(qAbs(valor(QStringLiteral("select Prod_Custo from Prod where Prod_Id = %1").arg(prodId)).toDouble()
                     - custoProd)
                < 0.01);
        // A saved mix gets UsoMax 0 and one content row per nutrient it holds, equal to the
        // composition within 1e-5.
        QCOMPARE(valor(QStringLiteral("select Prod_UsoMax from Prod where Prod_Id = %1").arg(prodId)).toDouble(), 0.0);
        QCOMPARE(valor(QStringLiteral("select count(*) from RelProdNutr where Prod_Id = %1").arg(prodId)).toInt(), 2);
        for (int n = 1; n <= 2; ++n)
            QVERIFY(qAbs(valor(QStringLiteral("select RelProdNutr_Qt from RelProdNutr where Prod_Id = %1 and "
                                              "Nutr_Id = %2")
                                   .arg(prodId)
                                   .arg(n))
                             .toDouble()
                         - comp.value(n))
                    < 1e-5);
        // Saving also links the new raw material to the client.
        QCOMPARE(valor(QStringLiteral("select count(*) from RelCliProd where Cli_Id = %1 and Prod_Id = %2")
                           .arg(Cliente)
                           .arg(prodId))
                     .toInt(),
                 1);

        // Linking puts both raw materials in the mix, Ureia (1) and SSP (2), on the client.
        QTest::mouseClick(dlg.btnVincCli, Qt::LeftButton);
        QCOMPARE(
            valor(
                QStringLiteral("select count(*) from RelCliProd where Cli_Id = %1 and Prod_Id in (1, 2)").arg(Cliente))
                .toInt(),
            2);
    }

    // Leaving the raw-material window without saving, or cancelling the
    // question, leaves no raw material, no contents and no link behind.
    void saveAsProductCancelledLeavesNothing()
    {
        // One string "products/contents/links" from Firebird's one-row rdb$database, so a single
        // comparison covers all three tables.
        const QString contagem = QStringLiteral(
            "select (select count(*) from Prod) || '/' || (select count(*) from RelProdNutr) || '/' || "
            "(select count(*) from RelCliProd) from rdb$database");
        const QString antes = valor(contagem).toString();
        TdlgSolMicro dlg(Cliente);
        dlg.show();
        requisito(dlg.solucao(), 1, 9.0, QVariant());
        QTest::mouseClick(dlg.btnSolNutr, Qt::LeftButton);
        QVERIFY(dlg.btnSalvarProd->isEnabled());
        bool abriu = false;
        quandoModal([&](QWidget* w) {
            auto* prod = qobject_cast<TfchProdDlg*>(w);
            QVERIFY(prod);
            abriu = true;
            // Answered before cancelling, so the question asked on leaving gets Nao.
            m_amb.interacao.setResposta(Interacao::Resposta::Nao);  // "save before leaving?"
            QTest::mouseClick(prod->btnCcl, Qt::LeftButton);
        });
        QTest::mouseClick(dlg.btnSalvarProd, Qt::LeftButton);
        // The default Sim is restored for the rest of the test.
        m_amb.interacao.setResposta(Interacao::Resposta::Sim);
        QVERIFY(abriu);
        QCOMPARE(valor(contagem).toString(), antes);
    }

    // A candidate without a cost is not a free raw material: the search stops and names it.
    void candidateWithoutCostIsNamed()
    {
        // Ureia loses its cost only for the search and gets it back right after.
        sql({QStringLiteral("update Prod set Prod_Custo = null where Prod_Id = 1")});
        TdlgSolMicro dlg(Cliente);
        dlg.show();
        requisito(dlg.solucao(), 1, 9.0, QVariant());
        QTest::mouseClick(dlg.btnSolNutr, Qt::LeftButton);
        sql({QStringLiteral("update Prod set Prod_Custo = 2500 where Prod_Id = 1")});
        const QString nome = valor(QStringLiteral("select Prod_Nome from Prod where Prod_Id = 1")).toString();
        // Exactly one error, naming both the missing cost and the raw material.
        QVERIFY2(m_erros.size() == 1 && m_erros.first().contains(QStringLiteral("sem custo"))
                     && m_erros.first().contains(nome),
                 qPrintable(m_erros.join(u'\n')));
        // Cleared so cleanup does not fail on the expected error.
        m_erros.clear();
        QVERIFY(!dlg.btnSalvarProd->isEnabled());
    }

    // Requirements no mix can meet: the search says so, names them and leaves
    // the result buttons off; no candidate at all is told too.
    void infeasibleSearch_data()
    {
        QTest::addColumn<QVariant>("minN");
        QTest::addColumn<QVariant>("maxP");
        QTest::addColumn<QString>("explicacao");
        // 50 % N is above Ureia's 45 %, the richest source, so no mix reaches it and the minimum
        // is named.
        QTest::newRow("N above urea's") << QVariant(50.0) << QVariant() << "Nitrogênio (mínimo)";
        // With no requirement, no raw material is relevant.
        QTest::newRow("nothing relevant") << QVariant() << QVariant() << "Nenhuma matéria-prima";
    }
    void infeasibleSearch()
    {
        QFETCH(QVariant, minN);
        QFETCH(QVariant, maxP);
        QFETCH(QString, explicacao);
        TdlgSolMicro dlg(Cliente);
        dlg.show();
        if (!minN.isNull())
            requisito(dlg.solucao(), 1, minN, QVariant());
        QTest::mouseClick(dlg.btnSolNutr, Qt::LeftButton);
        const QString msg = m_amb.interacao.mensagens().last();
        QVERIFY2(msg.startsWith(SolucaoMicro::MsgFase1) && msg.contains(explicacao), qPrintable(msg));
        QVERIFY(!dlg.btnSalvarProd->isEnabled() && !dlg.btnVincCli->isEnabled());
        // The requirements grid stays editable so the user can relax the limits.
        QVERIFY(dlg.grdNutr->isEnabled());
        QCOMPARE(dlg.pgc->currentWidget(), dlg.pgNutr);
    }

    // Group headers come before their nutrients and cannot be edited; the
    // selection rules on the candidates, after boron was asked for.
    void requirementsAndSelectionRules()
    {
        // Built without a window, straight on the database module.
        SolucaoMicro s(*m_amb.dtm, Cliente);
        ds::DataSet& n = s.nutrientes();
        // The first row is the "Macro" group header, TIPO 1, and editing it raises ds::Abort.
        n.first();
        QCOMPARE(n.fieldByName(QStringLiteral("TIPO")).asInteger(), 1);
        QCOMPARE(n.fieldByName(QStringLiteral("NUTR_NOME")).asString(), QStringLiteral("Macro"));
        QVERIFY_THROWS_EXCEPTION(ds::Abort, n.edit());
        // One character per candidate in dataset order, '1' when the boolean field is set.
        const auto coluna = [](SolucaoMicro& sol, const char* campo) {
            QString r;
            ds::DataSet& d = sol.candidatos();
            for (int i = 0; i < d.recordCount(); ++i)
                d.readRow(i, [&] { r += d.fieldByName(QLatin1String(campo)).asBoolean() ? u'1' : u'0'; });
            return r;
        };
        // Borax, Calcário, SSP, Ureia: none holds boron yet.
        requisito(s, 3, QVariant(), 2.0);
        s.MarcarRelevantes();
        QCOMPARE(coluna(s, "NUTR"), QStringLiteral("0000"));
        // Borax gets 11 of boron. A new SolucaoMicro is built because s was loaded before this
        // insert.
        sql({QStringLiteral("insert into RelProdNutr (Prod_Id, Nutr_Id, RelProdNutr_Qt) values (3, 3, 11)")});
        SolucaoMicro b(*m_amb.dtm, Cliente);
        requisito(b, 3, QVariant(), 2.0);
        b.MarcarRelevantes();
        QCOMPARE(coluna(b, "NUTR"), QStringLiteral("1000"));
        using S = SolucaoMicro::Selecao;
        const std::pair<S, QString> regras[] = {
            {S::Inverter, "0000"},           {S::Relevantes, "1000"}, {S::Inverter, "0111"}, {S::Relevantes, "1111"},
            {S::LimparIrrelevantes, "1000"}, {S::Limpar, "0000"},     {S::Todos, "1111"},
        };
        for (const auto& [regra, esperado] : regras) {
            b.AplicarSelecao(regra);
            QCOMPARE(coluna(b, "SEL"), esperado);
        }
    }

    // Random contents, units, costs (some in dollars) and requirements: the
    // designer's mix costs what the cheapest vertex of the same problem
    // costs, meets every requirement, and says infeasible exactly when no
    // vertex is feasible.
    void randomCasesMatchTheEnumeration_data()
    {
        QTest::addColumn<bool>("adubacao");
        QTest::newRow("Formulação") << false;
        QTest::newRow("Adubação") << true;
    }
    void randomCasesMatchTheEnumeration()
    {
        QFETCH(bool, adubacao);
        // Fixed seeds, so each row replays the same twelve cases.
        QRandomGenerator rnd(adubacao ? 41 : 17);
        // fracProp is indexed by a nutrient's unid and kgPeso by its unidAdub, both drawn as 0 or
        // 1 below.
        const std::array<double, 3> fracProp{0.01, 0.000001, 1};
        const std::array<double, 2> kgPeso{1, 0.001};
        int viaveis = 0;
        for (int caso = 0; caso < 12; ++caso) {
            // Contents in each nutrient's own unit.
            std::array<int, 3> unid{}, unidAdub{};
            std::array<std::array<double, 3>, 4> teor{};
            std::vector<double> custoKg(4);
            // All contents are deleted first, so a case holds only the contents it draws.
            QStringList cmd{QStringLiteral("delete from RelProdNutr")};
            for (int nu = 0; nu < 3; ++nu) {
                unid[nu] = rnd.bounded(2) ? 1 : 0;
                unidAdub[nu] = int(rnd.bounded(2));
                cmd << QStringLiteral("update Nutr set Nutr_Unid = %1, Nutr_UnidAdub = %2 where Nutr_Id = %3")
                           .arg(unid[nu])
                           .arg(unidAdub[nu])
                           .arg(nu + 1);
            }
            for (int p = 0; p < 4; ++p) {
                // Cost from 100 to 3099. One in four is in moeda 1 and is multiplied by the 5.0
                // rate. For example, 2000 in moeda 1 gives 10 per kg.
                const int custo = 100 + int(rnd.bounded(3000));
                const int moeda = rnd.bounded(4) == 0 ? 1 : 0;
                custoKg[p] = custo * (moeda == 1 ? 5.0 : 1.0) / 1000.0;
                cmd << QStringLiteral("update Prod set Prod_Custo = %1, Prod_Moeda = %2 where Prod_Id = %3")
                           .arg(custo)
                           .arg(moeda)
                           .arg(p + 1);
                for (int nu = 0; nu < 3; ++nu) {
                    // One pair in three gets no content and keeps teor 0.
                    if (rnd.bounded(3) == 0)
                        continue;
                    // 0.1 to 40.0 in steps of 0.1, times 100 when unid is 1. Two decimals in the
                    // SQL keep the stored value equal to teor.
                    teor[p][nu] = (unid[nu] == 1 ? 100.0 : 1.0) * (1 + int(rnd.bounded(400))) / 10.0;
                    cmd << QStringLiteral("insert into RelProdNutr (Prod_Id, Nutr_Id, RelProdNutr_Qt) values "
                                          "(%1, %2, %3)")
                               .arg(p + 1)
                               .arg(nu + 1)
                               .arg(teor[p][nu], 0, 'f', 2);
                }
            }
            sql(cmd);

            // Built after the updates, so it reads this case's costs, units and contents.
            SolucaoMicro s(*m_amb.dtm, Cliente);
            s.setTipoSol(adubacao ? tfAdub : tfForm);
            std::vector<Linha> linhas;
            if (!adubacao)
                linhas.push_back({std::vector<double>(4, 1.0), 100.0, 0});
            std::vector<double> custo(4);
            std::array<std::vector<double>, 3> coef;
            for (int nu = 0; nu < 3; ++nu) {
                coef[nu].resize(4);
                for (int p = 0; p < 4; ++p)
                    coef[nu][p] =
                        adubacao ? teor[p][nu] * fracProp[unid[nu]] / kgPeso[unidAdub[nu]] : teor[p][nu] / 100.0;
                // Levels up to what a third of the best raw material gives, so some cases fail.
                double topo = 0;
                for (int p = 0; p < 4; ++p)
                    topo = std::max(topo, coef[nu][p] * (adubacao ? 30.0 : 100.0));
                QVariant min, max;
                // A minimum in two cases of three, a maximum in one of three, both rounded to two
                // decimals.
                if (rnd.bounded(3) != 0)
                    min = std::round(topo * rnd.generateDouble() * 1.2 * 100) / 100;
                if (rnd.bounded(3) == 0)
                    max = std::round(topo * (0.5 + rnd.generateDouble()) * 100) / 100;
                requisito(s, nu + 1, min, max);
                // A raw material without any requested nutrient never enters.
                if (!min.isNull())
                    linhas.push_back({coef[nu], min.toDouble(), -1});
                if (!max.isNull())
                    linhas.push_back({coef[nu], max.toDouble(), 1});
            }
            // Relevant: a positive content of a nutrient whose MIN or MAX is set, as read back
            // from the dataset.
            std::vector<bool> relevante(4, false);
            ds::DataSet& n = s.nutrientes();
            for (int nu = 0; nu < 3; ++nu) {
                QVERIFY(n.locate(QStringLiteral("NUTR_ID;TIPO"), QVariantList{nu + 1, 2}));
                if (!n.fieldByName(QStringLiteral("MIN")).isNull() || !n.fieldByName(QStringLiteral("MAX")).isNull())
                    for (int p = 0; p < 4; ++p)
                        relevante[p] = relevante[p] || teor[p][nu] > 0;
            }
            for (int p = 0; p < 4; ++p) {
                custo[p] = custoKg[p];
                if (!relevante[p])  // kept out as the designer keeps it out
                    linhas.push_back({[&] {
                                          std::vector<double> e(4, 0.0);
                                          e[p] = 1;
                                          return e;
                                      }(),
                                      0.0, 1});
            }
            std::vector<double> x;
            const double esperado = menorCusto(custo, linhas, x);
            // The designer must find a mix exactly when the enumeration gives a finite cost.
            const bool achou = s.BuscarSolucao();
            const QString ctx = QStringLiteral("case %1: expected %2, message %3")
                                    .arg(caso)
                                    .arg(esperado)
                                    .arg(m_amb.interacao.mensagens().last());
            QVERIFY2(achou == std::isfinite(esperado), qPrintable(ctx));
            if (!achou)
                continue;
            ++viaveis;
            // Formulation cost is compared divided by 10. In the worked mix, 1620 / 10 = 162 = 2.5
            // × 20 + 1.4 × 80 with proportions summing to 100.
            const double custoDesigner = adubacao ? s.CustoTotal() : s.CustoTotal() / 10.0;
            QVERIFY2(qAbs(custoDesigner - esperado) <= 1e-6 * std::max(1.0, esperado), qPrintable(ctx));
            // The mix meets every requirement in its shown quantities.
            const auto q = porMateriaPrima(s, adubacao ? QStringLiteral("QT") : QStringLiteral("PROP"));
            for (const Linha& l : linhas) {
                double v = 0;
                for (int p = 0; p < 4; ++p)
                    v += l.a[p] * q.value(p + 1);
                const double tol = 1e-6 * std::max(1.0, std::abs(l.b));
                // Rows with sinal > 0 skip the lower check and rows with sinal < 0 skip the upper
                // one, so equality rows get both.
                QVERIFY2(l.sinal > 0 || v >= l.b - tol, qPrintable(ctx));
                QVERIFY2(l.sinal < 0 || v <= l.b + tol, qPrintable(ctx));
            }
        }
        // At least 3 of the 12 cases must be feasible, or the cost comparison was barely
        // exercised.
        QVERIFY(viaveis >= 3);
    }
};

QTEST_MAIN(TstSolMicro)
#include "tst_solmicro.moc"
