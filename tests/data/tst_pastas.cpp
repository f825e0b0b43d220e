/*
 * Tests for Pastas, which derives the program's folders from the command line and the environment
 * and creates them. initTestCase points HOME at a temporary folder, clears the XDG overrides and
 * enables QStandardPaths test mode, so every location resolves inside that folder. Each test calls
 * Pastas::Inicializar and then reads paths through static getters. Because Inicializar runs many
 * times in one process, the tests also check that repeated calls are harmless and clean up only
 * the temp folders of processes that have ended.
 */
#include "data/EUserException.h"
#include "data/Pastas.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// With XDG_DATA_HOME and XDG_CONFIG_HOME unset, the user locations that QStandardPaths reports
// follow this HOME value.
void usarHome(const QString& home)
{
    qputenv("HOME", QFile::encodeName(home));
}

}  // namespace

class TstPastas : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void pastasDoUsuario();
    void pastasDoPrograma();
    void ajudaInstalada();
    void segundaInicializacao();
    void pastaDoProcesso();
    void pastaImpossivel();
    void modoDebug_data();
    void modoDebug();

private:
    // Deleted with its contents when the test object is destroyed, so nothing is left in the real
    // home.
    QTemporaryDir m_home;
};

void TstPastas::initTestCase()
{
    QVERIFY(m_home.isValid());
    usarHome(m_home.path());
    qunsetenv("XDG_DATA_HOME");
    qunsetenv("XDG_CONFIG_HOME");
    // Test mode keeps writable locations away from the user's real folders. pastasDoUsuario checks
    // that they still lie under m_home.
    QStandardPaths::setTestModeEnabled(true);
}

