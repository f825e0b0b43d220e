#pragma once

#include "data/RelatoErro.h"

#include <QString>

#include <exception>
#include <functional>

// The last stop of an error nobody handled: told in a message box, as
// RelatoErro words it.
class TratadorErros {
public:
    using Relato = RelatoErro;
    using Tipo = RelatoErro::Tipo;

    static Relato relatar(std::exception_ptr erro) { return RelatoErro::de(erro); }
    // relatar, then a message box (or the presenter set below).
    static void tratar(std::exception_ptr erro);
    // Runs f; an error it raises is handled here instead of crossing the
    // event loop. False when f raised.
    static bool executar(const std::function<void()>& f);
    // Replaces the message box, e.g. in tests; an empty function restores it.
    static void setApresentador(std::function<void(const Relato&)> apresentador);
};
