// The batch runs over formulations and the formulation copy, on the demo
// database and the real solver.
#include "tests/support/AmbienteBanco.h"
#include "tests/support/FixtureSql.h"

#include "data/EUserException.h"
#include "data/TConfig.h"
#include "data/Tdtm.h"
#include "data/firebird/FbQuery.h"
#include "data/firebird/FbTransaction.h"
#include "formulation/CopiaFormulacao.h"
#include "formulation/LoteFormulacoes.h"
#include "formulation/ProgressoLote.h"
#include "formulation/TPar_MultiFormAct.h"

#include <QtTest>

// This declaration lets the parameter struct be a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(TPar_MultiFormAct)

namespace {

// Plays the progress dialog: keeps what it was shown, cancels when told.
class ProgressoTeste : public ProgressoLote {
public:
    // A value of -1 means start was never called, which atualizarTodasDeClienteInexistente checks.
    int maximo = -1;
    QStringList passos;
    // -1 never cancels.
    int cancelarApos = -1;  // formulations stored before the user cancels
    bool encerrado = false;

    void start(int max) override { maximo = max; }
    // The step number argument is ignored. The recorded text has the form "n/total: formulation
    // name".
    void step(int, const QString& text) override { passos << text; }
    // This reports cancellation once the number of shown steps reaches cancelarApos. With 1, the
    // first formulation is still stored (status 1) and nothing after it is touched.
    bool cancelled() override { return cancelarApos >= 0 && passos.size() >= cancelarApos; }
    void end() override { encerrado = true; }
};

// The demo formulations of "Fazenda Santa Rita" in the order of its list.
const QVector<int> FormsCliente1{1, 4, 2, 3, 5};

// The columns a run must leave alone unless it was asked to change them.
const QString EntradasForm = QStringLiteral(
    "select Form_Nome, Form_Cod, Cli_Id, Usr_Id, Form_Tipo, Form_CotDolar, Form_RestrIcp, Form_RestrProd, "
    "Form_RestrProdInt, Form_RestrProdOpc, Form_TolNutr, Form_TolNutr_MinMax, Form_Prods_Acresc, Form_Prods_Moeda, "
    "Form_Prods_Margem, Form_Obs from Form where Form_Id = %1");
// The ORDER BY keeps row order stable, so two snapshots of the same data compare equal.
const QString EntradasRFP = QStringLiteral(
    "select Prod_Id, RelFormProd_Custo, RelFormProd_Moeda, RelFormProd_Restr, RelFormProd_Min, RelFormProd_Max, "
    "RelFormProd_Opc, RelFormProd_RestrFixa, RelFormProd_SolInt from RelFormProd where Form_Id = %1 order by Prod_Id");
const QString EntradasRFN = QStringLiteral(
    "select Nutr_Id, RelFormNutr_Min, RelFormNutr_Max, RelFormNutr_Restr from RelFormNutr where Form_Id = %1 "
    "order by Nutr_Id");

}  // namespace

class TstLote : public QObject {
    Q_OBJECT

private:
    AmbienteBanco m_amb;

    // Runs the query in its own transaction on the test connection. It returns every row as a list
    // of its column values, in query order.
    QList<QVariantList> linhas(const QString& sql)
    {
        QList<QVariantList> r;
        fb::Transaction tr(m_amb.dtm->sqlCon());
        fb::Query q(tr, sql);
        q.open();
        while (q.next()) {
            QVariantList l;
            for (int i = 0; i < q.columnCount(); ++i)
                l << q.value(i);
            r << l;
        }
        return r;
    }
    QVariant valor(const QString& sql)
    {
        const auto l = linhas(sql);
        // Returns the first column of the first row, or an invalid QVariant when there are no
        // rows. Through toInt, status then reads a missing formulation as 0.
        return l.isEmpty() ? QVariant() : l.first().value(0);
    }
    int status(int formId)
    {
        return valor(QStringLiteral("select Form_OtimizStatus from Form where Form_Id = %1").arg(formId)).toInt();
    }
    QList<QVariantList> entradas(int formId)
    {
        // Concatenates the Form, RelFormProd and RelFormNutr inputs, so a change in any of the
        // three tables fails the comparison.
        return linhas(EntradasForm.arg(formId)) + linhas(EntradasRFP.arg(formId)) + linhas(EntradasRFN.arg(formId));
    }
    QList<QVariantList> tudo(int formId)
    {
        // Adds the optimisation outputs to the inputs: status, cost, price, quantity and
        // Form_DHUA, plus each product's quantity, share and total cost. Equal tudo snapshots
        // prove that a formulation was not touched at all.
        return entradas(formId)
               + linhas(QStringLiteral("select Form_OtimizStatus, Form_Custo, Form_Preco, Form_Qt, Form_DHUA from Form "
                                       "where Form_Id = %1")
                            .arg(formId))
               + linhas(QStringLiteral("select Prod_Id, RelFormProd_Qt, RelFormProd_Prop, RelFormProd_CustoTotal from "
                                       "RelFormProd where Form_Id = %1 order by Prod_Id")
                            .arg(formId));
    }
    void sql(const QStringList& comandos) { executarSql(m_amb.dtm->sqlCon(), comandos); }

