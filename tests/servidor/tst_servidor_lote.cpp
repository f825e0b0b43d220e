// "Atualizar Todas" of kavenor-cli against a real Firebird server: two
// processes on the same client at once, and the server lost in the middle.
#include "tests/support/FixtureSql.h"
#include "tests/support/PastasTeste.h"
#include "tests/support/ServidorFirebirdTeste.h"

#include "data/firebird/FbConnection.h"
#include "data/firebird/FbError.h"
#include "data/firebird/FbTransaction.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QSettings>
#include <QtTest>

// The test cases share one server, started in initTestCase and stopped in cleanupTestCase; QtTest
// runs the slots in the order they are declared, so servidorPerdidoNoMeioDoLote, which brings the
// server down, has to stay last.
class TstServidorLote : public QObject {
    Q_OBJECT

private:
    PastasTeste m_pastas;
    std::unique_ptr<ServidorFirebirdTeste> m_srv;
    // One home for every process of the test case: its kavenor.ini is written once in
    // initTestCase, and all runs share the same user, password and temporary folder
    // (Documents/Kavenor/temp), which is what lets the tests check that no run leaves its proc-*
    // folder behind.
    QTemporaryDir m_home;

    // kavenor-cli started in a home whose settings name the server's user and password.
    std::unique_ptr<QProcess> iniciarCli(const QStringList& argumentos)
    {
        // The process is only started here, not awaited, so two runs can overlap; each caller
        // still has to pass it to terminar or wait on it.
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), m_home.path());
        // The XDG variables are dropped so that the folders Qt resolves from them fall back to the
        // folders under the test home instead of the caller's own.
        for (const char* var : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "DBUS_SESSION_BUS_ADDRESS"})
            env.remove(QString::fromLatin1(var));
        p->setProcessEnvironment(env);
        p->start(QStringLiteral(KAVENOR_CLI), argumentos);
        return p;
    }

    // Up to ten minutes per run; a hang aborts the whole test binary with qFatal. A crash gives
    // codigo -1, which never matches an expected exit code. The text is all of stdout followed by
    // all of stderr, not interleaved.
    static QString terminar(QProcess& p, int& codigo)
    {
        if (!p.waitForFinished(600000))
            qFatal("kavenor-cli não terminou");
        codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        return QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
    }

    // The client with the most formulations.
    static int clienteMaior(fb::Connection& con)
    {
        // Ties in the count are left to the server's choice of the first row.
        return valorSql(con, QStringLiteral("select first 1 Cli_Id from Form group by Cli_Id order by count(*) desc"))
            .toInt();
    }

    // Everything an optimisation stores for the client's formulations, one
    // text per row (the time stamp left out).
    static QStringList solucoes(fb::Connection& con, int cliId)
    {
        // Each query is ordered by its keys, so two databases with the same solution give the same
        // list line for line. Rows are appended query after query: Form first, then RelFormProd,
        // then RelFormNutr.
        QStringList r;
        const QString cli = QString::number(cliId);
        for (const QString& sql :
             {QStringLiteral("select F.Form_Id, F.Form_OtimizStatus, F.Form_Custo, F.Form_Qt, F.Form_Preco from Form F "
                             "where F.Cli_Id = %1 order by 1"),
              QStringLiteral("select R.Form_Id, R.Prod_Id, R.RelFormProd_Qt, R.RelFormProd_Prop, "
                             "R.RelFormProd_CustoTotal from RelFormProd R join Form F on F.Form_Id = R.Form_Id "
                             "where F.Cli_Id = %1 order by 1, 2"),
              QStringLiteral("select R.Form_Id, R.Nutr_Id, R.RelFormNutr_Qt, R.RelFormNutr_Prop from RelFormNutr R "
                             "join Form F on F.Form_Id = R.Form_Id where F.Cli_Id = %1 order by 1, 2")})
            r += linhasSql(con, sql.arg(cli));
        return r;
    }

