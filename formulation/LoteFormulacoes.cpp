/*
 * Runs batch changes over formulations one by one through EdicaoFormulacao, driving a
 * ProgressoLote and gathering the formulations the optimiser found infeasible. MultiComandos
 * validates the parameters, then for each id sets header flags, optionally refreshes the products
 * and optimises. AtualizarTodas reads a client's price settings once and applies them, with a
 * product refresh and an optimisation, to each of that client's formulations. Both check for
 * cancellation after each formulation and end with concluir, which shows the summary.
 */
#include "formulation/LoteFormulacoes.h"

#include "data/EUserException.h"
#include "data/Formatacao.h"
#include "data/Interacao.h"
#include "data/Tdtm.h"
#include "data/dataset/DataSet.h"
#include "data/firebird/FbQuery.h"
#include "formulation/EdicaoFormulacao.h"
#include "formulation/ProgressoLote.h"
#include "formulation/TfchForm.h"

#include <QPair>
#include <QVector>

namespace {

// For example position 3 of 10 named Milho gives "3/10: Milho".
QString textoPasso(int posicao, int maximo, const QString& nome)
{
    return QStringLiteral("%1/%2: ").arg(posicao).arg(maximo) + nome;
}

void conferirValor(const TftEnum& e, const QString& rotulo)
{
    // An active choice must index BoolChar; an inactive one is never used, so any value passes.
    if (e.Ativo && (e.Enum < 0 || e.Enum >= BoolChar.size()))
        throw EUserException(QStringLiteral("Valor inválido para \"%1\".").arg(rotulo));
}

}  // namespace

void LoteFormulacoes::conferir(const TPar_MultiFormAct& par) const
{
    conferirValor(par.SolInt, QStringLiteral("Solução de Inteiros"));
    conferirValor(par.Opc, QStringLiteral("Matérias-Primas Opcionais"));
    conferirValor(par.TolNutr, QStringLiteral("Tolerância de Nutrientes"));
    if (par.TolNutr.Ativo && !par.TolNutr_MinMax.isNull()) {
        bool ok = false;
        par.TolNutr_MinMax.toDouble(&ok);
        if (!ok)
            throw EUserException(QStringLiteral("Valor de Mínimo para Máximo tem que ser válido."));
    }
}

// Ingredients marked fixed keep their values.
void LoteFormulacoes::aplicarNosIngredientes(int formId, const QString& coluna, const TftEnum& valor)
{
    // `coluna` is one of two constants of this file, never input.
    m_dtm.executar([&](fb::Transaction& tr) {
        // Rows whose fixed flag is null, blank or 'F' are updated; any other value keeps the row
        // as it is.
        fb::Query q(tr,
                    QStringLiteral("update RelFormProd set %1 = :Valor where Form_Id = :Form_Id "
                                   "and (RelFormProd_RestrFixa is null or trim(RelFormProd_RestrFixa) in ('', 'F'))")
                        .arg(coluna));
        // at() is in range because conferir checked Enum for every active choice.
        q.bind(QStringLiteral("Valor"), BoolChar.at(valor.Enum));
        q.bind(QStringLiteral("Form_Id"), formId);
        q.execute();
    });
}

void LoteFormulacoes::otimizar(TfchForm& form)
{
    form.Otimizar();
    // Only infeasible results are listed; other statuses leave no trace in the summary.
    if (form.Status() != osInviavel)
        return;
    const QString& porque = form.Explicacao().Frase;
    // Adds the name alone when the explanation is empty, otherwise "name: explanation".
    m_semSolucao << (porque.isEmpty() ? form.FormNome() : form.FormNome() + QStringLiteral(": ") + porque);
}

void LoteFormulacoes::concluir(bool interrompido)
{
    QString texto = interrompido ? MsgInterrompida : MsgConcluida;
    if (!m_semSolucao.isEmpty())
        texto += QStringLiteral("\n\nSem solução:\n- ") + m_semSolucao.join(QStringLiteral("\n- "));
    m_dtm.interacao().informar(texto);
}

