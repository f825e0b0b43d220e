#pragma once

// The optimiser environment of one optimisation run: the caller creates it
// before building the model and drops it when the results are written back.
// It carries the options of the run; the settings layer fills them.
class TAmbienteOtimizador {
public:
    static constexpr double LimiteTempoMIPPadrao = 60.0;

    TAmbienteOtimizador() = default;
    TAmbienteOtimizador(const TAmbienteOtimizador&) = delete;
    TAmbienteOtimizador& operator=(const TAmbienteOtimizador&) = delete;

    // Seconds (wall clock) an integer search may take; must be above 0.
    // A search that reaches it ends with CodigoOtimizador::LimiteTempo.
    double LimiteTempoMIP = LimiteTempoMIPPadrao;
};
