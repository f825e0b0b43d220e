#pragma once

// Codes the optimiser reports. ResolverModelo returns the first group through
// its optimiser-code output; the second group comes with EOtimizador.
namespace CodigoOtimizador {

// The optimiser ran to the end; whether a solution was found is the result.
inline constexpr int Concluido = 0;
// The integer search reached the time limit of the environment before
// proving a solution optimal. Nothing was read back.
inline constexpr int LimiteTempo = 1;
// CBC/CLP failed while optimising (an internal error of the library).
// Nothing was read back.
inline constexpr int FalhaInterna = 2;

// The model cannot be handed to the optimiser: a coefficient on a row that
// does not exist, a direction other than -1, 0, 1, a number that is not a
// number. The detail of the exception says where.
inline constexpr int ModeloInvalido = 101;
// An option of the environment is out of range (the time limit).
inline constexpr int ParametroInvalido = 102;

}  // namespace CodigoOtimizador
