/*
 * Drives a tickable list of items for one owner. The SEL calculated field starts from whether the
 * link column is filled. Saving a row turns its tick into a filled or emptied link. When updates
 * are applied, each changed link becomes an insert or delete of the owner's row through m_sql.
 * Abrir must set the owner before rows are saved, and the field flags are set once, after the
 * first open.
 */
#include "formulation/SelecaoPorVinculo.h"

#include "data/Interacao.h"
#include "data/Tdtm.h"
#include "data/dataset/DeltaRecord.h"
#include "data/dataset/Field.h"
#include "data/dataset/TNLoopDataSet.h"
#include "data/dataset/ValorAtual.h"
#include "data/dic/ErroBancoTexto.h"
#include "data/firebird/FbError.h"
#include "data/selecao/SelecaoItemGrupo.h"
#include "formulation/LinhasAgrupadas.h"

SelecaoPorVinculo::SelecaoPorVinculo(fb::Connection& con, Definicao def) : m_def(std::move(def)), m_cds(con)
{
    m_cds.setObjectName(QStringLiteral("cdsSel"));
    m_cds.setCommandText(m_def.sql);
    m_cds.DataSetProvider().setUpdateTableName(m_def.tabela);
    m_cds.DataSetProvider().setUpdateMode(ds::UpdateMode::WhereKeyOnly);
    // onCalcFields fills SEL only while it is null, so a tick the user has changed is not
    // recomputed from the link.
    ds::Field& sel = m_cds.addField(QStringLiteral("SEL"), ds::FieldType::Boolean, 0, ds::FieldKind::InternalCalc);
    sel.setDisplayLabel(QStringLiteral("Sel"));
    // The hook is read when validation runs, so aoValidarSel may be assigned after construction;
    // an exception thrown there refuses the new tick.
    sel.onValidate = [this](ds::Field& f) {
        if (aoValidarSel)
            aoValidarSel(f);
    };

    m_sql.setSimpleDataSet(&m_cds);
    m_sql.setTableName(m_def.tabela);
    m_sql.setFieldNames(m_def.camposGravados);

    // The tick is the link, until the user changes it.
    m_cds.onCalcFields = [this](ds::DataSet& d) {
        ds::Field& s = d.fieldByName(QStringLiteral("SEL"));
        if (!s.isNull())
            return;
        // An item row's tick is true exactly when the link column holds any value; a header row
        // takes selCabecalho as given.
        s.setValue(EhItem(d) ? QVariant(!d.fieldByName(m_def.campoVinculo).isNull()) : m_def.selCabecalho);
    };
    m_cds.afterOpen = [this](ds::DataSet&) { ligarCampos(); };
    // Rows can be neither added nor removed, and only item rows can be edited; ds::Abort cancels
    // the action.
    m_cds.beforeInsert = [](ds::DataSet&) { throw ds::Abort(); };
    m_cds.beforeDelete = [](ds::DataSet&) { throw ds::Abort(); };
    m_cds.beforeEdit = [](ds::DataSet& d) {
        if (!EhItem(d))
            throw ds::Abort();
    };
    m_cds.beforePost = [this](ds::DataSet& d) { gravarLinha(d); };

    m_cds.DataSetProvider().beforeUpdateRecord = [this](const ds::DeltaRecord& delta, ds::UpdateKind, fb::Transaction&,
                                                        bool& aplicado) {
        // Setting aplicado keeps the provider from writing the row itself, so only the statements
        // below reach the table.
        aplicado = true;
        switch (TipoAlteracao(delta, m_def.campoVinculo)) {
        case 2:
            m_sql.Apply(ds::UpdateKind::Insert, delta);
            if (depoisDeInserir)
                depoisDeInserir(ValorAtual(delta, m_def.campoItem).value_or(QVariant()).toInt());
            break;
        case 3:
            m_sql.Apply(ds::UpdateKind::Delete, delta);
            break;
        default:
            break;  // the link is as stored: nothing to write
        }
    };
    m_cds.onReconcileError = [](ds::DataSet&, const fb::Error& erro, const ds::DeltaRecord& delta, ds::UpdateKind kind,
                                ds::ReconcileAction& acao) {
        Tdtm* dtm = Tdtm::instancia();
        if (dtm)
            dtm->interacao().erroBanco(ErroBancoTexto::Montar(delta, erro, kind, Tdtm::DicPadrao()));
        // Skip leaves the row's change pending, so Aplicar reports failure and the change can be
        // applied again.
        acao = ds::ReconcileAction::Skip;  // kept: the user may try again or cancel
    };
}

