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
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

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
        QVERIFY(QDir().mkpath(p.home(QStringLiteral(".local/share/Kavenor"))));
        QFile ini(p.home(QStringLiteral(".local/share/Kavenor/kavenor.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[KaveNor]\nDatabase=" + QFile::encodeName(banco.arquivo()) + "\n");
        ini.close();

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
};

QTEST_GUILESS_MAIN(TstSinais)
#include "tst_sinais.moc"
