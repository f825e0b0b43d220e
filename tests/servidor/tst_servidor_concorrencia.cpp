// Two users on one server database: record objects of each on connections
// of their own, and the engine's conflicts between their transactions.
#include "tests/support/ConfigTeste.h"
#include "tests/support/FixtureSql.h"
#include "tests/support/ServidorFirebirdTeste.h"

#include "data/Interacao.h"
#include "data/TConfig.h"
#include "data/Tdtm.h"
#include "data/firebird/FbConnection.h"
#include "data/firebird/FbError.h"
#include "data/firebird/FbQuery.h"
#include "data/firebird/FbTransaction.h"
#include "data/firebird/RepeticaoConflito.h"
#include "formulation/EdicaoFormulacao.h"
#include "formulation/TfchCli.h"
#include "formulation/TfchCliCont.h"
#include "formulation/TfchForm.h"
#include "masterdata/TfchProd.h"
#include "masterdata/TfchUsr.h"

#include <QtTest>

#include <future>
#include <map>
#include <thread>

// Checks what two users see when they work on one server database. The test database is copied to
// the server once, in initTestCase, and saved as the program's configured database, so changes
// made by one test carry over into the next. Each test reads what is really stored through raw
// fb::Connection objects opened by conectar. Each simulated user gets its own data module from
// Usuario, and each record object is opened right after its user's module is built. esperouTrava
// polls the engine's monitoring tables so a test knows another attachment is blocked before it
// releases the lock.
class TstServidorConcorrencia : public QObject {
    Q_OBJECT

private:
    ConfigTeste m_cfg;
    std::unique_ptr<ServidorFirebirdTeste> m_srv;
    // Server path returned by copiarBancoTeste. It stays empty when the server is not active,
    // because initTestCase returns early.
    QString m_banco;

    // One user: a data module on the server database with its own answers.
    struct Usuario {
        // Answers Sim to every question and records database errors; the tests count those through
        // errosBanco instead of catching exceptions.
        InteracaoSilenciosa interacao{Interacao::Resposta::Sim};
        // Declared after interacao, so the data module, which is built from it, is destroyed
        // before it.
        std::unique_ptr<Tdtm> dtm;
        explicit Usuario(const QString& banco)
        {
            dtm = std::make_unique<Tdtm>(interacao);
            dtm->setDatabaseForcado(banco);
            dtm->conectar();
        }
    };

    // Each call opens a fresh attachment to conc.fdb with the server's parameters; the return
    // value lets a caller chain on the same connection.
    fb::Connection& conectar(fb::Connection& con) const
    {
        con.open(m_srv->params(QStringLiteral("conc.fdb")));
        return con;
    }

    // Whether another attachment came to run a statement holding `trecho`
    // (which then waits on a lock), within a minute.
    static bool esperouTrava(fb::Connection& con, const QString& trecho)
    {
        // Up to 1200 polls of 50 ms each, about 60 seconds. mon$state = 1 selects statements that
        // are running. Excluding current_connection matters because this query's own text also
        // contains `trecho` and would otherwise count itself.
        for (int i = 0; i < 1200; ++i) {
            if (contar(con, QStringLiteral("select count(*) from mon$statements s where s.mon$state = 1 and "
                                           "s.mon$attachment_id <> current_connection and s.mon$sql_text "
                                           "containing '%1'")
                                .arg(trecho))
                > 0)
                return true;
            QThread::msleep(50);
        }
        return false;
    }

private slots:
    void initTestCase()
    {
        m_cfg.iniciar();
        m_srv = std::make_unique<ServidorFirebirdTeste>();
        // Without a server nothing is copied or saved, so m_banco stays empty.
        if (!m_srv->ativo())
            return;
        m_banco = m_srv->copiarBancoTeste(QStringLiteral("conc.fdb"));
        TConfig::SalvarBanco(m_banco, QLatin1String(ServidorFirebirdTeste::Usuario),
                             QLatin1String(ServidorFirebirdTeste::Senha));
    }
    void cleanupTestCase() { m_srv.reset(); }

