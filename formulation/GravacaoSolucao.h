#pragma once

#include "formulation/TOtimizStatus.h"

namespace fb {
class Connection;
}
class ResultadoFormulacao;

// Stores the outcome of an optimisation run or of a recalculation, all or
// nothing: a failure in the middle must never leave some raw materials with
// the new solution and others with the old one, nor a status that does not
// match the stored quantities.
class GravacaoSolucao {
public:
    // The whole solution (raw materials, nutrients, the formulation's cost
    // and quantity) with `status`, and the prices that follow from it
    // (PrecosFormulacao), in one transaction.
    static void Gravar(fb::Connection& con, int formId, const ResultadoFormulacao& r, TOtimizStatus status);
    // Only the status and the prices: the stored solution stays as it is.
    static void GravarStatus(fb::Connection& con, int formId, TOtimizStatus status);

private:
    static void gravarUmaVez(fb::Connection& con, int formId, const ResultadoFormulacao& r, TOtimizStatus status);
};
