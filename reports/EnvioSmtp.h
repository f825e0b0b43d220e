#pragma once

#include <QString>

class MensagemEmail;

// The mail server a message goes through.
struct ServidorSmtp {
    QString host;
    int porta = 25;
    QString usuario;
    QString senha;
    bool exigirTls = true;

    // The server of the settings (TConfig), password from the keyring.
    static ServidorSmtp daConfiguracao();
};

// Sends one message through an SMTP server with libcurl: STARTTLS whenever
// the server offers it (required when the server asks for it), TLS from
// the start on port 465, login with the user and password when a user is
// given. The exchange is written to a transcript with the credentials masked.
class EnvioSmtp {
public:
    // Returns only once the server accepted the message. Raises
    // EUserException with the reason in Portuguese otherwise (refused login,
    // unreachable server, refused sender or recipient …).
    static void enviar(const MensagemEmail& mensagem, const ServidorSmtp& servidor, const QString& arquivoTranscricao);

    // The transcript of the window program: Pastas::DirTemp() + "smtp.log".
    static QString arquivoTranscricao();
};
