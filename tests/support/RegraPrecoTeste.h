#pragma once

#include "data/firebird/FbConnection.h"

#include <QString>

// The sale-price rule written out for the tests, apart from the program's
// code, and checks of what is stored against it:
//   price = (cost × rate if dollar + increment × rate if dollar) / (1 − margin/100)
// Each check returns what disagrees, empty when everything does.

// A formulation's raw materials: a cost in dollars at the formulation's rate,
// an increment in dollars at `cotConfig`; FORM_PRECO is the prices weighted
// by the proportions.
QString divergenciasPrecosFormulacao(fb::Connection& con, int formId, double cotConfig);

// A client's raw materials: both at `cotConfig`.
QString divergenciasPrecosCliente(fb::Connection& con, int cliId, double cotConfig);