    // Builds a run that only re-optimises the given formulations. Prices are not updated and the
    // other options keep their defaults.
    static TPar_MultiFormAct soOtimizar(const QVector<int>& ids)
    {
        TPar_MultiFormAct p;
        p.Forms.vet_Id = ids;
        p.Atualizar_Prod = false;
        p.Otimizar = true;
        return p;
    }

private slots:
    void initTestCase()
    {
        m_amb.preparar();
        TConfig::setCotDolar(5.0);  // the demo formulations' rate: opening them changes nothing
    }

    // Each test function and each data row starts on a fresh database, so changes made by one
    // never reach the next.
    void init() { m_amb.novoBanco(true, Interacao::Resposta::Nao); }

    void cleanup() { m_amb.encerrar(); }

    void otimizarSoReotimizaSemMudarCampos()
    {
        const auto antes1 = entradas(1), antes2 = entradas(2);
        ProgressoTeste progresso;
        // MultiComandos returns true when every chosen formulation was processed.
        QVERIFY(LoteFormulacoes(*m_amb.dtm, progresso).MultiComandos(soOtimizar({1, 2})));

        QCOMPARE(progresso.maximo, 2);
        QCOMPARE(progresso.passos, QStringList({QStringLiteral("1/2: 04-14-08"), QStringLiteral("2/2: 10-10-10")}));
        QVERIFY(progresso.encerrado);
        // Exactly one message is expected: the completion notice.
        QCOMPARE(m_amb.interacao.mensagens(), QStringList{LoteFormulacoes::MsgConcluida});
        QCOMPARE(status(1), 1);
        QCOMPARE(status(2), 1);
        QVERIFY(valor(QStringLiteral("select Form_Custo from Form where Form_Id = 1")).toDouble() > 0);
        QCOMPARE(entradas(1), antes1);
        QCOMPARE(entradas(2), antes2);
        // Formulation 3 was not in the list, so its status stays 0.
        QCOMPARE(status(3), 0);  // not chosen
    }

    void alteracaoDeCampos_data()
    {
        QTest::addColumn<TPar_MultiFormAct>("par");
        QTest::addColumn<QString>("campoForm");
        QTest::addColumn<QVariant>("valorForm");
        QTest::addColumn<QString>("colunaRFP");
        QTest::addColumn<QString>("esperadoRFP");  // rows not fixed; the fixed row keeps "F"

        TPar_MultiFormAct p;
        p.Forms.vet_Id = {1};
        p.Atualizar_Prod = false;
        p.Otimizar = false;

        // Only the formulation flag is requested here. With SolInt_MatPrm false, the ingredient
        // rows are expected to keep "F".
        TPar_MultiFormAct solIntSo = p;
        // The second member must be a value the batch accepts. In entradaInvalidaNaoMudaNada, 2 is
        // refused.
        solIntSo.SolInt = {true, 1};
        solIntSo.SolInt_MatPrm = false;
        QTest::newRow("Solução de Inteiros, só a formulação")
            << solIntSo << "FORM_RESTRPRODINT" << QVariant("T") << "RelFormProd_SolInt"
            << "F";

        TPar_MultiFormAct solInt = solIntSo;
        solInt.SolInt_MatPrm = true;
        QTest::newRow("Solução de Inteiros nos ingredientes")
            << solInt << "FORM_RESTRPRODINT" << QVariant("T") << "RelFormProd_SolInt"
            << "T";

        TPar_MultiFormAct opc = p;
        opc.Opc = {true, 1};
        QTest::newRow("Opcionais nos ingredientes") << opc << "FORM_RESTRPRODOPC" << QVariant("T") << "RelFormProd_Opc"
                                                    << "T";

        TPar_MultiFormAct opcInativo = p;
        // Even with the option inactive, the formulation column is expected to be written as "F",
        // and so are the non-fixed ingredient rows.
        opcInativo.Opc = {false, 1};
        QTest::newRow("Opcionais inativo") << opcInativo << "FORM_RESTRPRODOPC" << QVariant("F") << "RelFormProd_Opc"
                                           << "F";

        TPar_MultiFormAct tol = p;
        tol.TolNutr = {true, 1};
        tol.TolNutr_MinMax = 1.5;
        // The tolerance sets a numeric column. RelFormProd_SolInt is checked only as a column the
        // run must not change.
        QTest::newRow("Tolerância") << tol << "FORM_TOLNUTR_MINMAX" << QVariant(1.5) << "RelFormProd_SolInt"
                                    << "F";
    }

