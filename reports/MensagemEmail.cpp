/*
 * Checks a message's sender, recipients and attachment, and turns its fields into the header lines
 * of a mail. enderecos cuts a memo into trimmed address lines, and enderecoValido tests each
 * address against a strict local@domain pattern. validar stops at the first problem it finds and
 * raises EUserException with a message the user can act on. destinatarios gives the envelope every
 * list, blind copies included, while cabecalhos writes no Bcc header. Texts outside printable
 * ASCII go out as base64 UTF-8 encoded words from palavraCodificada.
 */
#include "reports/MensagemEmail.h"

#include "data/EUserException.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUuid>

namespace {

QString listaCabecalho(const QStringList& enderecos)
{
    // Joined with ", ". An empty list gives an empty string, so cabecalhos only calls this for
    // lists that have entries.
    return enderecos.join(QStringLiteral(", "));
}

void validarLista(const QStringList& enderecos, const QString& rotulo)
{
    // Stops at the first bad entry, and rotulo names the field so the user knows which memo to
    // correct.
    for (const QString& e : enderecos)
        if (!MensagemEmail::enderecoValido(e))
            throw EUserException(QStringLiteral("\"%1\" em \"%2\" não é um endereço de e-mail válido. "
                                                "Informe um endereço por linha.")
                                     .arg(e, rotulo));
}

}  // namespace

QStringList MensagemEmail::enderecos(const QString& memo)
{
    QStringList r;
    for (const QString& linha : memo.split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts))
        if (!linha.trimmed().isEmpty())
            r << linha.trimmed();
    return r;
}

bool MensagemEmail::enderecoValido(const QString& endereco)
{
    // No blanks, quotes, commas or angle brackets: the address goes as it
    // stands into the envelope and the headers.
    static const QRegularExpression forma(
        QStringLiteral("^[A-Za-z0-9.!#$%&'*+/=?^_`{|}~-]+@[A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?"
                       "(?:\\.[A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?)*$"));
    // The pattern is anchored at both ends and needs at least one character on each side of a
    // single '@', so an empty string fails. The domain needs no dot, so "user@localhost" passes.
    return forma.match(endereco).hasMatch();
}

void MensagemEmail::validar() const
{
    if (!enderecoValido(remetenteEndereco))
        throw EUserException(QStringLiteral("O e-mail do remetente (\"%1\") não é válido: corrija \"Meu E-Mail\" "
                                            "em Configurações, \"Envio\".")
                                 .arg(remetenteEndereco));
    // Fails only when all three lists are empty, so blind copies alone are enough.
    if (para.isEmpty() && copia.isEmpty() && copiaOculta.isEmpty())
        throw EUserException(QStringLiteral("Informe ao menos um destinatário em \"Enviar para:\"."));
    validarLista(para, QStringLiteral("Enviar para:"));
    validarLista(copia, QStringLiteral("Cópia para:"));
    validarLista(copiaOculta, QStringLiteral("Cópia oculta para:"));
    // The attachment is optional. When one is given it must be an existing regular file, so a
    // directory fails.
    if (!anexo.isEmpty() && !QFileInfo(anexo).isFile())
        throw EUserException(
            QStringLiteral("O arquivo \"%1\" não foi encontrado.").arg(QDir::toNativeSeparators(anexo)));
}

QStringList MensagemEmail::destinatarios() const
{
    // The order is para, then copia, then copiaOculta. An address in two lists appears twice.
    return para + copia + copiaOculta;
}

QByteArray MensagemEmail::palavraCodificada(const QString& texto)
{
    // Any character outside 0x20 to 0x7e forces encoding, tabs and control characters included.
    bool ascii = true;
    for (const QChar c : texto)
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            ascii = false;
    if (ascii)
        return texto.toLatin1();
    // Encoded words stay under 76 characters; a long text becomes several,
    // cut between characters, which readers join again.
    QList<QByteArray> palavras;
    QByteArray atual;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        // A surrogate pair is taken as one character, so a character outside the BMP is never
        // split between two words.
        const qsizetype n = texto.at(i).isHighSurrogate() && i + 1 < texto.size() ? 2 : 1;
        const QByteArray c = texto.mid(i, n).toUtf8();
        i += n - 1;
        // 45 UTF-8 bytes become 60 base64 characters, plus 12 for "=?UTF-8?B?" and "?=", which
        // makes 72. A text of 100 "é" (2 bytes each) gives words of 22, 22, 22, 22 and 12
        // characters.
        if (atual.size() + c.size() > 45) {
            palavras << atual;
            atual.clear();
        }
        atual += c;
    }
    palavras << atual;
    QByteArray r;
    for (const QByteArray& p : palavras)
        r += (r.isEmpty() ? "" : " ") + QByteArray("=?UTF-8?B?") + p.toBase64() + "?=";
    return r;
}

QStringList MensagemEmail::cabecalhos(const QDateTime& data) const
{
    // Line breaks typed into the subject must not open a new header.
    const QString assuntoLinha =
        QString(assunto).replace(QRegularExpression(QStringLiteral("[\r\n]+")), QStringLiteral(" "));
    // Removing quotes, backslashes and line breaks keeps the name from closing its quoted string
    // or starting a new header line.
    const QString nome = QString(remetenteNome)
                             .remove(QLatin1Char('"'))
                             .remove(QLatin1Char('\\'))
                             .remove(QLatin1Char('\r'))
                             .remove(QLatin1Char('\n'));
    QStringList h;
    // An encoded word may not stand inside quotes.
    const QByteArray nomeCabecalho = palavraCodificada(nome.trimmed());
    // There are three forms: no name gives "From: <addr>"; a name that needed encoding goes
    // unquoted; a plain name goes in quotes.
    if (nome.trimmed().isEmpty())
        h << QStringLiteral("From: <%1>").arg(remetenteEndereco);
    else if (nomeCabecalho.startsWith("=?"))
        h << QStringLiteral("From: %1 <%2>").arg(QString::fromLatin1(nomeCabecalho), remetenteEndereco);
    else
        h << QStringLiteral("From: \"%1\" <%2>").arg(nome.trimmed(), remetenteEndereco);
    if (!para.isEmpty())
        h << QStringLiteral("To: ") + listaCabecalho(para);
    if (!copia.isEmpty())
        h << QStringLiteral("Cc: ") + listaCabecalho(copia);
    // The Subject header is always written, as "Subject: " with nothing after it when the subject
    // is empty.
    h << QStringLiteral("Subject: ") + QString::fromLatin1(palavraCodificada(assuntoLinha));
    h << QStringLiteral("Date: ") + data.toString(Qt::RFC2822Date);
    // Takes the text after the first '@'. A validated address has only one '@', so this is its
    // domain.
    const QString dominio = remetenteEndereco.section(QLatin1Char('@'), 1);
    // A new UUID is created on each call, so two calls never give the same Message-ID.
    h << QStringLiteral("Message-ID: <%1@%2>").arg(QUuid::createUuid().toString(QUuid::WithoutBraces), dominio);
    return h;
}
