#pragma once

#include <optional>

// The nutrient tolerance: with the tolerance on, a requirement that has a
// minimum and no maximum gets the implied maximum minimum + tolerance.
// The formulation record shows the same implied maximum in its nutrient list.
class TRecTolNutr {
public:
    std::optional<double> Min;
    std::optional<double> Max;
    bool Tol = false;
    float Tol_MinMax = 0;
    // The effective maximum; empty when there is none.
    std::optional<double> resMax;

    void Init(std::optional<double> min, std::optional<double> max, bool tol, float tolMinMax);
    void calc();
};
