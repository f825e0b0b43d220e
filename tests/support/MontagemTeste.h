#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <unistd.h>

// A program run to its end with exit code 0.
inline bool executarPrograma(const QString& programa, const QStringList& argumentos)
{
    QProcess p;
    p.start(programa, argumentos);
    return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

inline bool root()
{
    return ::geteuid() == 0;
}

// A folder of its own file system, small or read-only; root can ignore file
// modes, so only a mount makes a file system refuse root. Unmounted at the end.
class Montagem {
public:
    explicit Montagem(const QString& opcoes)
    {
        m_ok = m_dir.isValid()
               && executarPrograma(QStringLiteral("mount"), {"-t", "tmpfs", "-o", opcoes, "tmpfs", m_dir.path()});
    }
    ~Montagem()
    {
        if (m_ok)
            executarPrograma(QStringLiteral("umount"), {m_dir.path()});
    }
    Montagem(const Montagem&) = delete;
    Montagem& operator=(const Montagem&) = delete;
    bool ok() const { return m_ok; }
    QString caminho(const QString& nome) const { return m_dir.filePath(nome); }
    bool somenteLeitura() { return executarPrograma(QStringLiteral("mount"), {"-o", "remount,ro", m_dir.path()}); }

private:
    QTemporaryDir m_dir;
    bool m_ok = false;
};
