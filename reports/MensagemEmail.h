#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

// One e-mail with a file attached, as the mail dialog composes it: the
// three address lists come from memos with one address per line.
class MensagemEmail {
public:
    QString remetenteNome;
    QString remetenteEndereco;
    QStringList para;
    QStringList copia;
    QStringList copiaOculta;
    QString assunto;
    QString corpo;
    QString anexo;  // path of the attached file

    // The non-blank lines of a memo, trimmed.
    static QStringList enderecos(const QString& memo);
    // A bare address: local@domain, nothing a header could be broken with.
    static bool enderecoValido(const QString& endereco);

    // Raises EUserException when the message cannot be sent as it stands: no
    // recipient, an address that is not one, no sender, the attachment missing.
    void validar() const;
    // Every envelope recipient, the blind copies included.
    QStringList destinatarios() const;

    // The header lines the message carries (the blind copies are not among
    // them), non-ASCII texts as RFC 2047 encoded words.
    QStringList cabecalhos(const QDateTime& data = QDateTime::currentDateTime()) const;

    // An RFC 2047 encoded word when `texto` needs one, `texto` otherwise.
    static QByteArray palavraCodificada(const QString& texto);
};
