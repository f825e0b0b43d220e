#pragma once

class TRestr;
class TVarList;

enum class Viabilidade { Viavel, Inviavel, SemResposta };

// Whether the model has a solution the optimiser accepts, answered exactly as
// ResolverModelo decides it, but without writing files or reading anything
// back into the model. SemResposta when the time limit ran out or CBC/CLP
// failed. Raises EOtimizador for a model the optimiser cannot take.
Viabilidade VerificarViabilidade(const TRestr& restricoes, const TVarList& variaveis, double limiteSegundos);
