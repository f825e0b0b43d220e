/*
 * Runs the save cycle of a record dialog's master and detail datasets. ligarMestre and
 * ligarDetalhe hook each dataset's post, delete and reconcile events to this object, so every post
 * or delete applies at once. Reconcile errors cancel the refused change and either show the
 * message or, when another user changed the record, hold it in m_alteradoPorOutro until the
 * dataset is refreshed. The close and continue questions post the controls, then the details, then
 * the master, and afterwards read the master's state, m_recarregado and CadRet.DBAction to learn
 * whether the save went through.
 */
#include "data/ficha/TNBaseFicha.h"

#include <algorithm>

#include "data/EUserException.h"
#include "data/Interacao.h"
#include "data/Tdtm.h"
#include "data/dataset/DataSet.h"
#include "data/dataset/Provider.h"
#include "data/dataset/SomenteLeituraTemporaria.h"
#include "data/dic/ErroBancoTexto.h"
#include "data/ficha/ListaCampos.h"
#include "data/firebird/FbError.h"

TNBaseFicha::TNBaseFicha() = default;
TNBaseFicha::~TNBaseFicha() = default;

Interacao& TNBaseFicha::interacao() const
{
    // Used when no Tdtm instance exists; one static object is shared by all instances.
    static InteracaoSilenciosa semJanela;
    Tdtm* dtm = Tdtm::instancia();
    return dtm ? dtm->interacao() : semJanela;
}

void TNBaseFicha::ligarMestre()
{
    ds::DataSet& m = mestre();
    // Each handler captures this and calls a virtual member, so a record type's overrides run.
    m.afterPost = [this](ds::DataSet& d) { cdsAfterPost(d); };
    m.afterDelete = [this](ds::DataSet& d) { cdsAfterDelete(d); };
    m.beforeDelete = [this](ds::DataSet& d) { cdsBeforeDelete(d); };
    m.onReconcileError = [this](ds::DataSet& d, const fb::Error& e, const ds::DeltaRecord& delta, ds::UpdateKind k,
                                ds::ReconcileAction& a) { sdReconcileError(d, e, delta, k, a); };
}

void TNBaseFicha::ligarDetalhe(ds::DataSet& detalhe)
{
    // beforeDelete is not wired for details, so this class asks no delete confirmation for detail
    // rows.
    m_detalhes.push_back(&detalhe);
    detalhe.afterPost = [this](ds::DataSet& d) { cdsAfterPost(d); };
    detalhe.afterDelete = [this](ds::DataSet& d) { cdsAfterDelete(d); };
    detalhe.onReconcileError = [this](ds::DataSet& d, const fb::Error& e, const ds::DeltaRecord& delta,
                                      ds::UpdateKind k,
                                      ds::ReconcileAction& a) { sdReconcileError(d, e, delta, k, a); };
}

namespace {

bool emEdicao(const ds::DataSet& d)
{
    return d.state() == ds::DataSetState::Edit || d.state() == ds::DataSetState::Insert;
}

bool pendente(const ds::DataSet& d)
{
    // A row in Edit or Insert with no modified value is not pending, so an untouched inserted
    // detail row raises no save question.
    return emEdicao(d) && d.modified();
}

// What the controls hold, then the details, then the master. False when the
// controls or a detail refused (and explained); a master the database
// refused stays in editing, for the caller to see.
bool gravarTudo(TNBaseFicha& f, const std::function<bool()>& gravarPendentes)
{
    // The controls are written first, so their values reach the datasets before any post; an empty
    // function is skipped.
    if ((gravarPendentes && !gravarPendentes()) || !f.GravarDetalhes())
        return false;
    ds::DataSet& m = f.mestre();
    // post leads to cdsAfterPost, which applies the change. A refusal does not come back as false
    // here; it shows as the master in editing again or as m_recarregado set, and the callers check
    // both.
    if (emEdicao(m))
        m.post();
    return true;
}

}  // namespace

bool TNBaseFicha::DetalhesPendentes() const
{
    return std::any_of(m_detalhes.cbegin(), m_detalhes.cend(), [](const ds::DataSet* d) { return pendente(*d); });
}

bool TNBaseFicha::GravarDetalhes()
{
    for (ds::DataSet* d : m_detalhes) {
        if (!pendente(*d))
            continue;
        // Later details are not tried once one stays pending; a row still pending after post means
        // the post did not leave editing.
        d->post();
        if (pendente(*d))
            return false;
    }
    return true;
}

void TNBaseFicha::DescartarDetalhes()
{
    for (ds::DataSet* d : m_detalhes) {
        // Inactive datasets are skipped; cancel drops any Edit or Insert row, modified or not.
        if (d->active() && d->state() != ds::DataSetState::Browse)
            d->cancel();
    }
}