// Data lives under Documents/Kavenor/, with temp, Log, usuário and DB below it, while config lives
// under the generic data location. Initialisation creates temp, Log, usuário and config, but
// leaves DB and the ini file absent. The config folder must deny every group and other permission.
void TstPastas::pastasDoUsuario()
{
    Pastas::Inicializar({QStringLiteral("kavenor")});

    const QString documentos = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QVERIFY(documentos.startsWith(m_home.path()));
    QCOMPARE(Pastas::DirDados(), documentos + "/Kavenor/");
    QCOMPARE(Pastas::DirTemp(), Pastas::DirDados() + "temp/");
    QCOMPARE(Pastas::DirLog(), Pastas::DirDados() + "Log/");
    QCOMPARE(Pastas::DirUsuario(), Pastas::DirDados() + "usuário/");
    QCOMPARE(Pastas::DirDB(), Pastas::DirDados() + "DB/");
    QCOMPARE(Pastas::DirConfig(), QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Kavenor/");
    QCOMPARE(Pastas::ArqIni(), Pastas::DirConfig() + "kavenor.ini");

    for (const QString& p : {Pastas::DirTemp(), Pastas::DirLog(), Pastas::DirUsuario(), Pastas::DirConfig()})
        QVERIFY2(QFileInfo(p).isDir(), qPrintable(p));
    QVERIFY2(!QFileInfo::exists(Pastas::DirDB()), "DB/ is made on demand");
    QVERIFY(!QFileInfo::exists(Pastas::ArqIni()));

    const auto outros =
        QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    QCOMPARE(QFile::permissions(Pastas::DirConfig()) & outros, QFile::Permissions());
}

// Every folder must be absolute and end in exactly one slash, so callers can append file names
// directly.
void TstPastas::pastasDoPrograma()
{
    Pastas::Inicializar({QStringLiteral("kavenor")});
    QCOMPARE(Pastas::DirApp(), QCoreApplication::applicationDirPath() + "/");
    const QStringList todas{Pastas::DirApp(), Pastas::DirHelp(),    Pastas::DirDados(), Pastas::DirTemp(),
                            Pastas::DirLog(), Pastas::DirUsuario(), Pastas::DirDB(),    Pastas::DirConfig()};
    for (const QString& p : todas) {
        QVERIFY2(p.endsWith(u'/'), qPrintable(p));
        QVERIFY2(!p.endsWith(QLatin1String("//")), qPrintable(p));
        QVERIFY2(QDir::isAbsolutePath(p), qPrintable(p));
    }
}

// The help folder is expected to be ../help next to the program's folder, unless
// ../share/kavenor/help exists, which takes priority. The share folder is removed before the final
// comparison so a failure still leaves the build tree clean.
void TstPastas::ajudaInstalada()
{
    Pastas::Inicializar({QStringLiteral("kavenor")});
    QDir app(Pastas::DirApp());
    const QString share = QDir::cleanPath(app.filePath(QStringLiteral("../share")));
    if (QFileInfo::exists(share))
        QSKIP("a share folder already sits beside the test's folder");

    QCOMPARE(Pastas::DirHelp(), QDir::cleanPath(app.filePath(QStringLiteral("../help"))) + "/");

    QVERIFY(QDir().mkpath(share + "/kavenor/help"));
    Pastas::Inicializar({QStringLiteral("kavenor")});
    const QString ajuda = Pastas::DirHelp();
    QDir(share).removeRecursively();
    QCOMPARE(ajuda, share + "/kavenor/help/");
}

// A second initialisation must not wipe files placed directly in temp/.
void TstPastas::segundaInicializacao()
{
    Pastas::Inicializar({QStringLiteral("kavenor")});
    QFile arquivo(Pastas::DirTemp() + "x.txt");
    QVERIFY(arquivo.open(QIODevice::WriteOnly));
    arquivo.close();
    Pastas::Inicializar({QStringLiteral("kavenor")});
    QVERIFY(arquivo.exists());
}

// Each process writes in a folder of its own under temp/, gone when it
// ends; one left by a process that was killed is removed at the next start,
// one of a process still running is not.
void TstPastas::pastaDoProcesso()
{
    Pastas::Inicializar({QStringLiteral("kavenor")});
    const QString propria = Pastas::DirTempProcesso();
    QCOMPARE(propria, Pastas::DirTemp() + QStringLiteral("proc-%1/").arg(QCoreApplication::applicationPid()));
    QVERIFY(QFileInfo(propria).isDir());
    const auto outros =
        QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    QCOMPARE(QFile::permissions(propria) & outros, QFile::Permissions());

    // A process that surely ended: a child that was waited for.
    QProcess filho;
    // The child is waited for, so its pid surely belongs to no running process when the stale
    // folder is checked.
    filho.start(QStringLiteral("sleep"), {QStringLiteral("0.1")});
    QVERIFY(filho.waitForStarted());
    const qint64 pidFilho = filho.processId();
    QVERIFY(filho.waitForFinished());
    const QString orfa = Pastas::DirTemp() + QStringLiteral("proc-%1/").arg(pidFilho);
    const QString viva = Pastas::DirTemp() + QStringLiteral("proc-1/");  // init never ends
    for (const QString& p : {orfa, viva}) {
        QVERIFY(QDir().mkpath(p + "sub"));
        QFile f(p + "LstVar.txt");
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    QFile nossa(propria + "sol.lp");
    QVERIFY(nossa.open(QIODevice::WriteOnly));
    nossa.close();

    // Only the stale folder, subfolder and files included, must go. Both the folder of a live pid
    // and this process's own folder must survive.
    Pastas::Inicializar({QStringLiteral("kavenor")});
    QVERIFY(!QFileInfo::exists(orfa));
    QVERIFY(QFileInfo::exists(viva + "LstVar.txt"));
    QVERIFY(QFileInfo::exists(propria + "sol.lp"));
    QDir(viva).removeRecursively();
}

// A plain file named Kavenor blocks the folder from being created, so Inicializar must throw
// EUserException naming the temp path. HOME is restored on both paths so the following tests keep
// using m_home.
void TstPastas::pastaImpossivel()
{
    QTemporaryDir outraHome;
    QVERIFY(outraHome.isValid());
    usarHome(outraHome.path());
    // A file where the data folder should be.
    QVERIFY(QDir(outraHome.path()).mkpath(QStringLiteral("Documents")));
    QFile bloqueio(outraHome.filePath(QStringLiteral("Documents/Kavenor")));
    QVERIFY(bloqueio.open(QIODevice::WriteOnly));
    bloqueio.close();

    try {
        Pastas::Inicializar({QStringLiteral("kavenor")});
        usarHome(m_home.path());
        QFAIL("no error for a folder that cannot be created");
    } catch (const EUserException& e) {
        usarHome(m_home.path());
        QVERIFY2(e.mensagem().startsWith(QStringLiteral("Não foi possível criar a pasta")), qPrintable(e.mensagem()));
        QVERIFY2(e.mensagem().contains(QStringLiteral("Kavenor/temp")), qPrintable(e.mensagem()));
    }
}

// ModoDebug is expected only when an argument after the program name equals "-debug", ignoring
// case. Prefixes, extra characters, a missing or doubled hyphen, and argv[0] itself do not count.
void TstPastas::modoDebug_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("debug");

    QTest::newRow("sem argumentos") << QStringList{"kavenor"} << false;
    QTest::newRow("-debug") << QStringList{"kavenor", "-debug"} << true;
    QTest::newRow("-DEBUG") << QStringList{"kavenor", "-DEBUG"} << true;
    QTest::newRow("-Debug entre outros") << QStringList{"kavenor", "a", "-Debug", "b"} << true;
    QTest::newRow("-debugx") << QStringList{"kavenor", "-debugx"} << false;
    QTest::newRow("debug sem hífen") << QStringList{"kavenor", "debug"} << false;
    QTest::newRow("--debug") << QStringList{"kavenor", "--debug"} << false;
    QTest::newRow("só o programa se chama assim") << QStringList{"-debug"} << false;
}

void TstPastas::modoDebug()
{
    QFETCH(QStringList, args);
    QFETCH(bool, debug);
    Pastas::Inicializar(args);
    QCOMPARE(Pastas::ModoDebug(), debug);
}

QTEST_GUILESS_MAIN(TstPastas)
#include "tst_pastas.moc"
