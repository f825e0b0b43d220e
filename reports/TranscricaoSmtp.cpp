/*
 * Keeps a masked log of one SMTP session. enviado, recebido and informacao split their text into
 * lines and pass each to escrever, which masks every secret and writes it with a C:, S: or *
 * prefix. An AUTH command sets m_autenticando, and any reply not starting with 334 clears it;
 * while it is set, enviado masks every client line. Message data is only summed by dados, and the
 * total is written as one line before the next prefixed line or on destruction.
 */
#include "reports/TranscricaoSmtp.h"

#include <QRegularExpression>

namespace {

// Splits on LF and strips one trailing CR, so CRLF lines come out whole; empty lines are dropped.
QList<QByteArray> linhas(const QByteArray& texto)
{
    QList<QByteArray> r;
    for (QByteArray l : texto.split('\n')) {
        if (l.endsWith('\r'))
            l.chop(1);
        if (!l.isEmpty())
            r << l;
    }
    return r;
}

}  // namespace

TranscricaoSmtp::TranscricaoSmtp(const QString& arquivo, const QStringList& segredos) : m_arquivo(arquivo)
{
    for (const QString& s : segredos) {
        if (s.isEmpty())
            continue;
        // Each secret is kept in UTF-8 and in the base64 of that, the form it takes in SMTP AUTH
        // exchanges.
        m_segredos << s.toUtf8() << s.toUtf8().toBase64();
    }
    // Without a file nothing is written, but the last recipient and refusal are still tracked.
    if (arquivo.isEmpty())
        return;
    // Removed first so an older transcript never survives a failed open; access is limited to the
    // owner once the file is open.
    QFile::remove(arquivo);
    m_saida.setFileName(arquivo);
    // Addresses and server replies are the user's business only.
    if (m_saida.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        m_saida.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
}

TranscricaoSmtp::~TranscricaoSmtp()
{
    fecharDados();
}

QByteArray TranscricaoSmtp::semSegredos(QByteArray linha) const
{
    for (const QByteArray& s : m_segredos)
        linha.replace(s, QByteArray(Mascara));
    return linha;
}

void TranscricaoSmtp::escrever(const char* prefixo, const QByteArray& linha)
{
    if (!m_saida.isOpen())
        return;
    // A pending data count goes out before any prefixed line; fecharDados passes nullptr to avoid
    // calling itself again, and gets the C: prefix.
    if (m_bytesDados > 0 && prefixo != nullptr)
        fecharDados();
    m_saida.write(prefixo ? prefixo : "C: ");
    m_saida.write(semSegredos(linha));
    m_saida.write("\n");
    // Flushed per line so a failure leaves everything logged up to that point.
    m_saida.flush();
}

void TranscricaoSmtp::enviado(const QByteArray& texto)
{
    static const QRegularExpression auth(QStringLiteral("^AUTH\\s+(\\S+)"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression rcpt(QStringLiteral("^RCPT TO:\\s*<?([^>\\s]*)"),
                                         QRegularExpression::CaseInsensitiveOption);
    for (const QByteArray& l : linhas(texto)) {
        const QString s = QString::fromUtf8(l);
        if (const auto m = auth.match(s); m.hasMatch()) {
            m_autenticando = true;
            // Text after the mechanism is an initial response and becomes the mask. For example,
            // "AUTH PLAIN xyz" is logged as "AUTH PLAIN ****", while "AUTH LOGIN" stays as it is.
            const bool comResposta = s.trimmed().size() > m.capturedEnd(0);
            escrever("C: ",
                     "AUTH " + m.captured(1).toUtf8() + (comResposta ? " " + QByteArray(Mascara) : QByteArray()));
            continue;
        }
        if (m_autenticando) {
            escrever("C: ", QByteArray(Mascara));
            continue;
        }
        if (const auto m = rcpt.match(s); m.hasMatch())
            m_ultimoDestinatario = m.captured(1);
        escrever("C: ", l);
    }
}

void TranscricaoSmtp::recebido(const QByteArray& texto)
{
    for (const QByteArray& l : linhas(texto)) {
        // 334 asks for the next piece of the credentials; anything else ends
        // the authentication, accepted or not.
        if (m_autenticando && !l.startsWith("334"))
            m_autenticando = false;
        // Any 4xx or 5xx reply replaces the previous refusal, masked and trimmed.
        if (l.startsWith('4') || l.startsWith('5'))
            m_ultimaRecusa = QString::fromUtf8(semSegredos(l)).trimmed();
        escrever("S: ", l);
    }
}

void TranscricaoSmtp::informacao(const QByteArray& texto)
{
    for (const QByteArray& l : linhas(texto))
        escrever("* ", l);
}

void TranscricaoSmtp::dados(qsizetype bytes)
{
    // Counted, not copied: the attachment would bury the exchange.
    m_bytesDados += bytes;
}

void TranscricaoSmtp::fecharDados()
{
    if (m_bytesDados == 0)
        return;
    // For example, 2048 bytes counted become "[mensagem: 2048 bytes]".
    const QByteArray linha = "[mensagem: " + QByteArray::number(m_bytesDados) + " bytes]";
    m_bytesDados = 0;
    escrever(nullptr, linha);
}
