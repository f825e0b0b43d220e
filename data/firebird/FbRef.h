#pragma once

#include <utility>

namespace Firebird {
class IStatement;
class IResultSet;
class IBlob;
class IMessageMetadata;
class IMetadataBuilder;
}  // namespace Firebird

namespace fb {

// How each kind of engine interface gives its reference back. A statement is
// freed and a cursor closed so the engine drops them at once; when that call
// fails the reference is released anyway, so nothing leaks on any path.
void liberar(Firebird::IStatement* p) noexcept;
void liberar(Firebird::IResultSet* p) noexcept;
void liberar(Firebird::IBlob* p) noexcept;
void liberar(Firebird::IMessageMetadata* p) noexcept;
void liberar(Firebird::IMetadataBuilder* p) noexcept;

// Holds one reference to an engine interface and gives it back on
// destruction: a throw between acquiring and storing it can no longer leak it.
template <typename T> class Ref {
public:
    Ref() = default;
    explicit Ref(T* p) : m_p(p) {}
    ~Ref() { reset(); }
    Ref(Ref&& o) noexcept : m_p(std::exchange(o.m_p, nullptr)) {}
    Ref& operator=(Ref&& o) noexcept
    {
        if (this != &o)
            reset(std::exchange(o.m_p, nullptr));
        return *this;
    }
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    T* get() const { return m_p; }
    T* operator->() const { return m_p; }
    explicit operator bool() const { return m_p != nullptr; }
    // After a call that gave the reference back itself (a blob's close).
    void soltar() noexcept { m_p = nullptr; }

    void reset(T* p = nullptr) noexcept
    {
        T* antigo = std::exchange(m_p, p);
        if (antigo)
            liberar(antigo);
    }

private:
    T* m_p = nullptr;
};

}  // namespace fb
