/*
 * Edits a raw-material group together with its incompatibilities with other groups. sdGrpProd
 * holds one GRPPROD row fetched by key. sdIcp lists every other group, left-joined to any
 * IcpGrpProd pair linking it with the current group, and a computed ICP tick shows whether that
 * pair exists. Posting a tick fills or clears the pair columns, and the provider hook turns each
 * change into an insert or a delete through sqlIcp instead of a normal update.
 * abrirIncompatibilidades reads the group's key, so the group row must be positioned first.
 */
#include "masterdata/TfchGrpProd.h"

#include "data/Tdtm.h"
#include "data/dataset/DeltaRecord.h"
#include "data/dataset/ValorAtual.h"

const QString TfchGrpProdTipo::Caption = QStringLiteral("Grupo de Matérias-Primas");
const QString TfchGrpProdTipo::CaptionLista = QStringLiteral("Cadastro de Grupos de Matérias-Primas");
const QString TfchGrpProdTipo::SqlLista =
    QStringLiteral("select GrpProd_Id, GrpProd_Nome from GrpProd order by GrpProd_Nome");

const TfchGrpProdTipo& TfchGrpProdTipo::instancia()
{
    static const TfchGrpProdTipo tipo;
    return tipo;
}

namespace {

const QString kIcp = QStringLiteral("ICP");
const QString kGrupo1 = QStringLiteral("GRPPROD1_ID");
const QString kGrupo2 = QStringLiteral("GRPPROD2_ID");

// A value counts as null when the delta holds nothing for the field or holds a null.
bool nulo(const ds::DeltaValue& v)
{
    return !v || v->isNull();
}

}  // namespace

