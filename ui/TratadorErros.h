#pragma once

#include <QString>

#include <exception>
#include <functional>

// The last stop of an error nobody handled. Errors the user can act on
// (EUserException, database, conversion and invalid-operation errors) are
// shown as they are; anything else is written with a stack trace to a log
// under Pastas::DirLog() and then shown.
class TratadorErros {
public:
    enum class Tipo { Usuario, Inesperado };

    struct Relato {
        Tipo tipo;
        QString mensagem;
        QString arquivoLog;  // unexpected errors and engine errors told in other words; empty when not written
    };

    // Classifies the error and, when it is unexpected, writes the log.
    static Relato relatar(std::exception_ptr erro);
    // relatar, then a message box (or the presenter set below).
    static void tratar(std::exception_ptr erro);
    // Runs f; an error it raises is handled here instead of crossing the
    // event loop. False when f raised.
    static bool executar(const std::function<void()>& f);
    // Replaces the message box, e.g. in tests; an empty function restores it.
    static void setApresentador(std::function<void(const Relato&)> apresentador);

private:
    static QString gravarLog(const QString& mensagem);
    static QString pilha();
};
