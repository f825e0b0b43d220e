#include "formulation/PrecoMateriaPrima.h"

#include "data/EUserException.h"

double PrecoMateriaPrima::Preco(double custo, int moeda, double cotForm, double acrescimo, int moedaAcrescimo,
                                double cotConfig, double margem)
{
    ConferirMargem(margem);
    const double divisor = 1 - margem * 0.01;
    const double c = moeda == 1 ? custo * cotForm : custo;
    const double a = moedaAcrescimo == 1 ? acrescimo * cotConfig : acrescimo;
    return (c + a) / divisor;
}

void PrecoMateriaPrima::ConferirMargem(double margem)
{
    if (1 - margem * 0.01 <= 0)
        throw EUserException(QStringLiteral(
            "A margem deve ser inferior a 100%. Com margem de 100% ou mais não é possível calcular o preço."));
}