    // The second user's save of a raw material someone changed since it was
    // read is refused with the message, the record shows what the database
    // holds, and nothing of the first user's change is lost.
    void materiaPrimaAlteradaPorOutro()
    {
        EXIGIR_SERVIDOR(*m_srv);
        fb::Connection con;
        conectar(con);
        // The lowest Prod_Id gives the same raw material on every run. coalesce turns a null note
        // into an empty string, so it compares equal to what the record shows.
        const int prodId = valorSql(con, QStringLiteral("select min(Prod_Id) from Prod")).toInt();
        const QString obsAntes =
            valorSql(con, QStringLiteral("select coalesce(Prod_Obs, '') from Prod where Prod_Id = %1").arg(prodId))
                .toString();

        Usuario primeiro(m_banco);
        TfchProd a;
        a.ligarMestre();
        a.SetKeyParams(faEdt, QStringLiteral("Prod_Id"), prodId);
        // Both record objects are open before the first change, so b still holds the values it
        // read then.
        a.mestre().open();
        Usuario segundo(m_banco);
        TfchProd b;
        b.ligarMestre();
        b.SetKeyParams(faEdt, QStringLiteral("Prod_Id"), prodId);
        b.mestre().open();

        a.mestre().edit();
        a.mestre().fieldByName(QStringLiteral("PROD_CUSTO")).setValue(987.65);
        a.mestre().post();
        // A count of 0 after post shows the change was written and nothing is pending.
        QCOMPARE(a.mestre().changeCount(), 0);

        b.mestre().edit();
        b.mestre().fieldByName(QStringLiteral("PROD_OBS")).setValue(QStringLiteral("nota do segundo"));
        // Closing saves the pending edit. The save is refused, so the window stays open and the
        // record is reloaded in Browse state.
        QVERIFY(!b.PodeFechar());  // saved on closing: refused, the window stays with the fresh values
        QCOMPARE(segundo.interacao.errosBanco().size(), 1);
        QCOMPARE(segundo.interacao.errosBanco().first().mensagem, TNBaseFicha::MsgAlteradoPorOutroUsuario);
        QCOMPARE(b.mestre().state(), ds::DataSetState::Browse);
        QCOMPARE(b.mestre().fieldByName(QStringLiteral("PROD_CUSTO")).asFloat(), 987.65);
        QCOMPARE(b.mestre().fieldByName(QStringLiteral("PROD_OBS")).asString(), obsAntes);

        // Checked directly in the database: the first user's cost survives and the second's note
        // was not written.
        QCOMPARE(valorSql(con, QStringLiteral("select Prod_Custo from Prod where Prod_Id = %1").arg(prodId)).toDouble(),
                 987.65);
        QCOMPARE(valorSql(con, QStringLiteral("select coalesce(Prod_Obs, '') from Prod where Prod_Id = %1").arg(prodId))
                     .toString(),
                 obsAntes);

        // Typed again over the fresh values, the save goes through.
        b.mestre().edit();
        b.mestre().fieldByName(QStringLiteral("PROD_OBS")).setValue(QStringLiteral("nota do segundo"));
        b.mestre().post();
        // Still one error, so the second attempt, made over reloaded values, raised no new
        // conflict.
        QCOMPARE(segundo.interacao.errosBanco().size(), 1);
        QCOMPARE(valorSql(con, QStringLiteral("select Prod_Obs from Prod where Prod_Id = %1").arg(prodId)).toString(),
                 QStringLiteral("nota do segundo"));
    }

