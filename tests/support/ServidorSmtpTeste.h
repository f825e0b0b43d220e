#pragma once

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QTemporaryDir>

// A real SMTP server on 127.0.0.1 (tests/support/servidor_smtp.py, aiosmtpd)
// for the length of a test. Each message it accepts is kept as JSON: the
// envelope ("de", "destinatarios"), decoded "cabecalhos", "corpo" and the
// "anexos" with their bytes in base64. Needs KAVENOR_PYTHON3 and
// KAVENOR_SERVIDOR_SMTP defined by the test's CMake target.
class ServidorSmtpTeste {
public:
    QTemporaryDir pasta;
    int porta = 0;

    ~ServidorSmtpTeste() { parar(); }

    // With a user the server requires that login. False when it did not start.
    bool iniciar(const QString& usuario = {}, const QString& senha = {})
    {
        QStringList args{QStringLiteral("-W"), QStringLiteral("ignore"), QStringLiteral(KAVENOR_SERVIDOR_SMTP),
                         pasta.path()};
        if (!usuario.isEmpty())
            args << QStringLiteral("--usuario") << usuario << QStringLiteral("--senha") << senha;
        m_processo.setProcessChannelMode(QProcess::SeparateChannels);
        m_processo.setStandardErrorFile(QProcess::nullDevice());
        m_processo.start(QStringLiteral(KAVENOR_PYTHON3), args);
        if (!m_processo.waitForStarted(10000))
            return false;
        while (!m_processo.canReadLine())
            if (!m_processo.waitForReadyRead(20000))
                return false;
        const QByteArray linha = m_processo.readLine().trimmed();
        porta = linha.startsWith("PORTA ") ? linha.mid(6).toInt() : 0;
        return porta > 0;
    }

    // Stops it; its port then refuses connections.
    void parar()
    {
        if (m_processo.state() == QProcess::NotRunning)
            return;
        m_processo.closeWriteChannel();
        if (!m_processo.waitForFinished(10000)) {
            m_processo.kill();
            m_processo.waitForFinished(5000);
        }
    }

    QList<QJsonObject> mensagens() const
    {
        QList<QJsonObject> r;
        const QDir d(pasta.path());
        for (const QString& nome : d.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
            QFile f(d.filePath(nome));
            if (f.open(QIODevice::ReadOnly))
                r << QJsonDocument::fromJson(f.readAll()).object();
        }
        return r;
    }

private:
    QProcess m_processo;
};
