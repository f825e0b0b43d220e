#include "formulation/FatoresUnidade.h"

#include "data/Formatacao.h"

// Converting 1 into the unit whose factor is 1 gives the factor itself,
// and lets the tables' own range check speak for a bad code.

double FatorTeor(int unid)
{
    return ConverterProp(unid, 2, 1.0);  // 2: "Kg/Kg"
}

double FatorMassa(int unidAdub)
{
    return ConverterPeso(unidAdub, 0, 1.0);  // 0: "Kg"
}