    void alteracaoDeCampos()
    {
        QFETCH(TPar_MultiFormAct, par);
        QFETCH(QString, campoForm);
        QFETCH(QVariant, valorForm);
        QFETCH(QString, colunaRFP);
        QFETCH(QString, esperadoRFP);

        // Ureia (1) is fixed: its flags are the user's and stay.
        sql({QStringLiteral("update RelFormProd set RelFormProd_RestrFixa = 'T' where Form_Id = 1 and Prod_Id = 1")});
        // This is the snapshot of a formulation outside the run, compared again at the end.
        const auto outra = tudo(2);

        ProgressoTeste progresso;
        QVERIFY(LoteFormulacoes(*m_amb.dtm, progresso).MultiComandos(par));

        const QVariant gravado = valor(QStringLiteral("select %1 from Form where Form_Id = 1").arg(campoForm));
        // Numeric columns are compared as doubles. Flag columns are trimmed, so padding of a
        // fixed-width value does not matter.
        if (valorForm.typeId() == QMetaType::Double)
            QCOMPARE(gravado.toDouble(), valorForm.toDouble());
        else
            QCOMPARE(gravado.toString().trimmed(), valorForm.toString());
        // Activating the tolerance must also turn on Form_TolNutr, besides storing its value.
        if (par.TolNutr.Ativo)
            QCOMPARE(valor(QStringLiteral("select Form_TolNutr from Form where Form_Id = 1")).toString(),
                     QStringLiteral("T"));

        const auto valores =
            linhas(QStringLiteral("select Prod_Id, %1 from RelFormProd where Form_Id = 1").arg(colunaRFP));
        // At least two rows are needed so that both the fixed row and a non-fixed row are checked.
        QVERIFY(valores.size() > 1);
        for (const QVariantList& l : valores) {
            // Product 1 was marked fixed above, so its flag must stay "F" even when every other
            // row becomes "T".
            const QString esperado = l.at(0).toInt() == 1 ? QStringLiteral("F") : esperadoRFP;
            QCOMPARE(l.at(1).toString().trimmed(), esperado);
        }
        QCOMPARE(tudo(2), outra);
    }

    void cancelarAposAPrimeiraDeixaAsOutras()
    {
        const auto antes2 = tudo(2), antes3 = tudo(3);
        ProgressoTeste progresso;
        progresso.cancelarApos = 1;
        // Cancelling makes the run return false.
        QVERIFY(!LoteFormulacoes(*m_amb.dtm, progresso).MultiComandos(soOtimizar({1, 2, 3})));

        // Only the first step is shown: cancellation is honoured before formulation 2 starts.
        QCOMPARE(progresso.passos, QStringList{QStringLiteral("1/3: 04-14-08")});
        // The dialog is closed even though the run was cancelled.
        QVERIFY(progresso.encerrado);
        QCOMPARE(m_amb.interacao.mensagens(), QStringList{LoteFormulacoes::MsgInterrompida});
        QCOMPARE(status(1), 1);
        QCOMPARE(tudo(2), antes2);
        QCOMPARE(tudo(3), antes3);
    }

