#pragma once

#include "formulation/DadosFormulacao.h"

#include <vector>

namespace fb {
class Transaction;
}

// What an optimisation run reads of a stored formulation: the model's input.
struct FormulacaoLida {
    DadosFormulacao Dados;
};

// Reads a formulation with one statement per table (never one per row or
// cell), so a batch of formulations is not dominated by database round trips.
class LeituraFormulacao {
public:
    // Raises EUserException when the formulation does not exist, and before
    // any money is computed when a raw material has no cost, a negative cost
    // or a currency other than real (0) and dollar (1), or a content is
    // negative; the message names the raw materials.
    static FormulacaoLida Ler(fb::Transaction& tr, int formId);
};