TfchGrpProd::TfchGrpProd() : sdGrpProd(Tdtm::instancia()->sqlCon()), sdIcp(Tdtm::instancia()->sqlCon())
{
    sdGrpProd.setObjectName(QStringLiteral("sdGrpProd"));
    sdGrpProd.setCommandText(QStringLiteral("select * from GRPPROD where GrpProd_Id = :GrpProd_Id"));
    sdGrpProd.afterOpen = [](ds::DataSet& d) {
        d.fieldByName(QStringLiteral("GRPPROD_NOME")).setDisplayLabel(QStringLiteral("Grupo de Matérias-Primas"));
        d.fieldByName(QStringLiteral("GRPPROD_NOME")).setLinhaUnica(true);
        d.fieldByName(QStringLiteral("GRPPROD_OBS")).setDisplayLabel(QStringLiteral("Observações"));
    };
    sdGrpProd.beforePost = [](ds::DataSet& d) {
        Tdtm::instancia()->Gen_Id(d.fieldByName(QStringLiteral("GRPPROD_ID")), QStringLiteral("GEN_GRPPROD"));
    };

    // Every other group, with the pair that links it to the current one when there is one.
    sdIcp.setObjectName(QStringLiteral("sdIcp"));
    // All three parameters take the current group's id. The pair matches whether the current group
    // is stored in GrpProd1_Id or in GrpProd2_Id.
    sdIcp.setCommandText(
        QStringLiteral("select G1.GrpProd_Id, G1.GrpProd_Nome, I.GrpProd1_Id, I.GrpProd2_Id from GrpProd G1 "
                       "left join IcpGrpProd I on ((I.GrpProd1_Id = G1.GrpProd_Id or I.GrpProd2_Id = G1.GrpProd_Id) "
                       "and (I.GrpProd1_Id = :Atual1 or I.GrpProd2_Id = :Atual2)) "
                       "where G1.GrpProd_Id <> :Atual3 order by G1.GrpProd_Nome"));
    // Declared in the order shown: the name (a fixed column), then the tick.
    sdIcp.addField(QStringLiteral("GRPPROD_ID"), ds::FieldType::Integer);
    sdIcp.addField(QStringLiteral("GRPPROD_NOME"), ds::FieldType::String, 30);
    sdIcp.addField(kGrupo1, ds::FieldType::Integer);
    sdIcp.addField(kGrupo2, ds::FieldType::Integer);
    sdIcp.addField(kIcp, ds::FieldType::Boolean, 0, ds::FieldKind::InternalCalc).setDisplayLabel(QStringLiteral("Icp"));
    // ICP is filled only while it is null, so a tick the user has set is never overwritten.
    // Example with current group 3: the row for group 7, joined to the pair (7, 3), gets true; a
    // row with no pair gets false.
    sdIcp.onCalcFields = [](ds::DataSet& d) {
        ds::Field& icp = d.fieldByName(kIcp);
        if (icp.isNull())
            icp.setValue(!d.fieldByName(kGrupo1).isNull() && !d.fieldByName(kGrupo2).isNull());
    };
    // Only the name and the tick are visible. The two pair columns alone form the key, the where
    // clause and the update list. No column is required, so a row with an empty pair can still
    // post.
    sdIcp.afterOpen = [](ds::DataSet& d) {
        for (int i = 0; i < d.fieldCount(); ++i) {
            ds::Field& f = d.field(i);
            const QString nome = f.fieldName().toUpper();
            const bool par = nome == kGrupo1 || nome == kGrupo2;
            f.setVisible(nome == QLatin1String("GRPPROD_NOME") || nome == kIcp);
            f.setReadOnly(nome == QLatin1String("GRPPROD_NOME") || nome == QLatin1String("GRPPROD_ID"));
            f.setRequired(false);
            f.setInKey(par);
            f.setInWhere(par);
            f.setInUpdate(par);
        }
        d.fieldByName(QStringLiteral("GRPPROD_NOME")).setDisplayLabel(QStringLiteral("Grupo de Matérias-Primas"));
    };
    // The list is fixed: one row per other group.
    sdIcp.beforeInsert = [](ds::DataSet&) { throw ds::Abort(); };
    sdIcp.beforeDelete = [](ds::DataSet&) { throw ds::Abort(); };
    // If the row is unticked, both pair columns are cleared. If it is ticked and has no stored
    // pair, the pair becomes (this row's group, current group). A pair that is already stored
    // keeps its order.
    sdIcp.beforePost = [this](ds::DataSet& d) {
        ds::Field& g1 = d.fieldByName(kGrupo1);
        ds::Field& g2 = d.fieldByName(kGrupo2);
        if (!d.fieldByName(kIcp).asBoolean()) {
            g1.clear();
            g2.clear();
        } else if (g1.isNull() || g2.isNull()) {
            g1.setValue(d.fieldByName(QStringLiteral("GRPPROD_ID")).value());
            g2.setValue(sdGrpProd.fieldByName(QStringLiteral("GRPPROD_ID")).value());
        }
    };
    sqlIcp.setSimpleDataSet(&sdIcp);
    sqlIcp.setTableName(QStringLiteral("ICPGRPPROD"));
    sqlIcp.setFieldNames(QStringLiteral("GRPPROD1_ID; GRPPROD2_ID"));
    // A tick is a pair inserted, an untick a pair deleted; nothing else is written.
    sdIcp.DataSetProvider().beforeUpdateRecord = [this](const ds::DeltaRecord& delta, ds::UpdateKind, fb::Transaction&,
                                                        bool& applied) {
        // The record is always marked as handled here. Only an empty pair becoming full inserts,
        // and only a full pair becoming empty deletes; any other change writes nothing.
        applied = true;
        const bool antesNulo = nulo(delta.oldValue(kGrupo1)) && nulo(delta.oldValue(kGrupo2));
        const bool antesCheio = !nulo(delta.oldValue(kGrupo1)) && !nulo(delta.oldValue(kGrupo2));
        const bool depoisNulo = nulo(ValorAtual(delta, kGrupo1)) && nulo(ValorAtual(delta, kGrupo2));
        const bool depoisCheio = !nulo(ValorAtual(delta, kGrupo1)) && !nulo(ValorAtual(delta, kGrupo2));
        if (antesNulo && depoisCheio)
            sqlIcp.Apply(ds::UpdateKind::Insert, delta);
        else if (antesCheio && depoisNulo)
            sqlIcp.Apply(ds::UpdateKind::Delete, delta);
    };
    ligarDetalhe(sdIcp);
}

void TfchGrpProd::abrirIncompatibilidades()
{
    const QVariant atual = sdGrpProd.fieldByName(QStringLiteral("GRPPROD_ID")).value();
    sdIcp.reabrir(
        {{QStringLiteral("Atual1"), atual}, {QStringLiteral("Atual2"), atual}, {QStringLiteral("Atual3"), atual}});
}

void TfchGrpProd::fecharIncompatibilidades()
{
    // A tick still being edited is posted first, so it is part of the dataset's changes when the
    // list closes.
    if (sdIcp.state() == ds::DataSetState::Edit)
        sdIcp.post();
    sdIcp.close();
}
