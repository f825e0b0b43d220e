#pragma once

#include "solver/internal/ModelData.h"

class TRestr;
class TVarList;

// Turns the program's model (rows, and columns carrying their entries) into
// solver arrays, refusing data the solver cannot take with EOtimizador.
class ModelAdapter {
public:
    static ModelData Build(const TRestr& restr, const TVarList& vars);
};
