/*
 * Runs one optimisation of a formulation's data as timed steps: it builds the model, writes its
 * listings into the folder, solves it into "sol.lp" there and reads the result when solved. It
 * then looks for clashing requirements when there is no solution. One shared timer is restarted
 * after each step, so each Duracao field holds only its own step.
 */
#include "formulation/RodadaOtimizacao.h"

#include "formulation/ListagemModelo.h"
#include "formulation/MontadorModeloForm.h"

#include "solver/CodigoOtimizador.h"
#include "solver/ResolverModelo.h"
#include "solver/TAmbienteOtimizador.h"
#include "solver/TRestr.h"
#include "solver/TVarList.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

double RodadaOtimizacao::Etapa(QElapsedTimer& relogio)
{
    // Nanoseconds divided by 1e6 give milliseconds with fractions; for example, 2,500,000 ns gives
    // 2.5 ms.
    const double ms = relogio.nsecsElapsed() / 1.0e6;
    relogio.restart();
    return ms;
}

RodadaOtimizacao RodadaOtimizacao::Executar(const DadosFormulacao& dados, const TAmbienteOtimizador& ambiente,
                                            const QString& pasta)
{
    RodadaOtimizacao r;
    QElapsedTimer relogio;
    relogio.start();

    TRestr restr;
    TVarList vars;
    MontadorModeloForm(dados, restr, vars).MontarModeloForm();
    r.Variaveis = vars.Count();
    r.Restricoes = restr.Count();
    r.Duracao.Montagem = Etapa(relogio);

    ListagemModelo::Gravar(restr, vars, pasta);
    r.Duracao.Listagens = Etapa(relogio);

    double objPrimal = 0;
    double objDual = 0;
    const std::string arquivo = QFile::encodeName(QDir(pasta).filePath(QStringLiteral("sol.lp"))).toStdString();
    r.Resolvido = ResolverModelo(ambiente, restr, vars, objPrimal, objDual, arquivo, r.Codigo);
    r.Duracao.Solucao = Etapa(relogio);

    if (r.Resolvido)
        r.Resultado = ResultadoFormulacao::DaSolucao(dados, restr, vars, objPrimal);
    r.Duracao.Resultado = Etapa(relogio);

    // The conflict search runs only when the solve was not resolved and its code is Concluido. Any
    // other code leaves Conflito as default-constructed, but its near-zero time is still recorded.
    if (!r.Resolvido && r.Codigo == CodigoOtimizador::Concluido)
        r.Conflito = ConflitoRequisitos::Procurar(dados, ambiente.LimiteTempoMIP);
    r.Duracao.Conflito = Etapa(relogio);
    return r;
}
