// The window program and the command line stopped by a terminal signal, as
// the desktop, a terminal's Ctrl+C or a closed terminal stop them: each ends
// within seconds with 128 + the signal's number and leaves the database
// closed and whole.
#include "tests/support/BancoTeste.h"
#include "tests/support/FixtureSql.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <csignal>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Generous: the point is that the program ends, not how fast.
constexpr int PrazoMs = 20000;

// A program of the suite run with a home folder of its own, the signals at
// their defaults whatever the suite was started with, and killed at the end
// whatever happened.
class Programa {
public:
    Programa()
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), m_home.path());
        env.insert(QStringLiteral("XDG_DATA_HOME"), m_home.filePath(QStringLiteral(".local/share")));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.filePath(QStringLiteral(".config")));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        m_processo.setProcessEnvironment(env);
        // A background job starts with SIGINT ignored, and a program keeps an ignored signal ignored.
        m_processo.setChildProcessModifier([] {
            for (const int sinal : {SIGINT, SIGTERM, SIGHUP})
                ::signal(sinal, SIG_DFL);
        });
    }
    ~Programa()
    {
        if (m_processo.state() != QProcess::NotRunning) {
            m_processo.kill();
            m_processo.waitForFinished();
        }
    }

    QString home(const QString& caminho) const { return m_home.filePath(caminho); }
    QProcess& processo() { return m_processo; }

    void escreverIni(const QByteArray& texto)
    {
        QVERIFY(QDir().mkpath(home(QStringLiteral(".local/share/Kavenor"))));
        QFile ini(home(QStringLiteral(".local/share/Kavenor/kavenor.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write(texto);
    }

    // Another run of the command line by the same user, to its end.
    int executarCli(const QStringList& argumentos)
    {
        QProcess outro;
        outro.setProcessEnvironment(m_processo.processEnvironment());
        outro.start(QStringLiteral(KAVENOR_CLI), argumentos);
        if (!outro.waitForFinished(PrazoMs))
            return -1;
        return outro.exitStatus() == QProcess::NormalExit ? outro.exitCode() : -1;
    }

    // True when the program had the file open before the deadline.
    bool esperarAbrir(const QString& arquivo)
    {
        if (!m_processo.waitForStarted())
            return false;
        const QString alvo = QFileInfo(arquivo).canonicalFilePath();
        const QString pasta = QStringLiteral("/proc/%1/fd").arg(m_processo.processId());
        for (QDeadlineTimer prazo(60000); !prazo.hasExpired() && m_processo.state() == QProcess::Running;) {
            for (const QFileInfo& fd :
                 QDir(pasta).entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
                if (fd.symLinkTarget() == alvo)
                    return true;
            QTest::qWait(50);
        }
        return false;
    }

    // Sends the signal; true when the program ended before the deadline, with the expected code.
    void parar(int sinal)
    {
        ::kill(static_cast<pid_t>(m_processo.processId()), sinal);
        QVERIFY2(m_processo.waitForFinished(PrazoMs), "o programa não terminou depois do sinal");
        QCOMPARE(m_processo.exitStatus(), QProcess::NormalExit);
        QCOMPARE(m_processo.exitCode(), 128 + sinal);
    }

private:
    QTemporaryDir m_home;
    QProcess m_processo;
};

// Listens on 127.0.0.1 and never accepts: the system completes each
// connection, and nothing ever answers on it.
class ServidorMudo {
public:
    ServidorMudo()
    {
        m_socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in endereco{};
        endereco.sin_family = AF_INET;
        endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t tamanho = sizeof endereco;
        if (m_socket < 0 || ::bind(m_socket, reinterpret_cast<sockaddr*>(&endereco), sizeof endereco) != 0
            || ::listen(m_socket, 16) != 0
            || ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&endereco), &tamanho) != 0)
            return;
        m_porta = ntohs(endereco.sin_port);
    }
    ~ServidorMudo()
    {
        if (m_socket >= 0)
            ::close(m_socket);
    }
    ServidorMudo(const ServidorMudo&) = delete;
    ServidorMudo& operator=(const ServidorMudo&) = delete;
    int porta() const { return m_porta; }

private:
    int m_socket = -1;
    int m_porta = 0;
};

void sinais()
{
    QTest::addColumn<int>("sinal");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGINT") << int(SIGINT);
    QTest::newRow("SIGHUP") << int(SIGHUP);
}

}  // namespace

class TstSinais : public QObject {
    Q_OBJECT

private slots:
    void janela_data() { sinais(); }

