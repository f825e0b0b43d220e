/*
 * Sends one e-mail through libcurl's SMTP support and turns any failure into a message for the
 * user. enviar first checks and reads everything that can fail without the network: the message,
 * the server address and the attachment. It then builds the recipient and header lists and a MIME
 * body of plain text plus an optional attachment, sets the handle's options and runs a single
 * transfer. Every exchange reaches the transcript through depurar, and on failure mensagemErro
 * uses the transcript's last refusal to explain why. The handle is closed before the error is
 * raised, while the lists, the MIME parts and the transcript it points to are still alive.
 */
#include "reports/EnvioSmtp.h"

#include "data/EUserException.h"
#include "data/Pastas.h"
#include "data/TConfig.h"
#include "reports/MensagemEmail.h"
#include "reports/TranscricaoSmtp.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QRegularExpression>

#include <curl/curl.h>

#include <memory>

namespace {

// On this port TLS starts with the connection (the smtps scheme) instead of through STARTTLS;
// every other port gets the plain smtp scheme.
constexpr int PortaTlsImplicito = 465;

// One deleter for the three libcurl types, each freed with its own libcurl call, so PtrCurl can
// hold the handle, the MIME tree and the string lists alike.
struct LiberarCurl {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
    void operator()(curl_mime* m) const { curl_mime_free(m); }
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};
template <typename T> using PtrCurl = std::unique_ptr<T, LiberarCurl>;

struct ListaCurl {
    PtrCurl<curl_slist> lista;
    // curl_slist_append returns the head of the list, and for a non-empty list that is the node
    // already held. Releasing before reset keeps the unique_ptr from freeing the list it has just
    // grown. A null result means the append failed.
    void adicionar(const QByteArray& item)
    {
        curl_slist* nova = curl_slist_append(lista.get(), item.constData());
        if (!nova)
            throw std::bad_alloc();
        lista.release();
        lista.reset(nova);
    }
};

// The handle's debug callback, with usuario being the transcript. Text lines, server replies and
// sent commands are passed on whole, while outgoing message data is only counted by size. libcurl
// expects 0 as the return.
int depurar(CURL*, curl_infotype tipo, char* dados, size_t tamanho, void* usuario)
{
    auto* t = static_cast<TranscricaoSmtp*>(usuario);
    const QByteArray texto(dados, static_cast<qsizetype>(tamanho));
    switch (tipo) {
    case CURLINFO_TEXT:
        t->informacao(texto);
        break;
    case CURLINFO_HEADER_IN:
        t->recebido(texto);
        break;
    case CURLINFO_HEADER_OUT:
        t->enviado(texto);
        break;
    case CURLINFO_DATA_OUT:
        t->dados(static_cast<qsizetype>(tamanho));
        break;
    default:
        break;  // TLS records and incoming data say nothing to the user
    }
    return 0;
}

// A host name or an IP address: anything else would change the URL.
QByteArray url(const ServidorSmtp& s)
{
    static const QRegularExpression nome(QStringLiteral("^[A-Za-z0-9]([A-Za-z0-9.-]*[A-Za-z0-9])?$"));
    static const QRegularExpression ipv6(QStringLiteral("^\\[?([0-9A-Fa-f:.]+)\\]?$"));
    const QString host = s.host.trimmed();
    QString parte;
    if (nome.match(host).hasMatch())
        parte = host;
    else if (const auto m = ipv6.match(host); m.hasMatch() && host.contains(QLatin1Char(':')))
        parte = QLatin1Char('[') + m.captured(1) + QLatin1Char(']');
    else
        throw EUserException(QStringLiteral("O endereço do servidor de envio (\"%1\") não é válido: corrija-o em "
                                            "Configurações, \"Envio\".")
                                 .arg(host));
    const char* esquema = s.porta == PortaTlsImplicito ? "smtps://" : "smtp://";
    return esquema + parte.toUtf8() + ':' + QByteArray::number(s.porta);
}

// Appended only to errors that arise once the server was reached, where the transcript has
// something to show.
QString onde(const TranscricaoSmtp& t)
{
    return QStringLiteral("\n\nO registro da comunicação com o servidor está em \"%1\".")
        .arg(QDir::toNativeSeparators(t.arquivo()));
}

// The wording is chosen first by the libcurl code. For codes without their own text, a det
// starting with "RCPT failed" is taken as a refused recipient and one starting with "MAIL failed"
// as a refused sender. The last message falls back from the server's last refusal to det, then to
// libcurl's generic text for the code.
QString mensagemErro(CURLcode codigo, const QString& det, const ServidorSmtp& s, const MensagemEmail& m,
                     const TranscricaoSmtp& t)
{
    const QString servidor = QStringLiteral("\"%1\" (porta %2)").arg(s.host.trimmed()).arg(s.porta);
    const QString resposta = t.ultimaRecusa();
    switch (codigo) {
    case CURLE_COULDNT_RESOLVE_HOST:
        return QStringLiteral("O servidor de envio \"%1\" não foi encontrado. Verifique o endereço do servidor em "
                              "Configurações, \"Envio\", e a conexão com a rede.")
            .arg(s.host.trimmed());
    // A stalled transfer, stopped by the low-speed limit set in enviar, also ends as a timeout and
    // is reported here as a connection problem.
    case CURLE_COULDNT_CONNECT:
    case CURLE_OPERATION_TIMEDOUT:
        return QStringLiteral("Não foi possível conectar ao servidor de envio %1. Verifique o endereço e a porta em "
                              "Configurações, \"Envio\", e a conexão com a rede.")
            .arg(servidor);
    case CURLE_LOGIN_DENIED:
        return QStringLiteral("O servidor de envio recusou o usuário ou a senha. Verifique o usuário e a senha em "
                              "Configurações, \"Envio\".")
               + onde(t);
    case CURLE_USE_SSL_FAILED:
        return QStringLiteral("O servidor de envio %1 não oferece conexão segura. Para enviar mesmo assim, desmarque "
                              "\"Exigir conexão segura\" em Configurações, \"Envio\".")
                   .arg(servidor)
               + onde(t);
    case CURLE_PEER_FAILED_VERIFICATION:
        return QStringLiteral("O certificado do servidor de envio %1 não pôde ser verificado; a mensagem não foi "
                              "enviada.")
                   .arg(servidor)
               + onde(t);
    case CURLE_SSL_CONNECT_ERROR:
        return QStringLiteral("Não foi possível estabelecer a conexão segura com o servidor de envio %1.").arg(servidor)
               + onde(t);
    default:
        break;
    }
    // The recipient named is the last one the transcript recorded, and the server's refusal text
    // goes in brackets.
    if (det.startsWith(QLatin1String("RCPT failed")))
        return QStringLiteral("O servidor de envio recusou o destinatário \"%1\" (%2). Nenhuma mensagem foi enviada.")
                   .arg(t.ultimoDestinatario(), resposta)
               + onde(t);
    if (det.startsWith(QLatin1String("MAIL failed")))
        return QStringLiteral("O servidor de envio recusou o remetente \"%1\" (%2). Verifique \"Meu E-Mail\" em "
                              "Configurações, \"Envio\".")
                   .arg(m.remetenteEndereco, resposta)
               + onde(t);
    return QStringLiteral("O servidor de envio %1 não aceitou a mensagem: %2")
               .arg(servidor, resposta.isEmpty() ? (det.isEmpty() ? QString::fromUtf8(curl_easy_strerror(codigo)) : det)
                                                 : resposta)
           + onde(t);
}

// The static local runs curl_global_init once per process, however many sends follow. Its result
// is kept, so after a failed start every later call raises the same error without retrying.
void iniciarCurl()
{
    static const CURLcode iniciado = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (iniciado != CURLE_OK)
        throw EUserException(QStringLiteral("Não foi possível iniciar o envio de e-mail (%1).")
                                 .arg(QString::fromUtf8(curl_easy_strerror(iniciado))));
}

}  // namespace

