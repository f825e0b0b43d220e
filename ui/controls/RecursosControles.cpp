#include "ui/controls/RecursosControles.h"

#include <QtGlobal>

// Q_INIT_RESOURCE must be used outside any namespace.
static void registrar()
{
    Q_INIT_RESOURCE(controles);
}

void iniciarRecursosControles()
{
    static const bool feito = (registrar(), true);
    Q_UNUSED(feito);
}
