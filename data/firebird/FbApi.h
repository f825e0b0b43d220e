#pragma once

// Internal to the Firebird access layer: the process-wide entry points of the
// engine's OO API and the status wrapper every call goes through.

#include <firebird/Interface.h>

#include <cerrno>

#include <utility>

namespace fb {

class Api {
public:
    Firebird::IMaster* master() const { return m_master; }
    Firebird::IUtil* util() const { return m_util; }
    Firebird::IProvider* provider() const { return m_provider; }

private:
    friend Api& api();
    Api();
    Firebird::IMaster* m_master;
    Firebird::IUtil* m_util;
    Firebird::IProvider* m_provider;
};

// First use points FIREBIRD_LOCK at a per-user folder, then loads the client.
Api& api();

// The engine (3.0 before 3.0.13) reads errno after a successful call as if
// that call had set it: an EINTR left by a signal that interrupted some
// earlier wait makes its opening of shared memory, on attach and detach,
// loop for ever. Every call into it starts from a clean errno.
inline void limparErrno()
{
    errno = 0;
}

// A throwing status for one call sequence, disposed on scope exit.
class Status {
public:
    Status() : m_wrapper(api().master()->getStatus()) {}
    ~Status() { m_wrapper.dispose(); }
    Status(const Status&) = delete;
    Status& operator=(const Status&) = delete;
    Firebird::ThrowStatusWrapper* operator&() { return &m_wrapper; }

private:
    Firebird::ThrowStatusWrapper m_wrapper;
};

// Runs f(status) and turns an engine exception into fb::Error.
template <typename F> auto chamar(F&& f) -> decltype(f(std::declval<Firebird::ThrowStatusWrapper*>()));

class Error;
struct ConnectionParams;

// Raises `e` again, in Portuguese when it is a usual failure to reach
// `params` (a missing file, not a database, the server unreachable, a
// refused login): attaching to a database and to a service manager alike.
[[noreturn]] void relancarFalhaDeConexao(const Error& e, const ConnectionParams& params);

}  // namespace fb

#include "data/firebird/FbError.h"

namespace fb {

template <typename F> auto chamar(F&& f) -> decltype(f(std::declval<Firebird::ThrowStatusWrapper*>()))
{
    Status status;
    limparErrno();
    try {
        return f(&status);
    } catch (const Firebird::FbException& e) {
        throw Error::fromStatus(e.getStatus());
    }
}

}  // namespace fb
