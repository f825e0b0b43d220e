#pragma once

#include <cstdint>

// Type of a formulation (FORM_TIPO): a blend of proportions summing to 100 %
// or a fertilisation of quantities in kilograms. Texts in TextoTipForm.
enum TTipForm : std::int16_t {
    tfForm = 0,
    tfAdub = 1,
};

// Raises EUserException unless `tipo` is tfForm or tfAdub.
void ChecarTipoForm(TTipForm tipo);