    void atualizarTodasUsaOsPrecosDoCliente()
    {
        // This gives client 2 new price settings and marks its formulations as not current. The
        // run must store the client's values and set Form_CliProdAtual back to "T".
        sql({QStringLiteral("update Cli set Cli_Prods_Moeda = 0, Cli_Prods_Acresc = 20, Cli_Prods_Margem = 5 "
                            "where Cli_Id = 2"),
             QStringLiteral("update Form set Form_CliProdAtual = 'F' where Cli_Id = 2")});
        const auto antes1 = tudo(1);
        ProgressoTeste progresso;
        QVERIFY(LoteFormulacoes(*m_amb.dtm, progresso).AtualizarTodas(2));

        // Client 2 has two formulations, 6 and 7, which are the ones checked below.
        QCOMPARE(progresso.maximo, 2);
        QCOMPARE(progresso.passos, QStringList({QStringLiteral("1/2: 04-14-08"), QStringLiteral("2/2: 05-25-15")}));
        QCOMPARE(m_amb.interacao.mensagens(), QStringList{LoteFormulacoes::MsgConcluida});
        for (int id : {6, 7}) {
            const QVariantList f =
                linhas(QStringLiteral("select Form_Prods_Moeda, Form_Prods_Acresc, Form_Prods_Margem, "
                                      "Form_CliProdAtual, Form_OtimizStatus from Form where Form_Id = %1")
                           .arg(id))
                    .first();
            QCOMPARE(f.at(0).toInt(), 0);
            QCOMPARE(f.at(1).toDouble(), 20.0);
            QCOMPARE(f.at(2).toDouble(), 5.0);
            QCOMPARE(f.at(3).toString(), QStringLiteral("T"));
            QCOMPARE(f.at(4).toInt(), 1);
        }
        // Formulation 1 belongs to client 1 and must be left exactly as it was.
        QCOMPARE(tudo(1), antes1);  // another client's
    }

    void atualizarTodasCanceladaDeixaAsOutras()
    {
        QVector<QList<QVariantList>> antes;
        for (int id : FormsCliente1)
            antes << tudo(id);
        ProgressoTeste progresso;
        // Cancelling after two steps leaves formulations 1 and 4 optimised. Formulations 2, 3 and
        // 5 (indexes 2 to 4) must keep their snapshots.
        progresso.cancelarApos = 2;
        QVERIFY(!LoteFormulacoes(*m_amb.dtm, progresso).AtualizarTodas(1));

        QCOMPARE(progresso.passos.size(), 2);
        QCOMPARE(m_amb.interacao.mensagens(), QStringList{LoteFormulacoes::MsgInterrompida});
        QCOMPARE(status(1), 1);
        QCOMPARE(status(4), 1);
        for (int i = 2; i < FormsCliente1.size(); ++i)
            QCOMPARE(tudo(FormsCliente1.at(i)), antes.at(i));
    }

    // The third formulation of the client's list cannot store its solution,
    // or has a raw material without a cost: nothing of it is stored,
    // ingredient changes of the same run included.
    void erroInterrompeOLote_data()
    {
        QTest::addColumn<int>("modo");  // 0 Multi-Comandos, 1 the same changing ingredients, 2 Atualizar Todas
        QTest::addColumn<QStringList>("mensagens");
        QTest::addColumn<QString>("falha");
        // The trigger raises a database exception as soon as any quantity of formulation 2 is
        // updated, that is, when its solution would be stored.
        const QString gravacao =
            QStringLiteral("create trigger TST_FALHA for RelFormProd before update as begin "
                           "if (new.Form_Id = 2 and new.RelFormProd_Qt is distinct from old.RelFormProd_Qt) then "
                           "exception EX_VALOR_INVALIDO 'Falha de teste.'; end");
        // This clears the cost of formulation 2's lowest-numbered raw material.
        const QString semCusto =
            QStringLiteral("update RelFormProd set RelFormProd_Custo = null where Form_Id = 2 "
                           "and Prod_Id = (select min(Prod_Id) from RelFormProd where Form_Id = 2)");
        // The expected messages differ by mode. The Multi-Comandos rows expect the completion
        // notice, while Atualizar Todas expects none.
        QTest::newRow("Multi-Comandos") << 0 << QStringList{LoteFormulacoes::MsgConcluida} << gravacao;
        QTest::newRow("Multi-Comandos nos ingredientes") << 1 << QStringList{LoteFormulacoes::MsgConcluida} << gravacao;
        QTest::newRow("Atualizar Todas") << 2 << QStringList() << gravacao;
        QTest::newRow("Multi-Comandos, matéria-prima sem custo")
            << 1 << QStringList{LoteFormulacoes::MsgConcluida} << semCusto;
    }

