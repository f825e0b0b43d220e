#pragma once

#include <string>

class TAmbienteOtimizador;
class TRestr;
class TVarList;

// Returns when codigo is 0; otherwise raises EOtimizador with that code.
void ChecarOtimizador(int codigo);

// Solves one model (minimising) with CBC/CLP and reads the solution back.
//
// Writes the model file (CPLEX LP format) before optimising; the solution file
// (arquivoModelo + ".txt") whenever the optimiser ran; for a continuous model
// without an optimal solution, the infeasible sub-problem (arquivoModelo +
// ".inv") when there is one. A file that cannot be written does not stop the
// solve. Earlier files are overwritten, never deleted.
//
// codigoOtimizador receives a CodigoOtimizador value. Unless it is
// Concluido, the result is false and nothing is read back. Otherwise the
// variables' Res, AllowInc, AllowDec, the rows' Res and both objective values
// hold what the optimiser found, solved or not. For a model with integer
// variables the duals come from the continuous problem with the integers fixed
// at their solution values.
//
// Returns true exactly for an optimal (LP) or integer-optimal (MIP) solution
// that meets every row and bound of the model.
//
// Raises EOtimizador (CodigoOtimizador::ModeloInvalido or ParametroInvalido)
// for a model or option the optimiser cannot take; nothing is written then.
bool ResolverModelo(const TAmbienteOtimizador& ambiente, TRestr& restricoes, TVarList& variaveis, double& objPrimal,
                    double& objDual, const std::string& arquivoModelo, int& codigoOtimizador);
