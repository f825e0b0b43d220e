#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

// The transcript of one SMTP exchange, written as it happens (a failure
// leaves the exchange up to that point). Nothing that proves who the user
// is reaches the file: the AUTH command keeps only its mechanism, every
// line the client sends until the server ends the authentication is
// masked, and the secrets given (in clear and in base64) are masked wherever
// else they appear.
class TranscricaoSmtp {
public:
    // Replaces `arquivo`; without a file the exchange is only followed.
    TranscricaoSmtp(const QString& arquivo, const QStringList& segredos);
    ~TranscricaoSmtp();
    TranscricaoSmtp(const TranscricaoSmtp&) = delete;
    TranscricaoSmtp& operator=(const TranscricaoSmtp&) = delete;

    void enviado(const QByteArray& texto);  // commands to the server
    void recebido(const QByteArray& texto);  // the server's replies
    void informacao(const QByteArray& texto);  // the client's own notes
    void dados(qsizetype bytes);  // the message itself, only counted

    // The last recipient offered (RCPT TO) and the server's last refusal
    // (a 4xx or 5xx reply), to say what the server refused.
    const QString& ultimoDestinatario() const { return m_ultimoDestinatario; }
    const QString& ultimaRecusa() const { return m_ultimaRecusa; }
    const QString& arquivo() const { return m_arquivo; }

    static constexpr char Mascara[] = "****";

private:
    void escrever(const char* prefixo, const QByteArray& linha);
    void fecharDados();
    QByteArray semSegredos(QByteArray linha) const;

    QString m_arquivo;
    QFile m_saida;
    QList<QByteArray> m_segredos;
    bool m_autenticando = false;
    qsizetype m_bytesDados = 0;
    QString m_ultimoDestinatario;
    QString m_ultimaRecusa;
};
