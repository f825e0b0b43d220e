/*
 * Formats a formulation's quantity: tipo 0 as a percentage, any other tipo as tonnes from
 * kilograms divided by 1000.
 */
#include "data/TextoQuantidadeForm.h"

#include "data/FormatoNumero.h"

QString TextoQuantidadeForm(double valor, int tipo)
{
    static const FormatoNumero porcento(QStringLiteral("0.00 %"));
    static const FormatoNumero tonelada(QStringLiteral("#,###,##0.00 ton"));
    return tipo == 0 ? porcento.formatar(valor) : tonelada.formatar(valor / 1000.0);
}
