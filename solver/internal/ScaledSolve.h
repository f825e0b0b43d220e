#pragma once

#include "solver/internal/ModelData.h"
#include "solver/internal/SolveOutcome.h"

// The one way a model is optimised: costs scaled (CostScale), CBC for a model
// with integers and CLP otherwise, an internal failure of the library turned
// into CodigoOtimizador::FalhaInterna. Values come back in the caller's unit.
SolveOutcome ScaledSolve(const ModelData& modelo, double limiteSegundos);
