#pragma once

#include <cstdint>

// What the stored solution of a formulation says (FORM_OTIMIZSTATUS). Texts
// in TextoOtimizStatus.
enum TOtimizStatus : std::int16_t {
    osNaoCalculado = 0,  // the data changed since the last run, or it never ran
    osAtualizado = 1,  // solved with the current data
    osNaoAtualizado = 2,  // an older solution recalculated with the current data
    osInviavel = 3,  // the last run found no solution; the old one is kept
};
