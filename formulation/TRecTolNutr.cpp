/*
 * Stores a requirement's bounds and tolerance and derives its effective maximum; min 2 with
 * tolerance 0.5 and no max gives resMax 2.5.
 */
#include "formulation/TRecTolNutr.h"

void TRecTolNutr::Init(std::optional<double> min, std::optional<double> max, bool tol, float tolMinMax)
{
    Min = min;
    Max = max;
    Tol = tol;
    Tol_MinMax = tolMinMax;
    calc();
}

void TRecTolNutr::calc()
{
    if (Tol && Min && !Max)
        resMax = *Min + static_cast<double>(Tol_MinMax);
    else
        resMax = Max;
}