    void janela()
    {
        QFETCH(int, sinal);
        BancoTeste banco(true);
        Programa p;
        p.escreverIni("[KaveNor]\nDatabase=" + QFile::encodeName(banco.arquivo()) + "\n");

        p.processo().start(QStringLiteral(KAVENOR_GUI), {QStringLiteral("-debug")});
        QVERIFY2(p.esperarAbrir(banco.arquivo()), p.processo().readAllStandardError().constData());
        p.parar(sinal);
        if (QTest::currentTestFailed())
            return;

        // The connection log is written once the database is closed.
        QFile log(p.home(QStringLiteral("Documents/Kavenor/Log/dbLog.txt")));
        QVERIFY(log.open(QIODevice::ReadOnly));
        QVERIFY(log.readAll().contains("DISCONNECT"));
        fb::Connection con;
        con.open(banco.params());
    }

    void linhaDeComando_data() { sinais(); }

    void linhaDeComando()
    {
        QFETCH(int, sinal);
        BancoTeste banco(true);
        qlonglong total = 0;
        {
            // Enough solutions that the run is still going when the signal comes.
            fb::Connection con;
            con.open(banco.params());
            QStringList copias;
            for (int i = 0; i < 200; ++i)
                copias << QStringLiteral("execute procedure CP_FORM(1, null, 'Copia %1')").arg(i);
            executarSql(con, copias);
            total = contar(con, QStringLiteral("select count(*) from Form"));
        }

        Programa p;
        p.processo().start(QStringLiteral(KAVENOR_CLI), {QStringLiteral("otimizar"), QStringLiteral("--todas"),
                                                         QStringLiteral("--banco"), banco.arquivo()});
        QVERIFY2(p.processo().waitForReadyRead(60000), "nenhuma solução otimizada");
        p.parar(sinal);
        if (QTest::currentTestFailed())
            return;

        // Each solution is written in one transaction: the one under way is
        // undone, the database opens and the run did stop before its end.
        QVERIFY(p.processo().readAllStandardError().contains("Interrompido"));
        fb::Connection con;
        con.open(banco.params());
        QVERIFY(contar(con, QStringLiteral("select count(*) from Form where Form_OtimizStatus = 0")) > 0);
        QCOMPARE(contar(con, QStringLiteral("select count(*) from Form")), total);
    }

    // A backup or a restore stopped half way leaves its hidden file. A signal
    // removes it at once; after kill -9 the next start does.
    void parcialDeixado_data()
    {
        QTest::addColumn<QString>("comando");
        QTest::addColumn<int>("sinal");
        for (const char* comando : {"backup", "restaurar"}) {
            QTest::addRow("%s, SIGTERM", comando) << QString::fromLatin1(comando) << int(SIGTERM);
            QTest::addRow("%s, SIGKILL", comando) << QString::fromLatin1(comando) << int(SIGKILL);
        }
    }
    void parcialDeixado()
    {
        QFETCH(QString, comando);
        QFETCH(int, sinal);
        BancoTeste banco(true);
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath(QStringLiteral("copia.kv1dbz"));
        Programa p;
        QStringList argumentos{QStringLiteral("--banco"), banco.arquivo(), QStringLiteral("backup"), arquivo};
        if (comando == QLatin1String("restaurar")) {
            QCOMPARE(p.executarCli(argumentos), 0);
            argumentos = QStringList{QStringLiteral("--banco"), banco.arquivo(), QStringLiteral("restaurar"), arquivo,
                                     pasta.filePath(QStringLiteral("restaurado.fdb"))};
        }
        const auto ocultos = [&] { return QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden).filter(QRegularExpression(QStringLiteral("^\\."))); };

