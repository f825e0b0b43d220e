/*
 * Rejects any solution type other than the two known ones with a user error.
 */
#include "formulation/TTipForm.h"

#include "data/EUserException.h"

void ChecarTipoForm(TTipForm tipo)
{
    if (tipo != tfForm && tipo != tfAdub)
        throw EUserException(QStringLiteral("Tipo de solução inválido: %1.").arg(static_cast<int>(tipo)));
}
