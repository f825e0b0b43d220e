#include "data/firebird/FbRef.h"

#include "data/firebird/FbApi.h"

namespace fb {

void liberar(Firebird::IStatement* p) noexcept
{
    try {
        chamar([&](Firebird::ThrowStatusWrapper* st) { p->free(st); });  // releases it on success
    } catch (...) {
        p->release();
    }
}

void liberar(Firebird::IResultSet* p) noexcept
{
    try {
        chamar([&](Firebird::ThrowStatusWrapper* st) { p->close(st); });  // releases it on success
    } catch (...) {
        p->release();
    }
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
