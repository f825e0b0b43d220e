// The window program answers --version with no display and no database.
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

class TstKavenorVersao : public QObject {
    Q_OBJECT

private slots:
    void versionWithoutDisplayOrDatabase()
    {
        // The temporary folder becomes HOME, so the emptiness check at the end shows whether
        // starting with --version created anything under it.
        QTemporaryDir home;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home.path());
        // With the display variables and the Qt platform removed, no window system can be reached,
        // so the run passes only if --version is answered before one is needed.
        for (const char* var : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_DATA_HOME", "XDG_CONFIG_HOME"})
            env.remove(QString::fromLatin1(var));
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(KAVENOR_GUI), {QStringLiteral("--version")});
        // The wait is bounded at 30 seconds, so a program that hangs fails the test instead of
        // blocking it.
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 0);
        // KAVENOR_VERSION is joined to the literal by adjacent string concatenation, and the
        // output must match exactly, trailing newline included.
        QCOMPARE(QString::fromUtf8(p.readAllStandardOutput()), QStringLiteral("Kavenor " KAVENOR_VERSION "\n"));
        QVERIFY(QDir(home.path()).isEmpty());  // no folders, no settings, no database
    }
};

QTEST_GUILESS_MAIN(TstKavenorVersao)
#include "tst_kavenor_versao.moc"
