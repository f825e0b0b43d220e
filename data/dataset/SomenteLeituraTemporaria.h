#pragma once

#include "data/dataset/Field.h"

namespace ds {

// A field's read-only flag set for one scope and put back as it was, also
// when an error passes: code that writes a column the user only reads.
class SomenteLeituraTemporaria {
public:
    SomenteLeituraTemporaria(Field& campo, bool somenteLeitura) : m_campo(campo), m_antes(campo.readOnly())
    {
        campo.setReadOnly(somenteLeitura);
    }
    ~SomenteLeituraTemporaria() { m_campo.setReadOnly(m_antes); }
    SomenteLeituraTemporaria(const SomenteLeituraTemporaria&) = delete;
    SomenteLeituraTemporaria& operator=(const SomenteLeituraTemporaria&) = delete;

private:
    Field& m_campo;
    bool m_antes;
};

}  // namespace ds
