#pragma once

// Internal to the Firebird access layer: a parameter block (DPB, SPB …)
// built through the engine's own builder, disposed on scope exit.

#include "data/firebird/FbApi.h"

#include <QString>

namespace fb {

class Xpb {
public:
    Xpb(Firebird::ThrowStatusWrapper* st, unsigned tipo)
        : m_st(st), m_b(api().util()->getXpbBuilder(st, tipo, nullptr, 0))
    {
    }
    ~Xpb() { m_b->dispose(); }
    Xpb(const Xpb&) = delete;
    Xpb& operator=(const Xpb&) = delete;

    void tag(unsigned char t) { m_b->insertTag(m_st, t); }
    void texto(unsigned char t, const QString& valor) { m_b->insertString(m_st, t, valor.toUtf8().constData()); }
    void inteiro(unsigned char t, int valor) { m_b->insertInt(m_st, t, valor); }
    unsigned tamanho() { return m_b->getBufferLength(m_st); }
    const unsigned char* buffer() { return m_b->getBuffer(m_st); }

private:
    Firebird::ThrowStatusWrapper* m_st;
    Firebird::IXpbBuilder* m_b;
};

}  // namespace fb