        p.processo().start(QStringLiteral(KAVENOR_CLI), argumentos);
        QVERIFY(p.processo().waitForStarted());
        QDeadlineTimer prazo(PrazoMs);
        while (ocultos().isEmpty() && p.processo().state() == QProcess::Running && !prazo.hasExpired())
            QThread::usleep(500);
        QVERIFY2(!ocultos().isEmpty(), "o arquivo oculto não apareceu a tempo");
        ::kill(static_cast<pid_t>(p.processo().processId()), sinal);
        QVERIFY(p.processo().waitForFinished(PrazoMs));
        if (sinal == SIGKILL) {
            QVERIFY2(!ocultos().isEmpty(), "nada ficou para a próxima execução remover");
            QCOMPARE(p.executarCli({QStringLiteral("--banco"), banco.arquivo(), QStringLiteral("resumo")}), 0);
        } else {
            QCOMPARE(p.processo().exitCode(), 128 + sinal);
        }
        QVERIFY2(ocultos().isEmpty(), qPrintable(ocultos().join(u' ')));
        QVERIFY(!QFileInfo::exists(pasta.filePath(QStringLiteral("restaurado.fdb"))));
    }

    // A server that accepts the connection and never answers: the wait ends
    // at the time set, with a message, or at once on Ctrl+C.
    void servidorMudo()
    {
        const ServidorMudo mudo;
        QVERIFY(mudo.porta() > 0);
        const QString banco = QStringLiteral("127.0.0.1/%1:/dados/kavenor.fdb").arg(mudo.porta());
        {
            Programa p;
            p.escreverIni("[KaveNor]\nTempoConexao=2\n");
            p.processo().start(QStringLiteral(KAVENOR_CLI), {QStringLiteral("--banco"), banco, QStringLiteral("resumo")});
            QVERIFY(p.processo().waitForFinished(PrazoMs));
            QCOMPARE(p.processo().exitCode(), 1);
            const QString erros = QString::fromUtf8(p.processo().readAllStandardError());
            QVERIFY2(erros.contains(QStringLiteral("não respondeu em 2 segundos")), qPrintable(erros));
        }
        {
            Programa p;
            p.processo().start(QStringLiteral(KAVENOR_CLI), {QStringLiteral("--banco"), banco, QStringLiteral("resumo")});
            QVERIFY(p.processo().waitForStarted());
            QTest::qWait(1000);
            QVERIFY(p.processo().state() == QProcess::Running);
            ::kill(static_cast<pid_t>(p.processo().processId()), SIGINT);
            // The default wait is 15 s; the engine's own, three minutes.
            QVERIFY2(p.processo().waitForFinished(5000), "Ctrl+C não interrompeu a espera pelo servidor");
            QCOMPARE(p.processo().exitCode(), 130);
        }
    }

    // The engine's lock folder after a process was killed: its files belong
    // to nobody when no process of ours is running, and are made anew; while
    // another runs, they are its own and stay.
    void travasDeixadas()
    {
        BancoTeste banco(true);
        QTemporaryDir tmp;
        const QString travas = tmp.filePath(QStringLiteral("kavenor-firebird-%1").arg(::getuid()));
        QVERIFY(QDir().mkpath(travas));
        QVERIFY(QFile::setPermissions(travas, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        const QString deixado = travas + QStringLiteral("/fb_lock_deixado");
        QFile lixo(deixado);
        QVERIFY(lixo.open(QIODevice::WriteOnly));
        lixo.write(QByteArray(4096, '\xff'));
        lixo.close();

        Programa p;
        QProcessEnvironment env = p.processo().processEnvironment();
        env.insert(QStringLiteral("TMPDIR"), tmp.path());
        env.remove(QStringLiteral("FIREBIRD_LOCK"));
        p.processo().setProcessEnvironment(env);
        const QStringList resumo{QStringLiteral("--banco"), banco.arquivo(), QStringLiteral("resumo")};
        {
            // What a running process holds.
            const int uso = ::open(QFile::encodeName(travas + QStringLiteral("/kavenor.uso")).constData(),
                                   O_RDWR | O_CREAT | O_CLOEXEC, 0600);
            QVERIFY(uso >= 0 && ::flock(uso, LOCK_SH) == 0);
            QCOMPARE(p.executarCli(resumo), 0);
            ::close(uso);
            QVERIFY(QFileInfo::exists(deixado));
        }
        QCOMPARE(p.executarCli(resumo), 0);
        QVERIFY(!QFileInfo::exists(deixado));

        // A folder of that name made by another user is not used.
        if (::geteuid() == 0) {
            QVERIFY(QDir(travas).removeRecursively());
            QVERIFY(QDir().mkdir(travas));
            QVERIFY(::chown(QFile::encodeName(travas).constData(), 65534, 65534) == 0);
            QVERIFY(::chmod(QFile::encodeName(travas).constData(), 0777) == 0);
            QCOMPARE(p.executarCli(resumo), 0);
            QVERIFY(QDir(travas).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
            QVERIFY(QFileInfo(p.home(QStringLiteral(".cache/kavenor-firebird"))).isDir());
        }
    }
};

QTEST_GUILESS_MAIN(TstSinais)
#include "tst_sinais.moc"
