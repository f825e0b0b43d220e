// Every stored raw-material price follows its data after every path that
// may change it: the record's commands, the batch runs and the command line.
// The expected prices are worked out apart from the program (RegraPrecoTeste), from the rule
//   price = (cost × rate if dollar + increment × rate if dollar) / (1 − margin/100)
// with the formulation's rate for a cost and the configured one for an
// increment, never read back from the program's code.
#include "tests/support/AmbienteBanco.h"
#include "tests/support/ExecucaoCli.h"
#include "tests/support/FixtureSql.h"
#include "tests/support/RegraPrecoTeste.h"

#include "data/EUserException.h"
#include "data/TConfig.h"
#include "formulation/LoteFormulacoes.h"
#include "formulation/ProgressoLote.h"
#include "formulation/TPar_MultiFormAct.h"
#include "formulation/TfchForm.h"

#include <QtTest>

#include <functional>

namespace {

// The demo formulations of "Fazenda Santa Rita" (margin 12 %, increment R$ 50).
const QVector<int> FormsCliente1{1, 2, 3, 4, 5};
constexpr double CotacaoNova = 6.0;  // the demo formulations were priced at 5.0

}  // namespace

class TstPrecos;
using Caminho = std::function<void(TstPrecos&)>;
Q_DECLARE_METATYPE(Caminho)

class TstPrecos : public QObject {
    Q_OBJECT

    AmbienteBanco m_amb;

    QVariant valor(const QString& sql) { return valorSql(m_amb.dtm->sqlCon(), sql); }
    void sql(const QStringList& comandos) { executarSql(m_amb.dtm->sqlCon(), comandos); }

    void editar(int id, const std::function<void(TfchForm&)>& f)
    {
        TfchFormTipo::instancia().execPropProc(faEdt, QStringLiteral("Form_Id"), id, QString(), QVariant(), QString(),
                                               nullptr, [&](TNBaseFicha& b) { f(static_cast<TfchForm&>(b)); });
    }

    // kavenor-cli on the test's database with the configured rate at 6, the
    // test's own connection closed meanwhile (one process per embedded file).
    void cli(const QStringList& argumentos)
    {
        m_amb.dtm.reset();
        const SaidaCli s = executarCli(QStringLiteral(KAVENOR_CLI),
                                       argumentos + QStringList{QStringLiteral("--banco"), m_amb.banco->arquivo()},
                                       "[Geral]\nCotDolar=6\n");
        m_amb.novoDtm();
        QVERIFY2(s.codigo == 0 || s.codigo == 2, qPrintable(s.linhas.join(u'\n') + s.erros));
    }

private slots:
    void initTestCase() { m_amb.preparar(); }

    void init()
    {
        m_amb.novoBanco();
        TConfig::setCotDolar(5.0);
    }

    void cleanup() { TConfig::setCotDolar(5.0); }

    // What each path leaves: the configured rate went from 5 to 6, one raw
    // material of each formulation costs dollars, and the first formulation's
    // margin became 30 % with its stored prices left as they were.
    void precosSeguemOsDados_data()
    {
        QTest::addColumn<Caminho>("caminho");
        QTest::addColumn<QVector<int>>("forms");
        const auto lote = [](const std::function<void(LoteFormulacoes&)>& f) {
            return [f](TstPrecos& t) {
                SemProgressoLote progresso;
                LoteFormulacoes l(*t.m_amb.dtm, progresso);
                f(l);
            };
        };
        QTest::newRow("Otimizar") << Caminho([](TstPrecos& t) { t.editar(1, [](TfchForm& f) { f.Otimizar(); }); })
                                  << QVector<int>{1};
        QTest::newRow("Recalcular")
            << Caminho([](TstPrecos& t) { t.editar(1, [](TfchForm& f) { f.RecalcularSolucao(); }); })
            << QVector<int>{1};
        QTest::newRow("Atualizar Biblioteca") << Caminho([](TstPrecos& t) {
            t.editar(1, [](TfchForm& f) {
                f.Atualizar_Prod();
                f.RecalcularSolucao();
            });
        }) << QVector<int>{1};
        QTest::newRow("Importar Biblioteca do Cliente") << Caminho([](TstPrecos& t) {
            t.editar(1, [](TfchForm& f) {
                f.Atualizar_Prod();
                f.ImportarBiblioCli();
                f.RecalcularSolucao();
            });
        }) << QVector<int>{1};
        QTest::newRow("cotação conferida ao abrir")
            << Caminho([](TstPrecos& t) { t.editar(1, [](TfchForm&) {}); }) << QVector<int>{1};
        QTest::newRow("Multi-Comandos, só a biblioteca") << Caminho(lote([](LoteFormulacoes& l) {
            TPar_MultiFormAct par;
            par.Forms.vet_Id = {1, 4};
            par.Otimizar = false;
            l.MultiComandos(par);
        })) << QVector<int>{1, 4};
        QTest::newRow("Atualizar Todas") << Caminho(lote([](LoteFormulacoes& l) { l.AtualizarTodas(1); }))
                                         << FormsCliente1;
        QTest::newRow("kavenor-cli otimizar")
            << Caminho([](TstPrecos& t) { t.cli({QStringLiteral("otimizar"), QStringLiteral("1")}); })
            << QVector<int>{1};
        QTest::newRow("kavenor-cli recalcular")
            << Caminho([](TstPrecos& t) { t.cli({QStringLiteral("recalcular"), QStringLiteral("1")}); })
            << QVector<int>{1};
        QTest::newRow("kavenor-cli atualizar-biblioteca") << Caminho([](TstPrecos& t) {
            t.cli({QStringLiteral("atualizar-biblioteca"), QStringLiteral("1")});
        }) << QVector<int>{1};
        QTest::newRow("kavenor-cli atualizar-todas")
            << Caminho([](TstPrecos& t) { t.cli({QStringLiteral("atualizar-todas"), QStringLiteral("1")}); })
            << FormsCliente1;
        QTest::newRow("kavenor-cli otimizar --todas")
            << Caminho([](TstPrecos& t) { t.cli({QStringLiteral("otimizar"), QStringLiteral("--todas")}); })
            << QVector<int>{1, 2, 3, 4, 5, 6, 7};
    }