void TNBaseFicha::SetKeyParams(TDBFormAction acao, const QString& keyFields, const QVariant& keyValues)
{
    // A QVariantList or QStringList gives its elements. Any other value, NULL included, becomes a
    // one-element list: keyFields "Id" with keyValues 42 sets :Id to 42.
    QVariantList valores = ListaCampos::valores(keyValues);
    if (valores.isEmpty())
        valores << keyValues;  // a single value, or NULL
    ds::DataSet& m = mestre();
    // A master without a provider is refused before any parameter is set.
    if (!m.provider())
        throw EUserException(QStringLiteral("Janela Ficha imcompatível com o DataSet"));
    const QStringList nomes = ListaCampos::nomes(keyFields);
    // Parameters are set by name in list order. With fewer values than names, value(i) yields a
    // null QVariant for the rest; in insert mode every key parameter is null.
    for (int i = 0; i < nomes.size(); ++i)
        m.setParam(nomes[i], acao == faInc ? QVariant() : valores.value(i));
}

QVariant TNBaseFicha::valoresDe(const QString& campos)
{
    QVariantList r;
    // One value per listed name, in list order; a single name gives the bare value through juntar.
    for (const QString& nome : ListaCampos::nomes(campos))
        r << mestre().fieldByName(nome).value();
    return ListaCampos::juntar(r);
}

void TNBaseFicha::registrarResultado(ds::UpdateStatus status)
{
    // Only a result still at consultation or error takes its action from the status read before
    // applying; an action set by an earlier successful save is kept.
    if (CadRet.DBAction == faCon || CadRet.DBAction == faErr) {
        if (status == ds::UpdateStatus::Modified)
            CadRet.DBAction = faEdt;
        else if (status == ds::UpdateStatus::Inserted)
            CadRet.DBAction = faInc;
        else if (status == ds::UpdateStatus::Deleted)
            CadRet.DBAction = faExc;
    }
    if (CadRet.DBAction == faInc || CadRet.DBAction == faEdt) {
        // An empty list leaves KeyValues or FieldValues untouched instead of storing an empty
        // QVariantList.
        if (!ListaCampos::nomes(CadRet.KeyFields).isEmpty())
            CadRet.KeyValues = valoresDe(CadRet.KeyFields);
        if (!ListaCampos::nomes(CadRet.Fields).isEmpty())
            CadRet.FieldValues = valoresDe(CadRet.Fields);
    }
}

void TNBaseFicha::cdsAfterPost(ds::DataSet& dataSet)
{
    // For a detail, the errors were already handled in sdReconcileError; only the reload for
    // another user's change is done here, and CadRet is left alone.
    if (&dataSet != &mestre()) {
        if (dataSet.applyUpdates(-1) > 0)  // details are stored at once too; errors go to the reconcile handler
            recarregarSeAlteradoPorOutro(dataSet);
        return;
    }
    const ds::UpdateStatus status = dataSet.updateStatus();  // read before applying
    // The typed values are copied because the reconcile Cancel puts the original values back.
    QVector<QVariant> digitados;
    for (int i = 0; i < dataSet.fieldCount(); ++i)
        digitados << dataSet.field(i).value();
    // Cleared before each save, so the callers see only this save's reload.
    m_recarregado = false;
    // A positive count of failed changes marks the result as an error. The reload for another
    // user's change takes precedence over giving the typed values back.
    if (dataSet.applyUpdates(-1) > 0) {
        CadRet.DBAction = faErr;
        if (!recarregarSeAlteradoPorOutro(dataSet))
            retomarEdicao(dataSet, status, digitados);
    } else {
        registrarResultado(status);
    }
    // Runs after success or refusal alike, but not for a post that changed nothing.
    if (maAfterPost && status != ds::UpdateStatus::Unmodified)
        maAfterPost(*this);
}

void TNBaseFicha::retomarEdicao(ds::DataSet& dataSet, ds::UpdateStatus status, const QVector<QVariant>& digitados)
{
    // The refused change was taken back; the user gets it back in editing to
    // correct it, instead of losing what was typed.
    if (status == ds::UpdateStatus::Inserted)
        dataSet.insert();
    else if (status == ds::UpdateStatus::Modified)
        dataSet.edit();
    else
        return;
    // The loop stops at the shorter of the field count and the copy. Only data fields that differ
    // from the copy are written, and each is held writable for its assignment, so read-only preset
    // fields get their typed values back too.
    for (int i = 0; i < dataSet.fieldCount() && i < digitados.size(); ++i) {
        ds::Field& f = dataSet.field(i);
        if (f.kind() != ds::FieldKind::Data || f.value() == digitados.at(i))
            continue;
        const ds::SomenteLeituraTemporaria gravavel(f, false);
        f.setValue(digitados.at(i));
    }
}

bool TNBaseFicha::recarregarSeAlteradoPorOutro(ds::DataSet& dataSet)
{
    if (!m_alteradoPorOutro)
        return false;
    // The error is copied and the slot cleared before refresh, so a second call finds nothing and
    // returns false.
    const ErroBanco erro = *m_alteradoPorOutro;
    m_alteradoPorOutro.reset();
    // Typing over someone else's values would silently undo their change.
    dataSet.refresh();
    m_recarregado = true;
    interacao().erroBanco(erro);
    return true;
}

