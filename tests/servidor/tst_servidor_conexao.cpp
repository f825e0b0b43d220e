// The program's connection code against a real Firebird server: creating and
// opening a database there, the command line on a server path, and the
// messages for the failures a user can mend.
#include "tests/support/ConfigTeste.h"
#include "tests/support/FixtureSql.h"
#include "tests/support/ServidorFirebirdTeste.h"

#include "data/CriadorBanco.h"
#include "data/EUserException.h"
#include "data/Interacao.h"
#include "data/TConfig.h"
#include "data/Tdtm.h"
#include "data/firebird/FbConnection.h"
#include "data/firebird/FbError.h"

#include <QProcess>
#include <QSettings>
#include <QtTest>

class TstServidorConexao : public QObject {
    Q_OBJECT

private:
    ConfigTeste m_cfg;
    std::unique_ptr<ServidorFirebirdTeste> m_srv;

    // kavenor-cli in a home of its own whose settings name the server's user and password.
    QPair<int, QString> cli(const QStringList& argumentos)
    {
        QTemporaryDir home;
        const QString pasta = home.filePath(QStringLiteral(".local/share/Kavenor"));
        QDir().mkpath(pasta);
        {
            QSettings s(pasta + QStringLiteral("/kavenor.ini"), QSettings::IniFormat);
            s.setValue(QStringLiteral("KaveNor/DatabaseUser"), QLatin1String(ServidorFirebirdTeste::Usuario));
            s.setValue(QStringLiteral("KaveNor/DatabasePassword"), QLatin1String(ServidorFirebirdTeste::Senha));
        }
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home.path());
        for (const char* var : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "DBUS_SESSION_BUS_ADDRESS"})
            env.remove(QString::fromLatin1(var));
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(KAVENOR_CLI), argumentos);
        if (!p.waitForFinished(300000))
            qFatal("kavenor-cli não terminou");
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError())};
    }

