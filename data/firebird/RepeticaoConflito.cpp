#include "data/firebird/RepeticaoConflito.h"

#include "data/firebird/FbError.h"

namespace fb {

void repetirUmaVezSeConflito(const std::function<void()>& trabalho)
{
    try {
        trabalho();
        return;
    } catch (const Error& e) {
        if (!e.conflitoDeConcorrencia())
            throw;
    }
    // The other user's work is committed by now (ours waited for it), so the
    // second run reads it and writes over a consistent state.
    trabalho();
}

}  // namespace fb
