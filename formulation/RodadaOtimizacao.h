#pragma once

#include "formulation/ConflitoRequisitos.h"
#include "formulation/ResultadoFormulacao.h"

#include <QString>

struct DadosFormulacao;
class QElapsedTimer;
class TAmbienteOtimizador;

// One optimisation of a formulation, without the database: the chain every
// caller runs (the formulation record, the tests, the benchmarks), so they
// all exercise the same model, files and result arithmetic.
//
// Builds the model (MontadorModeloForm), writes the model listings and the
// solver's files into `pasta` ("sol.lp" and its ".txt"/".inv"), solves it
// and, when solved, reads the result (ResultadoFormulacao::DaSolucao).
class RodadaOtimizacao {
public:
    struct Tempos {  // milliseconds
        double Montagem = 0;
        double Listagens = 0;
        double Solucao = 0;
        double Resultado = 0;
        double Conflito = 0;
    };

    // Raises what the model builder, the listings and the solver raise
    // (EUserException, EOtimizador) before anything is read back.
    // Milliseconds since `relogio` started, restarting it: one step's time.
    static double Etapa(QElapsedTimer& relogio);

    static RodadaOtimizacao Executar(const DadosFormulacao& dados, const TAmbienteOtimizador& ambiente,
                                     const QString& pasta);

    bool Resolvido = false;
    int Codigo = 0;  // CodigoOtimizador of the solve
    ResultadoFormulacao Resultado;  // only when Resolvido
    // The requirements that clash, when the optimiser proved there is no
    // solution; searched within the environment's time limit.
    ConflitoForm Conflito;
    int Variaveis = 0;
    int Restricoes = 0;
    Tempos Duracao;
};