private slots:
    void initTestCase()
    {
        // The settings are written once for all the test cases; QSettings saves them when s goes
        // out of scope at the end of this method, before any process starts.
        m_pastas.preparar();
        m_srv = std::make_unique<ServidorFirebirdTeste>();
        const QString pasta = m_home.filePath(QStringLiteral(".local/share/Kavenor"));
        QDir().mkpath(pasta);
        QSettings s(pasta + QStringLiteral("/kavenor.ini"), QSettings::IniFormat);
        s.setValue(QStringLiteral("KaveNor/DatabaseUser"), QLatin1String(ServidorFirebirdTeste::Usuario));
        s.setValue(QStringLiteral("KaveNor/DatabasePassword"), QLatin1String(ServidorFirebirdTeste::Senha));
    }
    void cleanupTestCase() { m_srv.reset(); }

    // Both runs end well, and every formulation holds one whole solution:
    // the same a single run stores.
    void duasAtualizacoesAoMesmoTempo()
    {
        EXIGIR_SERVIDOR(*m_srv);
        // Two copies of the same test database: one is optimised by a single run and becomes the
        // reference, and the other is optimised by two runs at once.
        const QString sozinho = m_srv->copiarBancoTeste(QStringLiteral("sozinho.fdb"));
        const QString juntos = m_srv->copiarBancoTeste(QStringLiteral("juntos.fdb"));
        int cliId = 0;
        {
            fb::Connection con;
            con.open(m_srv->params(QStringLiteral("juntos.fdb")));
            // The client is read inside a block so the connection is closed before any batch
            // starts and holds nothing on juntos.fdb.
            cliId = clienteMaior(con);
        }
        const QString cli = QString::number(cliId);
        int codigo = -1;
        auto unico = iniciarCli({QStringLiteral("atualizar-todas"), cli, QStringLiteral("--banco"), sozinho});
        const QString saidaUnico = terminar(*unico, codigo);
        // A lone run may end with 0 or 2; the runs at the same time must then end with exactly the
        // same code.
        QVERIFY2(codigo == 0 || codigo == 2, qPrintable(saidaUnico));

        // Both runs are started before either one is awaited, so they work on the same client at
        // the same time.
        auto a = iniciarCli({QStringLiteral("atualizar-todas"), cli, QStringLiteral("--banco"), juntos});
        auto b = iniciarCli({QStringLiteral("atualizar-todas"), cli, QStringLiteral("--banco"), juntos});
        int codigoA = -1;
        int codigoB = -1;
        // While a is awaited, b keeps running, and its output waits in its pipe until terminar
        // reads it.
        const QString saidaA = terminar(*a, codigoA);
        const QString saidaB = terminar(*b, codigoB);
        QVERIFY2(codigoA == codigo, qPrintable(saidaA));
        QVERIFY2(codigoB == codigo, qPrintable(saidaB));
        // One user, one temporary folder: each process wrote its solver files
        // in a folder of its own, and took it away when it ended.
        const QDir temp(m_home.filePath(QStringLiteral("Documents/Kavenor/temp")));
        QVERIFY(temp.exists());
        // The folder itself stays, but no proc-* folder may be left in it.
        QCOMPARE(temp.entryList({QStringLiteral("proc-*")}, QDir::Dirs | QDir::NoDotAndDotDot), QStringList());

        fb::Connection conSozinho;
        conSozinho.open(m_srv->params(QStringLiteral("sozinho.fdb")));
        fb::Connection conJuntos;
        conJuntos.open(m_srv->params(QStringLiteral("juntos.fdb")));
        const QStringList esperado = solucoes(conSozinho, cliId);
        // More than three lines, so an empty or almost empty result cannot pass the comparison.
        QVERIFY(esperado.size() > 3);
        QCOMPARE(solucoes(conJuntos, cliId), esperado);
    }

    // The window open on the database while a batch of the same user runs:
    // the batch stores what it stores alone, and each program leaves its
    // temporary folder behind it when it ends.
    void janelaEUmLoteAoMesmoTempo()
    {
        EXIGIR_SERVIDOR(*m_srv);
        const QString sozinho = m_srv->copiarBancoTeste(QStringLiteral("sozinho2.fdb"));
        const QString comJanela = m_srv->copiarBancoTeste(QStringLiteral("janela.fdb"));
        // This connection stays open for the whole test: it finds the window's attachment and
        // reads the final solution.
        fb::Connection con;
        con.open(m_srv->params(QStringLiteral("janela.fdb")));
        const QString cli = QString::number(clienteMaior(con));
        int codigo = -1;
        auto unico = iniciarCli({QStringLiteral("atualizar-todas"), cli, QStringLiteral("--banco"), sozinho});
        const QString saidaUnico = terminar(*unico, codigo);
        QVERIFY2(codigo == 0 || codigo == 2, qPrintable(saidaUnico));

        // Database points the window at janela.fdb when it starts, and Automatico turns its
        // automatic backup off; the block makes QSettings write the file before the window is
        // launched.
        const QString arqIni = m_home.filePath(QStringLiteral(".local/share/Kavenor/kavenor.ini"));
        {
            QSettings s(arqIni, QSettings::IniFormat);
            s.setValue(QStringLiteral("KaveNor/Database"), comJanela);
            s.setValue(QStringLiteral("Backup/Automatico"), false);
        }
        QProcess janela;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), m_home.path());
        // The offscreen platform lets the window run without a display.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        for (const char* var : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "DBUS_SESSION_BUS_ADDRESS"})
            env.remove(QString::fromLatin1(var));
        janela.setProcessEnvironment(env);
        janela.start(QStringLiteral(KAVENOR_GUI), {QStringLiteral("-debug")});
        QVERIFY(janela.waitForStarted());
        // Counts the server attachments whose client PID is the window's, so the value becomes 1
        // or more once the window has opened the database.
        const QString conectada = QStringLiteral("select count(*) from MON$ATTACHMENTS where MON$REMOTE_PID = %1")
                                      .arg(janela.processId());
        // Polls every 200 ms for up to 60 s; qWait keeps the event loop running between queries.
        for (QDeadlineTimer prazo(60000); valorSql(con, conectada).toInt() == 0 && !prazo.hasExpired();)
            QTest::qWait(200);
        // If the window never connected, its stderr is shown as the failure message.
        QVERIFY2(valorSql(con, conectada).toInt() > 0, janela.readAllStandardError().constData());

        auto lote = iniciarCli({QStringLiteral("atualizar-todas"), cli, QStringLiteral("--banco"), comJanela});
        int codigoLote = -1;
        const QString saidaLote = terminar(*lote, codigoLote);
        QVERIFY2(codigoLote == codigo, qPrintable(saidaLote));
        // The window is still running after the batch, so the batch did not stop it.
        QCOMPARE(janela.state(), QProcess::Running);
        janela.terminate();
        QVERIFY(janela.waitForFinished(30000));
        // 143 is 128 + 15, the usual exit code for an end by SIGTERM.
        QCOMPARE(janela.exitCode(), 143);
        // The Database key is removed again so that later runs with this home do not open
        // janela.fdb.
        QSettings(arqIni, QSettings::IniFormat).remove(QStringLiteral("KaveNor/Database"));

        const QDir temp(m_home.filePath(QStringLiteral("Documents/Kavenor/temp")));
        QCOMPARE(temp.entryList({QStringLiteral("proc-*")}, QDir::Dirs | QDir::NoDotAndDotDot), QStringList());
        fb::Connection conSozinho;
        conSozinho.open(m_srv->params(QStringLiteral("sozinho2.fdb")));
        // The solution the batch stored next to the open window must equal the one from the lone
        // run.
        QCOMPARE(solucoes(con, cli.toInt()), solucoes(conSozinho, cli.toInt()));
    }

    // The server goes away while the batch waits on a formulation another
    // user holds: the command says so in Portuguese and fails, and the
    // database file stays valid. (Last: it stops the server.)
    void servidorPerdidoNoMeioDoLote()
    {
        EXIGIR_SERVIDOR(*m_srv);
        const QString banco = m_srv->copiarBancoTeste(QStringLiteral("perdido.fdb"));
        fb::Connection con;
        con.open(m_srv->params(QStringLiteral("perdido.fdb")));
        const int cliId = clienteMaior(con);
        // Only the formulations that have a user (the inner join on Usr), in name order.
        const QStringList forms =
            linhasSql(con, QStringLiteral("select F.Form_Id from Form F inner join Usr U on (U.Usr_Id = F.Usr_Id) "
                                          "where F.Cli_Id = %1 order by F.Form_Nome")
                               .arg(cliId));
        QVERIFY(forms.size() >= 2);
        // An update left uncommitted on the second formulation keeps its row locked by this
        // connection, so the batch waits there.
        auto outro = std::make_unique<fb::Transaction>(con);
        outro->executeImmediate(
            QStringLiteral("update Form set Form_Obs = Form_Obs where Form_Id = %1").arg(forms.at(1)));

        auto p =
            iniciarCli({QStringLiteral("atualizar-todas"), QString::number(cliId), QStringLiteral("--banco"), banco});
        QVERIFY(p->waitForStarted());
        QString saida;
        // Reads the progress until "2/" appears or the process ends; waitForReadyRead returns
        // after at most a second, so the loop checks the state again each time.
        while (!saida.contains(QStringLiteral("2/")) && p->state() == QProcess::Running) {
            p->waitForReadyRead(1000);
            saida += QString::fromUtf8(p->readAllStandardOutput());
        }
        // The batch has reached the second formulation, where the lock makes it wait.
        QVERIFY2(saida.contains(QStringLiteral("2/")), qPrintable(saida));
        m_srv->derrubar();

        // The server is already gone here, so the batch should end with code 1 and a message about
        // the lost connection.
        int codigo = -1;
        saida += terminar(*p, codigo);
        QCOMPARE(codigo, 1);
        QVERIFY2(saida.contains(QStringLiteral("A conexão com o servidor do banco de dados foi perdida")),
                 qPrintable(saida));
        // The transaction is released before the connection it uses; with the server gone either
        // call may throw fb::Error, which is ignored.
        try {
            outro.reset();
            con.close();
        } catch (const fb::Error&) {
            // the server is gone
        }

        QProcess gfix;
        gfix.setProcessChannelMode(QProcess::MergedChannels);
        // gfix validates the file by its path in the server's folder; a valid database gives exit
        // code 0 and no output.
        gfix.start(QStringLiteral("gfix"), {QStringLiteral("-v"), QStringLiteral("-full"), QStringLiteral("-user"),
                                            QStringLiteral("SYSDBA"), m_srv->pasta() + QStringLiteral("/perdido.fdb")});
        QVERIFY(gfix.waitForFinished(120000));
        const QString relato = QString::fromLocal8Bit(gfix.readAll());
        QVERIFY2(gfix.exitCode() == 0 && relato.trimmed().isEmpty(), qPrintable(relato));
    }
};

QTEST_GUILESS_MAIN(TstServidorLote)
#include "tst_servidor_lote.moc"