void TNBaseFicha::cdsAfterDelete(ds::DataSet& dataSet)
{
    if (&dataSet != &mestre()) {
        if (dataSet.applyUpdates(-1) > 0)
            recarregarSeAlteradoPorOutro(dataSet);
        return;
    }
    // Marks the result as an error also when applying throws, then lets the exception through.
    try {
        if (dataSet.applyUpdates(-1) > 0) {
            CadRet.DBAction = faErr;
            // There are no typed values to restore after a delete; the refused delete comes back
            // through the Cancel action.
            recarregarSeAlteradoPorOutro(dataSet);
        } else
            registrarResultado(ds::UpdateStatus::Deleted);
    } catch (...) {
        CadRet.DBAction = faErr;
        throw;
    }
}

void TNBaseFicha::cdsBeforeDelete(ds::DataSet&)
{
    // ds::Abort stops the delete; the modal entry point swallows it through semAbort.
    if (ConfirmDelete && !interacao().confirmar(QStringLiteral("Deseja excluir este registro?")))
        throw ds::Abort();
}

void TNBaseFicha::sdReconcileError(ds::DataSet&, const fb::Error& erro, const ds::DeltaRecord& delta,
                                   ds::UpdateKind kind, ds::ReconcileAction& action)
{
    // The message is built from the refused delta, the database error, the change kind and the
    // dictionary Dic.
    ErroBanco texto = ErroBancoTexto::Montar(delta, erro, kind, Dic);
    // Cancelling puts the record back as it was; a refused delete brings the record back.
    action = ds::ReconcileAction::Cancel;
    // For another user's change, the fixed text replaces the message and is held until the reload
    // instead of being shown now.
    if (erro.registroAlteradoPorOutro()) {
        texto.mensagem = MsgAlteradoPorOutroUsuario;
        m_alteradoPorOutro = texto;  // told once the record shows the database's values
        return;
    }
    interacao().erroBanco(texto);
}

bool TNBaseFicha::PodeFechar(const std::function<bool()>& gravarPendentes)
{
    ds::DataSet& m = mestre();
    bool permitir = true;
    // A master in Edit or Insert counts even when unmodified; details count only with modified
    // values.
    if (emEdicao(m) || DetalhesPendentes()) {
        switch (interacao().perguntar(QStringLiteral("Deseja salvar as alterações antes de sair?"), true)) {
        case Interacao::Resposta::Sim:
            // Refused and explained: the record is back in editing with what was typed,
            // or shows another user's change to be looked at.
            if (!gravarTudo(*this, gravarPendentes))
                return false;
            // A master still in editing means a refused save whose typed values came back;
            // m_recarregado means a reload. Either way the dialog stays open and the result goes
            // back to consultation.
            if (emEdicao(m) || m_recarregado) {
                CadRet.DBAction = faCon;
                return false;
            }
            break;
        case Interacao::Resposta::Nao:
            // No leaves nothing pending: each detail and then the master are cancelled.
            DescartarDetalhes();
            m.cancel();
            break;
        case Interacao::Resposta::Cancelar:
            permitir = false;
            break;
        }
    }
    // A refusal already explained does not make the result an error.
    if (CadRet.DBAction == faErr)
        CadRet.DBAction = faCon;
    return permitir;
}

bool TNBaseFicha::GravarAntesDeContinuar(const std::function<bool()>& gravarPendentes)
{
    ds::DataSet& m = mestre();
    if (!emEdicao(m) && !DetalhesPendentes())
        return true;
    if (interacao().perguntar(QStringLiteral("Deseja salvar as alterações antes de continuar?"))
        != Interacao::Resposta::Sim)
        return false;
    // True only when everything was saved: the controls and details accepted, the master out of
    // editing, no reload, and no failed apply recorded in CadRet.
    return gravarTudo(*this, gravarPendentes) && !emEdicao(m) && !m_recarregado && CadRet.DBAction != faErr;
}

bool TNBaseFicha::PodeSairDaPaginaPrincipal()
{
    ds::DataSet& m = mestre();
    // Only Edit or Insert needs a save. Unlike PodeFechar, this posts without asking first.
    if (m.state() != ds::DataSetState::Edit && m.state() != ds::DataSetState::Insert)
        return true;
    try {
        // User and database errors raised by the post are shown and keep the page; other
        // exceptions propagate.
        m.post();
    } catch (const EUserException& e) {
        interacao().erro(e.mensagem());
        return false;
    } catch (const fb::Error& e) {
        interacao().erro(e.message());
        return false;
    }
    // A refused apply does not throw; it sets faErr in cdsAfterPost, so the result is read here.
    return CadRet.DBAction != faErr;
}

bool TNBaseFicha::ConfirmSaveInsert()
{
    ds::DataSet& m = mestre();
    // Only an insert asks; an edit in progress returns true without posting.
    if (m.state() != ds::DataSetState::Insert)
        return true;
    if (interacao().perguntar(QStringLiteral("Deseja salvar as alterações antes de sair?")) != Interacao::Resposta::Sim)
        return false;
    // The result reflects the answer; a refusal by the database shows in CadRet, not here.
    m.post();
    return true;
}