    void erroInterrompeOLote()
    {
        QFETCH(int, modo);
        QFETCH(QStringList, mensagens);
        QFETCH(QString, falha);

        sql({falha});
        QVector<QList<QVariantList>> antes;
        for (int id : FormsCliente1)
            antes << tudo(id);

        ProgressoTeste progresso;
        LoteFormulacoes lote(*m_amb.dtm, progresso);
        TPar_MultiFormAct par = soOtimizar(FormsCliente1);
        // Mode 1 also changes ingredient flags, so the failed formulation must lose those changes
        // along with its solution.
        if (modo == 1)
            par.SolInt = {true, 1};
        bool falhou = false;
        try {
            if (modo == 2)
                lote.AtualizarTodas(1);
            else
                lote.MultiComandos(par);
        } catch (const std::exception&) {
            falhou = true;
        }
        QVERIFY(falhou);
        QVERIFY(progresso.encerrado);
        // Three steps were shown: the error came on formulation 2, the third in the list.
        QCOMPARE(progresso.passos.size(), 3);
        QCOMPARE(m_amb.interacao.mensagens(), mensagens);
        // Formulations 1 and 4, processed before the failure, keep their stored results.
        QCOMPARE(status(1), 1);
        QCOMPARE(status(4), 1);
        for (int i = 2; i < FormsCliente1.size(); ++i)
            QCOMPARE(tudo(FormsCliente1.at(i)), antes.at(i));  // the failed one and those after it
    }

    void entradaInvalidaNaoMudaNada_data()
    {
        QTest::addColumn<TPar_MultiFormAct>("par");
        QTest::addColumn<QString>("mensagem");

        TPar_MultiFormAct valor = soOtimizar({1, 2});
        // The second member is 2 here, which the batch must refuse before it changes anything.
        valor.SolInt = {true, 2};
        QTest::newRow("valor fora da lista") << valor << "Valor inválido para \"Solução de Inteiros\".";

        // The unknown formulation comes first and formulation 1 follows it. The refusal must come
        // before formulation 1 is touched, and the message must name 999.
        TPar_MultiFormAct inexistente = soOtimizar({999, 1});
        QTest::newRow("solução inexistente") << inexistente << "Solução 999 não encontrada.";
    }

    void entradaInvalidaNaoMudaNada()
    {
        QFETCH(TPar_MultiFormAct, par);
        QFETCH(QString, mensagem);
        const auto antes = tudo(1);
        ProgressoTeste progresso;
        try {
            LoteFormulacoes(*m_amb.dtm, progresso).MultiComandos(par);
            QFAIL("o lote não deveria terminar");
        } catch (const EUserException& e) {
            QCOMPARE(e.mensagem(), mensagem);
        }
        // In both rows, formulation 1 must be exactly as before the failed call.
        QCOMPARE(tudo(1), antes);
    }

    void atualizarTodasDeClienteInexistente()
    {
        ProgressoTeste progresso;
        QVERIFY_THROWS_EXCEPTION(EUserException, LoteFormulacoes(*m_amb.dtm, progresso).AtualizarTodas(99));
        // The unknown client is refused before the progress dialog is started.
        QCOMPARE(progresso.maximo, -1);
    }

    void copia_data()
    {
        QTest::addColumn<int>("origem");
        QTest::addColumn<QVariant>("cliente");  // invalid: keep the source's
        QTest::addColumn<QVariant>("nome");
        QTest::addColumn<QString>("erro");  // empty: copied

        // The same name can be reused under another client.
        QTest::newRow("mesmo nome, outro cliente") << 2 << QVariant(2) << QVariant() << "";
        QTest::newRow("novo nome, mesmo cliente") << 2 << QVariant() << QVariant("10-10-10 B") << "";
        QTest::newRow("mesmo nome, mesmo cliente") << 2 << QVariant() << QVariant() << CopiaFormulacao::MsgNomeUsado;
        // Formulation 1's name is already used by a formulation of client 2; its first step in
        // atualizarTodasUsaOsPrecosDoCliente shows "04-14-08". Copying it there is refused.
        QTest::newRow("nome do outro cliente") << 1 << QVariant(2) << QVariant() << CopiaFormulacao::MsgNomeUsado;
        QTest::newRow("nome vazio") << 2 << QVariant(2) << QVariant("")
                                    << "O campo \"Nome da Formulação\" deve ter um valor.";
        QTest::newRow("nome em branco") << 2 << QVariant(2) << QVariant("   ")
                                        << "O campo \"Nome da Formulação\" deve ter um valor.";
        QTest::newRow("cliente inexistente") << 2 << QVariant(99) << QVariant() << "Cliente 99 não encontrado.";
    }