ds::Field& SelecaoPorVinculo::fldSel() const
{
    return m_cds.fieldByName(QStringLiteral("SEL"));
}

void SelecaoPorVinculo::ligarCampos()
{
    // afterOpen fires on every reopen, and m_ligada keeps the field flags from being set more than
    // once.
    if (m_ligada)
        return;
    m_ligada = true;
    for (int i = 0; i < m_cds.fieldCount(); ++i) {
        ds::Field& f = m_cds.field(i);
        if (f.kind() != ds::FieldKind::Data)
            continue;
        // The provider updates WhereKeyOnly, so the link and item columns alone identify the
        // owner's row. The names are compared case-insensitively.
        const bool chave = f.fieldName().compare(m_def.campoVinculo, Qt::CaseInsensitive) == 0
                           || f.fieldName().compare(m_def.campoItem, Qt::CaseInsensitive) == 0;
        f.setInKey(chave);
        f.setInWhere(chave);
        // The item's key comes from the catalogue's table: written all the same.
        f.setInUpdate(m_sql.fieldList().contains(f.fieldName(), Qt::CaseInsensitive));
        f.setRequired(false);
        // Every data field is hidden first; only the definition's columns are shown again below,
        // read-only, in its order.
        f.setVisible(false);
    }
    for (const Coluna& c : m_def.colunas) {
        ds::Field& f = m_cds.fieldByName(c.campo);
        f.setVisible(true);
        f.setReadOnly(true);
        f.setDisplayLabel(c.rotulo);
        if (c.largura > 0)
            f.setDisplayWidth(c.largura);
    }
}

void SelecaoPorVinculo::Abrir(int donoId, std::initializer_list<std::pair<QString, QVariant>> parametros)
{
    // The owner id is kept for gravarLinha, which writes it into the link of each ticked row when
    // it is posted.
    m_donoId = donoId;
    m_cds.reabrir(parametros);
}

void SelecaoPorVinculo::gravarLinha(ds::DataSet& d)
{
    ds::Field& vinculo = d.fieldByName(m_def.campoVinculo);
    // An unticked row has its link cleared, which shows in the delta as an emptied link and later
    // becomes a delete.
    if (!fldSel().asBoolean()) {
        vinculo.clear();
        return;
    }
    vinculo.setValue(m_donoId);
    // The link already holds the owner when aoGravarMarcado runs, so the hook sees the final key.
    if (aoGravarMarcado)
        aoGravarMarcado(d);
}

bool SelecaoPorVinculo::Alterada() const
{
    if (!m_cds.active())
        return false;
    // A row being edited with modified fields counts as a change even before it is posted.
    return m_cds.changeCount() > 0 || (m_cds.state() != ds::DataSetState::Browse && m_cds.modified());
}

bool SelecaoPorVinculo::Aplicar()
{
    if (!m_cds.active())
        return true;
    // Posting first moves a pending edit into the change log, so it is applied along with the
    // rest.
    if (m_cds.state() != ds::DataSetState::Browse)
        m_cds.post();
    if (m_cds.changeCount() == 0)
        return true;
    // Nothing is kept unless everything is: a refused row leaves all pending.
    if (m_cds.applyUpdates(0) > 0)
        return false;
    Salvou = true;
    return true;
}

void SelecaoPorVinculo::MarcarTodos(bool marcar)
{
    if (!m_cds.active())
        return;
    if (m_cds.state() != ds::DataSetState::Browse)
        m_cds.post();
    TNLoopDataSet(m_cds).LoopProc([&](ds::DataSet& d) {
        // Header rows and rows already in the wanted state are skipped, so only real changes are
        // edited, posted and logged.
        if (!EhItem(d) || fldSel().asBoolean() == marcar)
            return;
        d.edit();
        fldSel().setValue(marcar);
        d.post();
    });
}
