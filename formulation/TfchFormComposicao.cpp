// The composition panel of the formulation record: the current raw
// material's nutrient contents in this formulation, stored row by row.
#include "formulation/TfchForm.h"

#include "formulation/ExibicaoForm.h"
#include "formulation/LinhasAgrupadas.h"
#include "formulation/TfchFormImpl.h"

#include "data/dataset/Field.h"

void TfchForm::prepararRFPN()
{
    TNSimpleDataSet& l = d->cdsRFPN;
    // An outer join: a nutrient without a content row is an empty cell, and
    // writing it means an insert, clearing it a delete.
    l.setCommandText(
        QStringLiteral("select N.NUTR_ID, N.NUTR_ABREV, N.NUTR_ORDEM, N.NUTR_UNID, cast(:Form_Id as integer) FORM_ID, "
                       "cast(:Prod_Id as integer) PROD_ID, RFPN.RELFORMPRODNUTR_QT from Nutr N "
                       "left join RelFormProdNutr RFPN on (RFPN.Nutr_Id = N.Nutr_Id and RFPN.Form_Id = :Form_Id "
                       "and RFPN.Prod_Id = :Prod_Id) order by N.Nutr_Ordem, N.Nutr_Abrev"));
    l.DataSetProvider().setUpdateMode(ds::UpdateMode::WhereKeyOnly);
    d->sqlRFPN.setSimpleDataSet(&l);
    d->sqlRFPN.setTableName(QStringLiteral("RELFORMPRODNUTR"));
    d->sqlRFPN.setFieldNames(QStringLiteral("FORM_ID; PROD_ID; NUTR_ID; RELFORMPRODNUTR_QT"));
    l.DataSetProvider().beforeUpdateRecord = [this](const ds::DeltaRecord& delta, ds::UpdateKind, fb::Transaction&,
                                                    bool& applied) {
        applied = true;
        d->sqlRFPN.ApplyValorOpcional(delta, QStringLiteral("RELFORMPRODNUTR_QT"));
    };
    l.afterOpen = [this](ds::DataSet& ds) {
        ligarRFPN();
        ExibicaoForm::Composicao(ds);
    };
    l.beforeInsert = [](ds::DataSet&) { throw ds::Abort(); };
    l.beforeDelete = [](ds::DataSet&) { throw ds::Abort(); };
    l.beforeEdit = [](ds::DataSet& ds) {
        if (ds.fieldByName(QStringLiteral("PROD_ID")).isNull())
            throw ds::Abort();  // a group header has no composition
    };

    // A content being typed is saved before the list leaves its raw
    // material; a refusal keeps the list where it is.
    d->cdsRFP.beforeScroll = [this](ds::DataSet&) {
        if (!d->Calculando)
            d->cdsRFPN.checkBrowseMode();
    };
    d->cdsRFP.afterScroll = [this](ds::DataSet&) {
        if (d->cdsRFPN.active() && !d->Calculando)
            AbrirRFPN();
    };
}

void TfchForm::ligarRFPN()
{
    if (d->RFPNLigada)
        return;
    d->RFPNLigada = true;
    ds::DataSet& l = d->cdsRFPN;
    for (int i = 0; i < l.fieldCount(); ++i) {
        ds::Field& f = l.field(i);
        const QString nome = f.fieldName().toUpper();
        const bool chave =
            nome == QLatin1String("FORM_ID") || nome == QLatin1String("PROD_ID") || nome == QLatin1String("NUTR_ID");
        f.setInKey(chave);
        f.setInWhere(chave);
        f.setInUpdate(chave || nome == QLatin1String("RELFORMPRODNUTR_QT"));
        f.setRequired(false);
    }
    l.fieldByName(QStringLiteral("RELFORMPRODNUTR_QT")).onChange = [](ds::Field& f) {
        if (!f.isNull() && f.asFloat() == 0)
            f.clear();
    };
}

ds::DataSet& TfchForm::cdsRFPN()
{
    return d->cdsRFPN;
}

void TfchForm::AbrirRFPN()
{
    const ds::DataSet& rfp = d->cdsRFP;
    const bool temProduto = rfp.active() && !rfp.isEmpty() && EhItem(rfp);
    d->cdsRFPN.reabrir(
        {{QStringLiteral("Form_Id"), FormId()},
         {QStringLiteral("Prod_Id"), temProduto ? rfp.fieldByName(QStringLiteral("PROD_ID")).value() : QVariant()}});
}
