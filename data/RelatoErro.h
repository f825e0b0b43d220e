#pragma once

#include <QString>

#include <exception>

// What an error tells: the one place where an exception becomes a message,
// for the window, the command line and the background jobs alike.
//
// An error the user can act on (EUserException, a database error) is told
// in its own words. The engine's English text comes second, as details, and
// alone only as "O banco de dados recusou a operação.". Anything else is a
// fault of the program, a logic_error, out_of_range or bad_cast among them:
// never the user's, it is told as unexpected and written with a stack trace
// to a log under Pastas::DirLog().
struct RelatoErro {
    enum class Tipo { Usuario, Inesperado };

    Tipo tipo = Tipo::Usuario;
    QString mensagem;    // what the user reads first, in Portuguese
    QString detalhes;    // the engine's or the program's own words; may be empty
    QString arquivoLog;  // where the details were written; empty when not

    static RelatoErro de(std::exception_ptr erro);

    // The message, then the details on a line of their own.
    QString texto() const;
};
