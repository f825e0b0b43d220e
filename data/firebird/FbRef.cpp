#include "data/firebird/FbRef.h"

#include "data/firebird/FbApi.h"

namespace fb {

namespace {

// Runs the call that ends the interface (and releases it on success); when
// that call fails the reference is released all the same.
template <typename T, typename F> void encerrar(T* p, F&& fim) noexcept
{
    try {
        chamar([&](Firebird::ThrowStatusWrapper* st) { fim(p, st); });
    } catch (...) {
        p->release();
    }
}

}  // namespace

void liberar(Firebird::IStatement* p) noexcept
{
    encerrar(p, [](Firebird::IStatement* s, Firebird::ThrowStatusWrapper* st) { s->free(st); });
}

void liberar(Firebird::IResultSet* p) noexcept
{
    encerrar(p, [](Firebird::IResultSet* c, Firebird::ThrowStatusWrapper* st) { c->close(st); });
}

void liberar(Firebird::IBlob* p) noexcept
{
    // Only reached when the blob was not closed: a half-written one is dropped.
    encerrar(p, [](Firebird::IBlob* b, Firebird::ThrowStatusWrapper* st) { b->cancel(st); });
}

void liberar(Firebird::IMessageMetadata* p) noexcept
{
    p->release();
}

void liberar(Firebird::IMetadataBuilder* p) noexcept
{
    p->release();
}

}  // namespace fb
