#pragma once

#include "tests/solver/FormulacaoTeste.h"

class TRestr;
class TVarList;

// Builds the optimisation model of a formulation with the same variables,
// rows, bounds and coefficients, in the same order, as the formulation record.
class MontadorModelo {
public:
  static void Montar(const FormulacaoTeste &f, TRestr &restr, TVarList &vars);
};