    // Client, contact, user and formulation records: a field both users
    // changed is refused to the second, who is told and sees the first's
    // value; a field only one changed is kept when the other saves. A
    // formulation's every save stamps its modification time, so there any
    // save of the other is refused.
    void mesmoCampoAlteradoPorDois_data()
    {
        QTest::addColumn<QString>("registro");
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("outroCampo");
        QTest::addColumn<bool>("carimbada");
        QTest::newRow("cliente") << "TfchCli" << "Cli" << "CLI_FONE" << "CLI_CIDADE" << false;
        QTest::newRow("contato") << "TfchCliCont" << "CliCont" << "CLICONT_FONE" << "CLICONT_CEL" << false;
        QTest::newRow("usuário") << "TfchUsr" << "Usr" << "USR_FONE" << "USR_CEL" << false;
        // carimbada marks the formulation, where a save by one user changes data the other's later
        // save conflicts with even when the fields differ.
        QTest::newRow("formulação") << "TfchForm" << "Form" << "FORM_COD" << "FORM_UNIDAREA" << true;
    }
    void mesmoCampoAlteradoPorDois()
    {
        QFETCH(QString, registro);
        QFETCH(QString, tabela);
        QFETCH(QString, campo);
        QFETCH(QString, outroCampo);
        QFETCH(bool, carimbada);
        EXIGIR_SERVIDOR(*m_srv);
        fb::Connection con;
        conectar(con);
        const QString chave = tabela + QStringLiteral("_Id");
        // The table's lowest key. gravado reads a field's stored value as text through the raw
        // connection.
        const int id = valorSql(con, QStringLiteral("select min(%1) from %2").arg(chave, tabela)).toInt();
        const auto gravado = [&](const QString& c) {
            return valorSql(con, QStringLiteral("select %1 from %2 where %3 = %4").arg(c, tabela, chave).arg(id))
                .toString();
        };
        // at() throws for a registro name that is not in this map.
        const std::map<QString, const TNFichaTipo*> tipos{{QStringLiteral("TfchCli"), &TfchCliTipo::instancia()},
                                                           {QStringLiteral("TfchCliCont"), &TfchCliContTipo::instancia()},
                                                           {QStringLiteral("TfchUsr"), &TfchUsrTipo::instancia()},
                                                           {QStringLiteral("TfchForm"), &TfchFormTipo::instancia()}};
        const TNFichaTipo& tipo = *tipos.at(registro);
        // Builds a record object of the row's type and opens its master dataset in edit mode on
        // key chave = id.
        const auto abrir = [&] {
            std::unique_ptr<TNBaseFicha> f = tipo.criar();
            f->ligarMestre();
            f->SetKeyParams(faEdt, chave, id);
            f->mestre().open();
            return f;
        };
        // post reports a conflict through the user's interacao rather than throwing, so the test
        // can go on and count errors.
        const auto gravar = [](TNBaseFicha& f, const QString& c, const QString& valor) {
            f.mestre().edit();
            f.mestre().fieldByName(c).setValue(valor);
            f.mestre().post();
        };

        Usuario primeiro(m_banco);
        const std::unique_ptr<TNBaseFicha> a = abrir();
        Usuario segundo(m_banco);
        const std::unique_ptr<TNBaseFicha> b = abrir();

        gravar(*a, campo, QStringLiteral("1111"));
        QCOMPARE(primeiro.interacao.errosBanco().size(), 0);
        // b still holds the value read before a saved 1111, so its post of 2222 is a conflict. It
        // is refused, and b reloads 1111.
        gravar(*b, campo, QStringLiteral("2222"));
        QCOMPARE(segundo.interacao.errosBanco().size(), 1);
        QCOMPARE(segundo.interacao.errosBanco().first().mensagem, TNBaseFicha::MsgAlteradoPorOutroUsuario);
        QCOMPARE(b->mestre().state(), ds::DataSetState::Browse);
        QCOMPARE(b->mestre().fieldByName(campo).asString(), QStringLiteral("1111"));
        QCOMPARE(gravado(campo), QStringLiteral("1111"));

        // Different fields: neither save undoes the other.
        gravar(*a, outroCampo, QStringLiteral("ab"));
        gravar(*b, campo, QStringLiteral("3333"));
        QCOMPARE(segundo.interacao.errosBanco().size(), carimbada ? 2 : 1);
        QCOMPARE(gravado(campo), carimbada ? QStringLiteral("1111") : QStringLiteral("3333"));
        QCOMPARE(gravado(outroCampo), QStringLiteral("ab"));
    }

    // A formulation one user has open and another optimises: after a reload
    // the first shows the other's whole solution, header and rows alike.
    void formulacaoOtimizadaPorOutro()
    {
        EXIGIR_SERVIDOR(*m_srv);
        fb::Connection con;
        conectar(con);
        const int formId = valorSql(con, QStringLiteral("select min(Form_Id) from Form")).toInt();
        // Status 0, cost 1 and zero quantities make any result of the optimisation visible against
        // these values.
        executarSql(
            con,
            {QStringLiteral("update Form set Form_OtimizStatus = 0, Form_Custo = 1 where Form_Id = %1").arg(formId),
             QStringLiteral("update RelFormProd set RelFormProd_Qt = 0 where Form_Id = %1").arg(formId)});

        Usuario primeiro(m_banco);
        TfchForm a;
        a.ligarMestre();
        a.SetKeyParams(faCon, QStringLiteral("Form_Id"), formId);
        a.mestre().open();
        // Loads the formulation's rows into cdsRFP, the dataset compared below.
        a.AbrirRFP();
        QCOMPARE(a.mestre().fieldByName(QStringLiteral("FORM_CUSTO")).asFloat(), 1.0);

        Usuario segundo(m_banco);
        // The second user's data module optimises and saves the same formulation while a still
        // shows the old values.
        EdicaoFormulacao(*segundo.dtm).executar(formId, [](TfchForm& f) { f.Otimizar(); });
        // Cancels before refresh so the reload replaces nothing that was typed.
        a.mestre().cancel();  // nothing typed here
        a.mestre().refresh();
        a.cdsRFP().refresh();
        const QString custo =
            valorSql(con, QStringLiteral("select Form_Custo from Form where Form_Id = %1").arg(formId)).toString();
        // Cost as stored in the database, compared as text with what the reloaded record shows;
        // the value "1.0000" would mean the optimisation left the cost unchanged.
        QVERIFY(custo != QStringLiteral("1.0000") && !custo.isEmpty());
        QCOMPARE(a.mestre().fieldByName(QStringLiteral("FORM_CUSTO")).value().toString(), custo);
        QStringList mostradas;
        ds::DataSet& rfp = a.cdsRFP();
        for (int i = 0; i < rfp.recordCount(); ++i)
            rfp.readRow(i, [&] {
                mostradas << rfp.fieldByName(QStringLiteral("PROD_ID")).value().toString() + u'|'
                                 + rfp.fieldByName(QStringLiteral("RELFORMPROD_QT")).value().toString();
            });
        // Group header rows have no product id or quantity and produce just "|".
        mostradas.removeAll(QStringLiteral("|"));  // the group header rows
        mostradas.sort();
        // Compared with the stored rows in the same "id|qt" form; both lists are sorted so row
        // order does not matter.
        QStringList gravadas = linhasSql(
            con, QStringLiteral("select Prod_Id, RelFormProd_Qt from RelFormProd where Form_Id = %1").arg(formId));
        gravadas.sort();
        QCOMPARE(mostradas, gravadas);
    }

