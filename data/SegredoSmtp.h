#pragma once

#include <QString>

// The SMTP password in the desktop keyring (service "Kavenor", key
// "Smtp_Password"), through QtKeychain. Each call waits a few seconds at
// most; when no keyring answers, the caller keeps the password elsewhere.
// The password never reaches a log.
class SegredoSmtp {
public:
    enum class Resultado {
        Ok,
        NaoEncontrado,  // the keyring answered: no such entry
        Indisponivel  // no keyring, no D-Bus session, refused or timed out
    };

    static Resultado ler(QString& senha);
    static Resultado gravar(const QString& senha);
    static Resultado apagar();

    // Quick check, without talking to the keyring.
    static bool disponivel();

    static constexpr int TempoLimiteMs = 5000;
};
