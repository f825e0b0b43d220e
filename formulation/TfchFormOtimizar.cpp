// The optimisation run of the formulation record and the recalculation of a
// stored solution.
#include "formulation/TfchForm.h"

#include "formulation/DescricaoConflito.h"
#include "formulation/GravacaoSolucao.h"
#include "formulation/LeituraFormulacao.h"
#include "formulation/ResultadoFormulacao.h"
#include "formulation/RodadaOtimizacao.h"
#include "formulation/TfchFormImpl.h"

#include "data/EUserException.h"
#include "data/Interacao.h"
#include "data/Pastas.h"
#include "data/TConfig.h"
#include "data/Tdtm.h"
#include "data/dataset/Field.h"
#include "solver/TAmbienteOtimizador.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QScopedValueRollback>

namespace {

// An empty path is refused. mkpath creates the folder and any missing parents, and does nothing if
// it exists.
QString PastaTemp()
{
    const QString pasta = Pastas::DirTempProcesso();
    if (pasta.isEmpty())
        throw EUserException(QStringLiteral("A pasta temporária do programa não foi definida."));
    QDir().mkpath(pasta);
    return pasta;
}

// Model, solution and report files of earlier runs (the micronutrient
// designer's too), so nothing stale can be mistaken for this run's.
void LimparArquivosLP(const QString& pasta)
{
    // Searches subfolders and hidden files too. A file that cannot be removed is passed over.
    QDirIterator it(pasta, {QStringLiteral("*.lp"), QStringLiteral("*.lp.txt"), QStringLiteral("*.lp.inv")},
                    QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        QFile::remove(it.next());
}

}  // namespace

// A precondition of Otimizar and RecalcularSolucao, which read the formulation from the database.
// A post counts as failed when CadRet reports faErr or changes remain pending. A record still
// without an id is refused.
void TfchForm::PostarPendencias()
{
    ds::DataSet& m = d->sdForm;
    if (!m.active())
        throw EUserException(QStringLiteral("Nenhuma formulação aberta."));
    if (m.state() != ds::DataSetState::Browse) {
        m.post();
        if (CadRet.DBAction == faErr || m.changeCount() > 0)
            throw EUserException(QStringLiteral("A formulação não pôde ser gravada."));
    }
    if (FormId() == 0)
        throw EUserException(QStringLiteral("Nenhuma formulação aberta."));
}

// Sets the record's id parameter again first, then reloads the record, the raw-material list and
// the requirements.
void TfchForm::RecarregarTudo()
{
    const QScopedValueRollback<bool> recarregando(d->Recarregando, true);
    d->sdForm.setParam(QStringLiteral("Form_Id"), FormId());
    tfchform::Recarregar(d->sdForm);
    tfchform::Recarregar(d->cdsRFP);
    tfchform::Recarregar(d->cdsRFN);
}

// Calculando is scoped inside the try, so it is false again before either reload runs. The record
// is reloaded whether or not the write succeeded. The results pages are reloaded only on success,
// and the error is rethrown after the reload.
void TfchForm::GravarSolucao(const std::function<void()>& gravar)
{
    try {
        const QScopedValueRollback<bool> calculando(d->Calculando, true);
        gravar();
    } catch (...) {
        // Nothing was stored: show the record as the database has it.
        RecarregarTudo();
        throw;
    }
    RecarregarTudo();
    d->Resultados.ReabrirResultados();
}

// Posts pending changes, then clears old model files. It reads the formulation in one transaction
// and runs the solver under the configured time limit. Last, it stores the solution, or only the
// infeasible status, and records each stage's time.
void TfchForm::Otimizar()
{
    PostarPendencias();
    const int formId = FormId();
    const QString pasta = PastaTemp();
    // Resets the previous run's timings and explanation, so a failed run shows none of the last
    // one's.
    d->Tempos = TemposOtimizacao();
    d->Explicacao = ExplicacaoInviavel();
    QElapsedTimer relogio;
    relogio.start();

    LimparArquivosLP(pasta);
    fb::Connection& con = Tdtm::instancia()->sqlCon();
    FormulacaoLida lida;
    con.run([&](fb::Transaction& tr) { lida = LeituraFormulacao::Ler(tr, formId); });
    d->Tempos.Leitura = RodadaOtimizacao::Etapa(relogio);

    TAmbienteOtimizador ambiente;
    ambiente.LimiteTempoMIP = TConfig::TempoLimite();
    const RodadaOtimizacao rodada = RodadaOtimizacao::Executar(lida.Dados, ambiente, pasta);
    d->Tempos.Montagem = rodada.Duracao.Montagem + rodada.Duracao.Listagens;
    d->Tempos.Solucao = rodada.Duracao.Solucao;
    d->Tempos.Conflito = rodada.Duracao.Conflito;
    relogio.restart();
    const bool resolvido = rodada.Resolvido;
    // A conflict is explained only when it names requirements. The names are read in a transaction
    // of their own, and the lines are also written to sol.lp.inv in the temporary folder.
    if (!rodada.Conflito.Requisitos.empty()) {
        NomesRequisitos nomes;
        con.run([&](fb::Transaction& tr) { nomes = NomesRequisitos::Ler(tr, formId); });
        const DescricaoConflito descricao(lida.Dados, nomes);
        d->Explicacao = {rodada.Conflito, descricao.Itens(rodada.Conflito), descricao.Frase(rodada.Conflito)};
        DescricaoConflito::GravarNoInv(QDir(pasta).filePath(QStringLiteral("sol.lp.inv")),
                                       descricao.LinhasInv(rodada.Conflito));
    }

    GravarSolucao([&] {
        if (resolvido)
            GravacaoSolucao::Gravar(con, formId, rodada.Resultado, osAtualizado);
        else
            GravacaoSolucao::GravarStatus(con, formId, osInviavel);
    });
    // After a faCon or faErr, the caller's return is set to an edit of this formulation's id.
    if (CadRet.DBAction == faCon || CadRet.DBAction == faErr) {
        CadRet.DBAction = faEdt;
        CadRet.KeyValues = formId;
    }
    d->Tempos.Gravacao = rodada.Duracao.Resultado + RodadaOtimizacao::Etapa(relogio);

    if (AoGravarSolucao)
        AoGravarSolucao(resolvido);
    // Messages are shown only while the window is visible. A run with no solution adds the
    // conflict sentence when there is one.
    if (visivel()) {
        if (resolvido)
            interacao().informar(QStringLiteral("Solução ótima encontrada!"));
        else if (d->Explicacao.Frase.isEmpty())
            interacao().avisar(QStringLiteral("Solução não encontrada!"));
        else
            interacao().avisar(QStringLiteral("Solução não encontrada!\n\n") + d->Explicacao.Frase);
    }
}

// Computes the results again from the stored data without running the solver, and stores them with
// the status osNaoAtualizado.
void TfchForm::RecalcularSolucao()
{
    PostarPendencias();
    const int formId = FormId();
    fb::Connection& con = Tdtm::instancia()->sqlCon();
    FormulacaoLida lida;
    con.run([&](fb::Transaction& tr) { lida = LeituraFormulacao::Ler(tr, formId); });
    const ResultadoFormulacao r = ResultadoFormulacao::Recalculada(lida.Dados);

    GravarSolucao([&] { GravacaoSolucao::Gravar(con, formId, r, osNaoAtualizado); });
    if (visivel())
        interacao().informar(QStringLiteral("Cálculo da Solução atualizado."));
}
