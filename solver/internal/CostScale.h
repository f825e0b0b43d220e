#pragma once

#include "solver/internal/ModelData.h"
#include "solver/internal/SolveOutcome.h"

// The solvers' tolerances on reduced costs, gaps and cutoffs are absolute and
// sized for costs of about 1: costs of 1.0E-7 a kg fall below them and the
// search stops at a dearer blend. The model is solved with its costs in the
// unit of the largest one, a power of two so that no digit changes, and the
// objective and duals are given back in the caller's unit.
class CostScale {
public:
    explicit CostScale(const ModelData& modelo);

    ModelData Apply(const ModelData& modelo) const;
    void Undo(SolveOutcome& r) const;

private:
    int FExpoente = 0;  // costs are multiplied by 2^FExpoente
};