ServidorSmtp ServidorSmtp::daConfiguracao()
{
    return {TConfig::Smtp_Host(), TConfig::Smtp_Port(), TConfig::Smtp_UserId(), TConfig::Smtp_Password(),
            TConfig::Smtp_ExigirTls()};
}

QString EnvioSmtp::arquivoTranscricao()
{
    return Pastas::DirTemp() + QStringLiteral("smtp.log");
}

void EnvioSmtp::enviar(const MensagemEmail& m, const ServidorSmtp& s, const QString& arquivoTranscricao)
{
    // The message's own checks, the server address and the attachment come before any libcurl
    // work. A bad address or unreadable file therefore never opens a connection. The attachment is
    // read whole into memory.
    m.validar();
    const QByteArray endereco = url(s);
    QByteArray anexo;
    if (!m.anexo.isEmpty()) {
        QFile f(m.anexo);
        if (!f.open(QIODevice::ReadOnly))
            throw EUserException(QStringLiteral("Não foi possível ler o arquivo \"%1\": %2")
                                     .arg(QDir::toNativeSeparators(m.anexo), f.errorString()));
        anexo = f.readAll();
    }

    iniciarCurl();
    // Outlives the handle: closing the connection still talks to the server.
    TranscricaoSmtp transcricao(arquivoTranscricao, {s.senha});
    PtrCurl<CURL> curl(curl_easy_init());
    if (!curl)
        throw std::bad_alloc();
    CURL* c = curl.get();

    ListaCurl cabecalhos;
    // Headers and recipients are copied into libcurl string lists; each recipient is wrapped in
    // angle brackets for the envelope, so a@b becomes <a@b>.
    for (const QString& h : m.cabecalhos())
        cabecalhos.adicionar(h.toUtf8());
    ListaCurl destinatarios;
    for (const QString& d : m.destinatarios())
        destinatarios.adicionar('<' + d.toUtf8() + '>');

    // The MIME tree belongs to this handle; the first part is the body text, and the second is the
    // attachment when there is one.
    PtrCurl<curl_mime> mime(curl_mime_init(c));
    curl_mimepart* texto = curl_mime_addpart(mime.get());
    QByteArray corpo = m.corpo.toUtf8();
    // Turning every CRLF into LF first and then every LF into CRLF gives CRLF endings throughout
    // without doubling them: "a\r\nb\nc" becomes "a\r\nb\r\nc".
    corpo.replace("\r\n", "\n").replace('\n', "\r\n");
    curl_mime_data(texto, corpo.constData(), static_cast<size_t>(corpo.size()));
    curl_mime_type(texto, "text/plain; charset=UTF-8");
    // The text goes as quoted-printable UTF-8. The attachment goes as base64, with its file name
    // and the MIME type Qt finds for the file.
    curl_mime_encoder(texto, "quoted-printable");
    if (!m.anexo.isEmpty()) {
        curl_mimepart* arq = curl_mime_addpart(mime.get());
        curl_mime_data(arq, anexo.constData(), static_cast<size_t>(anexo.size()));
        curl_mime_filename(arq, QFileInfo(m.anexo).fileName().toUtf8().constData());
        curl_mime_type(arq, QMimeDatabase().mimeTypeForFile(m.anexo).name().toUtf8().constData());
        curl_mime_encoder(arq, "base64");
    }

    // Zero-filled so that det stays empty when libcurl writes no detail.
    char erro[CURL_ERROR_SIZE] = {};
    const QByteArray remetente = '<' + m.remetenteEndereco.toUtf8() + '>';
    const QByteArray usuario = s.usuario.trimmed().toUtf8();
    const QByteArray senha = s.senha.toUtf8();

    curl_easy_setopt(c, CURLOPT_URL, endereco.constData());
    // Keeps the handle to SMTP and SMTPS only.
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    // Keeps libcurl from using signals for its timeouts.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, erro);
    // With exigirTls the whole session must be encrypted, or the send fails with
    // CURLE_USE_SSL_FAILED. Without it, STARTTLS is tried and plain text is accepted when it is
    // refused.
    curl_easy_setopt(c, CURLOPT_USE_SSL, static_cast<long>(s.exigirTls ? CURLUSESSL_ALL : CURLUSESSL_TRY));
    // No user means no login at all; with a user, the password is set even when it is empty.
    if (!usuario.isEmpty()) {
        curl_easy_setopt(c, CURLOPT_USERNAME, usuario.constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, senha.constData());
    }
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, remetente.constData());
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, destinatarios.lista.get());
    // For SMTP, libcurl sends this list as the message's headers, ahead of the MIME parts.
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, cabecalhos.lista.get());
    curl_easy_setopt(c, CURLOPT_MIMEPOST, mime.get());
    // Thirty seconds to connect. After that, less than 1 byte per second for 60 seconds in a row
    // aborts the transfer.
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 30L);
    // A server that stops answering ends the send instead of the program.
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, 60L);
    // Verbose mode is what makes libcurl call the debug callback at all; DEBUGDATA hands the
    // callback the transcript.
    curl_easy_setopt(c, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(c, CURLOPT_DEBUGFUNCTION, depurar);
    curl_easy_setopt(c, CURLOPT_DEBUGDATA, &transcricao);

    const CURLcode r = curl_easy_perform(c);
    // The error buffer's text is copied right after the transfer, before the handle is closed.
    const QString detalhe = QString::fromUtf8(erro);
    // QUIT and the connection's end, while the parts and the transcript live.
    curl.reset();
    if (r != CURLE_OK)
        throw EUserException(mensagemErro(r, detalhe, s, m, transcricao));
}