    // A write that waited on another user's uncommitted change of the same
    // row: refused in Portuguese when the other commits; the write-back's
    // retry then stores it whole.
    void conflitoDeAtualizacao()
    {
        EXIGIR_SERVIDOR(*m_srv);
        fb::Connection outro;
        conectar(outro);
        // A separate attachment that only reads the monitoring tables while the worker is blocked.
        fb::Connection observador;
        conectar(observador);
        const int formId = valorSql(outro, QStringLiteral("select max(Form_Id) from Form")).toInt();
        const QString alterar = QStringLiteral("update Form set Form_Obs = 'conflito' where Form_Id = %1").arg(formId);

        // The first pass runs the write once and expects the conflict; the second passes it
        // through repetirUmaVezSeConflito.
        for (const bool repetir : {false, true}) {
            // Holds an uncommitted update of the same row, so the worker's update has to wait on
            // its lock.
            auto tr = std::make_unique<fb::Transaction>(outro);
            tr->executeImmediate(QStringLiteral("update Form set Form_Obs = 'outro' where Form_Id = %1").arg(formId));
            int execucoes = 0;
            // The worker opens its own connection. It returns an empty string on success and the
            // message on a row conflict; any other error gets the "outro erro: " prefix so a
            // failed comparison shows what happened.
            auto tarefa = std::async(std::launch::async, [&]() -> QString {
                fb::Connection con;
                conectar(con);
                const auto trabalho = [&] {
                    // Counts attempts. Reading the count after tarefa.get() is ordered after the
                    // worker's writes by the future.
                    ++execucoes;
                    fb::Transaction t(con);
                    t.executeImmediate(alterar);
                    t.commit();
                };
                try {
                    if (repetir)
                        fb::repetirUmaVezSeConflito(trabalho);
                    else
                        trabalho();
                } catch (const fb::Error& e) {
                    return e.registroAlteradoPorOutro() ? e.message() : QStringLiteral("outro erro: ") + e.message();
                }
                return QString();
            });
            // The worker's statement is found by the word 'conflito' in its text.
            const bool esperou = esperouTrava(observador, QStringLiteral("conflito"));
            // The commit releases the lock, which turns the worker's wait into an update conflict.
            tr->commit();  // also when the wait was not seen: the worker must end
            QVERIFY(esperou);
            const QString erro = tarefa.get();
            if (repetir) {
                QCOMPARE(erro, QString());
                // Two runs: the first was refused, and the retry stored the value.
                QCOMPARE(execucoes, 2);
                QCOMPARE(valorSql(outro, QStringLiteral("select Form_Obs from Form where Form_Id = %1").arg(formId))
                             .toString(),
                         QStringLiteral("conflito"));
            } else {
                QVERIFY2(erro.startsWith(QStringLiteral("O registro foi alterado por outro usuário ao mesmo tempo")),
                         qPrintable(erro));
            }
        }
    }
};

QTEST_GUILESS_MAIN(TstServidorConcorrencia)
#include "tst_servidor_concorrencia.moc"