bool LoteFormulacoes::MultiComandos(const TPar_MultiFormAct& par)
{
    // Validation precedes start(), so invalid parameters show no progress and change no
    // formulation.
    conferir(par);
    const QVector<int>& ids = par.Forms.vet_Id;
    const int total = ids.size();
    EdicaoFormulacao edicao(m_dtm);
    bool interrompido = false;

    m_progresso.start(total);
    try {
        // Cancellation is read after each formulation, so the one in progress always finishes.
        for (int i = 0; i < total && !interrompido; ++i) {
            const int formId = ids.at(i);
            // The ingredient updates run in their own transactions through aplicarNosIngredientes;
            // executar receives them as its last argument.
            const auto ingredientes = [&] {
                if (par.SolInt.Ativo && par.SolInt_MatPrm)
                    aplicarNosIngredientes(formId, QStringLiteral("RelFormProd_SolInt"), par.SolInt);
                if (par.Opc.Ativo && par.Opc_MatPrm)
                    aplicarNosIngredientes(formId, QStringLiteral("RelFormProd_Opc"), par.Opc);
            };
            edicao.executar(
                formId,
                [&](TfchForm& form) {
                    m_progresso.step(i + 1, textoPasso(i + 1, total, form.FormNome()));
                    ds::DataSet& m = form.mestre();
                    if (par.SolInt.Ativo)
                        m.fieldByName(QStringLiteral("FORM_RESTRPRODINT")).setValue(BoolChar.at(par.SolInt.Enum));
                    if (par.Opc.Ativo)
                        m.fieldByName(QStringLiteral("FORM_RESTRPRODOPC")).setValue(BoolChar.at(par.Opc.Enum));
                    if (par.TolNutr.Ativo) {
                        m.fieldByName(QStringLiteral("FORM_TOLNUTR")).setValue(BoolChar.at(par.TolNutr.Enum));
                        m.fieldByName(QStringLiteral("FORM_TOLNUTR_MINMAX")).setValue(par.TolNutr_MinMax);
                    }
                    if (par.Atualizar_Prod)
                        form.Atualizar_Prod();
                    if (par.Otimizar)
                        otimizar(form);
                },
                QString(), QVariant(), ingredientes);
            interrompido = m_progresso.cancelled();
        }
    } catch (...) {
        // The user may have cancelled while the failing formulation ran.
        concluir(interrompido || m_progresso.cancelled());
        m_progresso.end();
        throw;
    }
    concluir(interrompido);
    m_progresso.end();
    return !interrompido;
}

bool LoteFormulacoes::AtualizarTodas(int cliId)
{
    QVariantList precos;
    // The client's three price settings are read once, in their own transaction, and reused for
    // every formulation.
    m_dtm.executar([&](fb::Transaction& tr) {
        fb::Query cli(tr, QStringLiteral("select Cli_Prods_Moeda, Cli_Prods_Acresc, Cli_Prods_Margem from Cli "
                                         "where Cli_Id = :Cli_Id"));
        cli.bind(QStringLiteral("Cli_Id"), cliId);
        cli.open();
        if (!cli.next())
            throw EUserException(QStringLiteral("Cliente %1 não encontrado.").arg(cliId));
        // The order matches the three names in the field list passed to executar below.
        precos = {cli.value(0), cli.value(1), cli.value(2)};
    });
    const QVector<QPair<int, QString>> forms = m_dtm.Forms_Cli(cliId);

    const int total = forms.size();
    EdicaoFormulacao edicao(m_dtm);
    bool interrompido = false;

    m_progresso.start(total);
    try {
        for (int i = 0; i < total && !interrompido; ++i) {
            // Here the step text uses the name from Forms_Cli, so it shows before the formulation
            // is opened.
            m_progresso.step(i + 1, textoPasso(i + 1, total, forms.at(i).second));
            edicao.executar(
                forms.at(i).first,
                [this](TfchForm& form) {
                    form.Atualizar_Prod();
                    otimizar(form);
                },
                QStringLiteral("FORM_PRODS_MOEDA;FORM_PRODS_ACRESC;FORM_PRODS_MARGEM"), precos);
            interrompido = m_progresso.cancelled();
        }
    } catch (...) {
        // Unlike MultiComandos, an error here ends the progress without a summary message.
        m_progresso.end();
        throw;
    }
    concluir(interrompido);
    m_progresso.end();
    return !interrompido;
}
