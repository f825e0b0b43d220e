#pragma once

#include <string>
#include <vector>

// What one optimisation produced, ready to be read back into the model and
// written to the solution file.
struct SolveOutcome {
    // CodigoOtimizador value; anything but Concluido means nothing is read back.
    int codigo = 0;
    // An optimal (LP) or integer-optimal (MIP) solution that passed the check.
    bool otimo = false;
    // Status line of the solution file.
    std::string situacao;
    double objPrimal = 0;
    double objDual = 0;
    std::vector<double> x, reducedCost, rowActivity, rowDual;
};