private slots:
    void initTestCase()
    {
        m_cfg.iniciar();
        m_srv = std::make_unique<ServidorFirebirdTeste>();
    }
    void cleanupTestCase() { m_srv.reset(); }

    // The database creator builds the database in place on the server, and
    // the connection reads it back through the server.
    void criarEAbrirNoServidor()
    {
        EXIGIR_SERVIDOR(*m_srv);
        const fb::ConnectionParams p = m_srv->params(QStringLiteral("criado.fdb"));
        QVERIFY(!fb::Connection::existe(p));
        CriadorBanco::criar(p, true);
        QVERIFY(fb::Connection::existe(p));
        QVERIFY(QFileInfo::exists(m_srv->pasta() + QStringLiteral("/criado.fdb")));
        fb::Connection con;
        con.open(p);
        QVERIFY(valorSql(con, QStringLiteral("select count(*) from Form")).toInt() > 0);
        QCOMPARE(valorSql(con, QStringLiteral("select mon$remote_protocol from mon$attachments "
                                              "where mon$attachment_id = current_connection"))
                     .toString()
                     .trimmed(),
                 QStringLiteral("TCPv4"));
    }

    // The command line prepares the demo on the server path once, then finds it there.
    void cliPrepararDemoNoServidor()
    {
        EXIGIR_SERVIDOR(*m_srv);
        const QString banco = m_srv->caminho(QStringLiteral("cli.fdb"));
        auto r = cli({QStringLiteral("preparar-demo"), QStringLiteral("--banco"), banco});
        QVERIFY2(r.first == 0, qPrintable(r.second));
        QVERIFY2(r.second.contains(QStringLiteral("Banco de demonstração criado: ") + banco), qPrintable(r.second));
        r = cli({QStringLiteral("preparar-demo"), QStringLiteral("--banco"), banco});
        QVERIFY2(r.first == 0 && r.second.contains(QStringLiteral("Banco de dados: ") + banco), qPrintable(r.second));
        r = cli({QStringLiteral("resumo"), QStringLiteral("--banco"), banco});
        QVERIFY2(r.first == 0 && r.second.contains(QStringLiteral("Banco de dados: ") + banco), qPrintable(r.second));
    }

    // Its backup and restore take server paths as they are: the backup of the
    // server's database, restored as a new database on the server, once.
    void cliBackupERestauracaoNoServidor()
    {
        EXIGIR_SERVIDOR(*m_srv);
        const QString banco = m_srv->copiarBancoTeste(QStringLiteral("cli-bkp.fdb"));
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath(QStringLiteral("cli.kv1dbz"));
        auto r = cli({QStringLiteral("backup"), QStringLiteral("--banco"), banco, arquivo});
        QVERIFY2(r.first == 0 && r.second.contains(QStringLiteral("Backup concluído")), qPrintable(r.second));
        const QString novo = m_srv->caminho(QStringLiteral("cli-novo.fdb"));
        r = cli({QStringLiteral("restaurar"), arquivo, novo});
        QVERIFY2(r.first == 0 && r.second.contains(QStringLiteral("Banco de dados restaurado: ") + novo),
                 qPrintable(r.second));
        r = cli({QStringLiteral("resumo"), QStringLiteral("--banco"), novo});
        QVERIFY2(r.first == 0, qPrintable(r.second));
        r = cli({QStringLiteral("restaurar"), arquivo, novo, QStringLiteral("--substituir")});
        QVERIFY2(r.first == 1 && r.second.contains(QStringLiteral("já existe no servidor")), qPrintable(r.second));
    }

    // What the user reads for each failure a server adds.
    void mensagens_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("servidor inacessível") << "porta"
                                              << "Não foi possível conectar ao servidor do banco de dados "
                                                 "\"localhost\"";
        QTest::newRow("login recusado") << "senha"
                                        << "O servidor do banco de dados \"localhost\" recusou o usuário "
                                           "\"SYSDBA\" ou a senha.";
        QTest::newRow("banco ausente no servidor") << "arquivo"
                                                   << "não foi encontrado no servidor \"localhost\"";
    }
    void mensagens()
    {
        QFETCH(QString, caso);
        QFETCH(QString, mensagem);
        EXIGIR_SERVIDOR(*m_srv);
        m_srv->copiarBancoTeste(QStringLiteral("msg.fdb"), false);
        fb::ConnectionParams p = m_srv->params(QStringLiteral("msg.fdb"));
        if (caso == u"porta")
            p.database = QStringLiteral("localhost/1:") + m_srv->pasta() + QStringLiteral("/msg.fdb");
        else if (caso == u"senha")
            p.password = QStringLiteral("errada");
        else
            p = m_srv->params(QStringLiteral("nao-existe.fdb"));
        fb::Connection con;
        try {
            con.open(p);
            QFAIL("abriu");
        } catch (const fb::Error& e) {
            QVERIFY2(e.message().contains(mensagem), qPrintable(e.message()));
            QVERIFY(!e.detalhes().isEmpty());  // the engine's own words stay for the details
            QVERIFY(!e.message().contains(QLatin1String(ServidorFirebirdTeste::Senha)));
        }
        QVERIFY(!con.isOpen());
    }

    // A path that names neither a file nor a server's database is refused
    // before anything is asked of the engine, by the connection and the settings.
    void caminhoInvalido_data()
    {
        QTest::addColumn<QString>("caminho");
        QTest::newRow("sem servidor") << ":/dados/k.fdb";
        QTest::newRow("sem caminho") << "servidor:";
        QTest::newRow("porta não numérica") << "servidor/abc:/dados/k.fdb";
        QTest::newRow("porta fora da faixa") << "servidor/70000:/dados/k.fdb";
    }
    void caminhoInvalido()
    {
        QFETCH(QString, caminho);
        fb::ConnectionParams p;
        p.database = caminho;
        const QString esperado = QStringLiteral("O caminho do banco de dados \"%1\" não é válido.").arg(caminho);
        QVERIFY(p.problemaNoCaminho().startsWith(esperado));
        fb::Connection con;
        QVERIFY_THROWS_EXCEPTION(fb::Error, con.open(p));
        TConfig::SalvarBanco(QStringLiteral("/dados/antes.fdb"), QString(), QString());
        try {
            TConfig::SalvarBanco(caminho, QStringLiteral("OUTRO"), QStringLiteral("x"));
            QFAIL("gravou");
        } catch (const EUserException& e) {
            QVERIFY(e.mensagem().startsWith(esperado));
        }
        QCOMPARE(TConfig::Database(), QStringLiteral("/dados/antes.fdb"));  // nothing changed
        QCOMPARE(TConfig::DatabaseUser(), QStringLiteral("SYSDBA"));
    }

    // Work on the database file itself is refused plainly for a server's database.
    void operacoesDeArquivoSoLocais()
    {
        InteracaoSilenciosa interacao;
        Tdtm dtm(interacao);
        dtm.setDatabaseForcado(QStringLiteral("servidor/3050:/dados/k.fdb"));
        try {
            dtm.exigirBancoLocal(QStringLiteral("A conversão do banco de dados"));
            QFAIL("aceitou");
        } catch (const EUserException& e) {
            QCOMPARE(e.mensagem(), QStringLiteral("A conversão do banco de dados não está disponível para um banco de "
                                                  "dados num servidor Firebird (\"servidor/3050:/dados/k.fdb\"): "
                                                  "use as ferramentas do próprio servidor."));
        }
        dtm.setDatabaseForcado(QStringLiteral("/dados/k.fdb"));
        dtm.exigirBancoLocal(QStringLiteral("A conversão do banco de dados"));
    }

    // The server forms are kept as typed; the password stays in the file only
    // when no keyring takes it, and an empty user or path means the defaults.
    void salvarBanco()
    {
        for (const QString& caminho : {QStringLiteral("servidor:/dados/k.fdb"),
                                       QStringLiteral("servidor/3051:/dados/k.fdb"), QStringLiteral("/dados/k.fdb")}) {
            TConfig::SalvarBanco(caminho, QStringLiteral("AGRO"), QStringLiteral("s3nha"));
            QCOMPARE(TConfig::Database(), caminho);
            QCOMPARE(TConfig::DatabaseUser(), QStringLiteral("AGRO"));
            QCOMPARE(TConfig::DatabasePassword(), QStringLiteral("s3nha"));
        }
        TConfig::SalvarBanco(QString(), QString(), QString());
        QCOMPARE(TConfig::Database(), Pastas::DirDB() + QStringLiteral("Kavenor.fdb"));
        QCOMPARE(TConfig::DatabaseUser(), QStringLiteral("SYSDBA"));
        QCOMPARE(TConfig::DatabasePassword(), QStringLiteral("plumwater"));
        QVERIFY(!(QFile::permissions(Pastas::ArqIni()) & (QFile::ReadOther | QFile::ReadGroup)));
    }
};

QTEST_GUILESS_MAIN(TstServidorConexao)
#include "tst_servidor_conexao.moc"