    void copia()
    {
        QFETCH(int, origem);
        QFETCH(QVariant, cliente);
        QFETCH(QVariant, nome);
        QFETCH(QString, erro);

        const qlonglong formas = contar(m_amb.dtm->sqlCon(), QStringLiteral("select count(*) from Form"));
        CopiaFormulacao copia(*m_amb.dtm, origem);
        // Formulations 1 and 2 both belong to client 1, whose name the copy exposes.
        QCOMPARE(copia.origCliId(), 1);
        QCOMPARE(copia.origCliNome(), QStringLiteral("Fazenda Santa Rita"));
        ds::DataSet& d = copia.destino();
        if (cliente.isValid())
            d.fieldByName(QStringLiteral("CLI_ID")).setValue(cliente);
        if (nome.isValid())
            d.fieldByName(QStringLiteral("FORM_NOME")).setValue(nome);
        // These values are read back after the overrides, so they hold either the new value or the
        // one taken from the source.
        const QString nomeFinal = d.fieldByName(QStringLiteral("FORM_NOME")).asString();
        const int cliFinal = d.fieldByName(QStringLiteral("CLI_ID")).asInteger();

        if (!erro.isEmpty()) {
            try {
                copia.Copiar();
                QFAIL("a cópia deveria ser recusada");
            } catch (const EUserException& e) {
                QCOMPARE(e.mensagem(), erro);
            }
            // A refused copy adds no Form row.
            QCOMPARE(contar(m_amb.dtm->sqlCon(), QStringLiteral("select count(*) from Form")), formas);
            return;
        }
        const int novo = copia.Copiar();
        QVERIFY(novo > 0);
        const QVariantList f =
            linhas(QStringLiteral("select Form_Nome, Cli_Id from Form where Form_Id = %1").arg(novo)).first();
        QCOMPARE(f.at(0).toString(), nomeFinal);
        QCOMPARE(f.at(1).toInt(), cliFinal);
        QCOMPARE(contar(m_amb.dtm->sqlCon(), QStringLiteral("select count(*) from Form")), formas + 1);
        // The copy must have exactly as many ingredient rows as its source.
        QCOMPARE(contar(m_amb.dtm->sqlCon(),
                        QStringLiteral("select count(*) from RelFormProd where Form_Id = %1").arg(novo)),
                 contar(m_amb.dtm->sqlCon(),
                        QStringLiteral("select count(*) from RelFormProd where Form_Id = %1").arg(origem)));
    }

    // A name the copy would store with a control character is refused, and nothing is copied.
    void copiaRecusaNomeComCaractereDeControle()
    {
        const qlonglong formas = contar(m_amb.dtm->sqlCon(), QStringLiteral("select count(*) from Form"));
        for (const QString& nome :
             {QStringLiteral("10-10\t10"), QStringLiteral("10-10\n10"), QStringLiteral("10\x01")}) {
            CopiaFormulacao copia(*m_amb.dtm, 2);
            try {
                copia.destino().fieldByName(QStringLiteral("FORM_NOME")).setValue(nome);
                copia.Copiar();
                QFAIL("a name with a control character was copied");
            } catch (const EUserException& e) {
                QVERIFY2(e.mensagem().contains(QStringLiteral("caractere de controle")), qPrintable(e.mensagem()));
            }
        }
        // None of the three attempts added a row.
        QCOMPARE(contar(m_amb.dtm->sqlCon(), QStringLiteral("select count(*) from Form")), formas);
    }

    // The constructor itself throws for a formulation that does not exist.
    void copiaDeSolucaoInexistente() { QVERIFY_THROWS_EXCEPTION(EUserException, CopiaFormulacao(*m_amb.dtm, 999)); }
};

QTEST_GUILESS_MAIN(TstLote)
#include "tst_lote.moc"