    void precosSeguemOsDados()
    {
        QFETCH(Caminho, caminho);
        QFETCH(QVector<int>, forms);
        sql({QStringLiteral("update RelFormProd set RelFormProd_Moeda = 1, RelFormProd_Custo = 610 where Prod_Id = 1"),
             QStringLiteral("update RelCliProd set RelCliProd_Moeda = 1, RelCliProd_Custo = 610 where Prod_Id = 1"),
             QStringLiteral("update Form set Form_Prods_Margem = 30 where Form_Id = 1")});
        TConfig::setCotDolar(CotacaoNova);
        caminho(*this);
        QString divergencias;
        for (int id : forms)
            divergencias += divergenciasPrecosFormulacao(m_amb.dtm->sqlCon(), id, CotacaoNova);
        QVERIFY2(divergencias.isEmpty(), qPrintable(divergencias));
    }

    // The figures of a dollar raw material at US$ 610, increment R$ 50 and
    // margin 12 %: at the rate of 5 its price is 3.522,73; once the rate is
    // 6, recalculating makes it 4.215,91.
    void recalcularComCotacaoNova()
    {
        sql({QStringLiteral("update RelFormProd set RelFormProd_Moeda = 1, RelFormProd_Custo = 610 "
                            "where Form_Id = 1 and Prod_Id = 1")});
        editar(1, [](TfchForm& f) { f.RecalcularSolucao(); });
        const QString preco =
            QStringLiteral("select RelFormProd_Preco from RelFormProd where Form_Id = 1 and Prod_Id = 1");
        QCOMPARE(valor(preco).toDouble(), 3522.7273);
        TConfig::setCotDolar(CotacaoNova);
        editar(1, [](TfchForm& f) { f.RecalcularSolucao(); });
        QCOMPARE(valor(preco).toDouble(), 4215.9091);
    }

    // An empty cost has no price anywhere: the run stops and names the raw
    // material instead of pricing it as free.
    void custoVazioNaoTemPreco()
    {
        sql({QStringLiteral("update RelFormProd set RelFormProd_Custo = null where Form_Id = 1 and Prod_Id = 1")});
        QString mensagem;
        editar(1, [&](TfchForm& f) {
            try {
                f.Otimizar();
            } catch (const EUserException& e) {
                mensagem = e.mensagem();
            }
        });
        const QString nome = valor(QStringLiteral("select Prod_Nome from Prod where Prod_Id = 1")).toString();
        QVERIFY2(mensagem.contains(QStringLiteral("sem custo")) && mensagem.contains(nome), qPrintable(mensagem));
        editar(1, [](TfchForm& f) { f.AbrirRFP(); });
        QVERIFY(valor(QStringLiteral("select RelFormProd_Preco from RelFormProd where Form_Id = 1 and Prod_Id = 1"))
                    .isNull());
    }
};

QTEST_GUILESS_MAIN(TstPrecos)
#include "tst_precos.moc"
