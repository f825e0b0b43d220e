#include "formulation/RodadaOtimizacao.h"

#include "formulation/ListagemModelo.h"
#include "formulation/MontadorModeloForm.h"

#include "solver/ResolverModelo.h"
#include "solver/TRestr.h"
#include "solver/TVarList.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

namespace {

double Ms(QElapsedTimer& t)
{
    const double ms = t.nsecsElapsed() / 1.0e6;
    t.restart();
    return ms;
}

}  // namespace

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
    r.Duracao.Montagem = Ms(relogio);

    ListagemModelo::Gravar(restr, vars, pasta);
    r.Duracao.Listagens = Ms(relogio);

    double objPrimal = 0;
    double objDual = 0;
    const std::string arquivo = QFile::encodeName(QDir(pasta).filePath(QStringLiteral("sol.lp"))).toStdString();
    r.Resolvido = ResolverModelo(ambiente, restr, vars, objPrimal, objDual, arquivo, r.Codigo);
    r.Duracao.Solucao = Ms(relogio);

    if (r.Resolvido)
        r.Resultado = ResultadoFormulacao::DaSolucao(dados, restr, vars, objPrimal);
    r.Duracao.Resultado = Ms(relogio);
    return r;
}
