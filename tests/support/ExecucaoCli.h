#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QtGlobal>

// What kavenor-cli printed and how it ended.
struct SaidaCli {
    int codigo = -1;
    QStringList linhas;  // standard output
    QString erros;
};

// kavenor-cli (at `programa`) with `argumentos` as given, as a user runs it:
// a separate process in a home of its own, holding `ini` as the settings
// file when not empty.
inline SaidaCli executarCli(const QString& programa, const QStringList& argumentos, const QByteArray& ini = {},
                            const QProcessEnvironment& extra = {})
{
    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    for (const char* var : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
        env.remove(QString::fromLatin1(var));
    env.insert(extra);
    if (!ini.isEmpty()) {
        QDir().mkpath(home.filePath(QStringLiteral(".local/share/Kavenor")));
        QFile f(home.filePath(QStringLiteral(".local/share/Kavenor/kavenor.ini")));
        if (!f.open(QIODevice::WriteOnly))
            qFatal("cannot write the settings file");
        f.write(ini);
    }
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(programa, argumentos);
    if (!p.waitForFinished(120000))
        qFatal("kavenor-cli não terminou");
    SaidaCli s;
    s.codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    s.linhas = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    s.erros = QString::fromUtf8(p.readAllStandardError());
    return s;
}
