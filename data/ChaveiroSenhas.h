#pragma once

#include <QString>

// The program's passwords in the desktop keyring (service "Kavenor"), through
// QtKeychain: the SMTP password under "Smtp_Password" by default, the
// database server's under ChaveBanco. Each call waits a few seconds at most;
// when no keyring answers, the caller keeps the password elsewhere. A
// password never reaches a log.
class ChaveiroSenhas {
public:
    enum class Resultado {
        Ok,
        NaoEncontrado,  // the keyring answered: no such entry
        Indisponivel  // no keyring, no D-Bus session, refused or timed out
    };

    static inline const QString ChaveSmtp = QStringLiteral("Smtp_Password");
    static inline const QString ChaveBanco = QStringLiteral("Database_Password");

    static Resultado ler(QString& senha, const QString& chave = ChaveSmtp);
    static Resultado gravar(const QString& senha, const QString& chave = ChaveSmtp);
    static Resultado apagar(const QString& chave = ChaveSmtp);

    // Quick check, without talking to the keyring.
    static bool disponivel();

    static constexpr int TempoLimiteMs = 5000;
};
