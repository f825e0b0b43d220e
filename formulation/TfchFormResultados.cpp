// The results page and the sensitivity-analysis page of the formulation
// record: read-only lists of the stored solution.
#include "formulation/TfchForm.h"

#include "formulation/ExibicaoForm.h"
#include "formulation/TfchFormImpl.h"

#include "data/dataset/Field.h"
#include "data/firebird/FbConnection.h"
#include "data/firebird/FbQuery.h"

namespace {

// Prefix of the run-time nutrient columns: nutrient id 12 gives "Nutr_12".
const QString kPrefixoNutr = QStringLiteral("Nutr_");

}  // namespace

// Builds the four result queries once; the ResultadosPreparados flag makes later calls return at
// once.
void TfchForm::prepararResultados()
{
    if (d->ResultadosPreparados)
        return;
    d->ResultadosPreparados = true;

    d->cdsSolRFN.setObjectName(QStringLiteral("cdsSolRFN"));
    d->cdsSolRFN.setCommandText(QStringLiteral(
        "select RFN.NUTR_ID, N.NUTR_ABREV, RFN.RELFORMNUTR_QT, RFN.RELFORMNUTR_PROP, N.NUTR_UNID, N.NUTR_UNIDADUB, "
        "N.NUTR_ORDEM from RelFormNutr RFN inner join Nutr N on (N.Nutr_Id = RFN.Nutr_Id) "
        "where RFN.Form_Id = :Form_Id order by N.Nutr_Ordem, N.Nutr_Abrev"));
    d->cdsSolRFN.afterOpen = [this](ds::DataSet& ds) { ExibicaoForm::SolucaoNutrientes(ds, d->sdForm); };

    d->cdsSolRFPN.setObjectName(QStringLiteral("cdsSolRFPN"));
    // Every stored content of this formulation, one row per raw material and nutrient.
    // AbrirSolRFPN turns these rows into the lookup the raw-material columns read.
    d->cdsSolRFPN.setCommandText(QStringLiteral(
        "select RFPN.PROD_ID, RFPN.NUTR_ID, RFPN.RELFORMPRODNUTR_QT, N.NUTR_ORDEM from RelFormProdNutr RFPN "
        "inner join Nutr N on (N.Nutr_Id = RFPN.Nutr_Id) where RFPN.Form_Id = :Form_Id "
        "order by N.Nutr_Ordem, RFPN.Prod_Id"));

    // Largest share first. The total cost is stored in the raw material's
    // currency and shown in reais; cost and currency fall back to the
    // library's when the formulation has none.
    d->cdsSolRFP.setObjectName(QStringLiteral("cdsSolRFP"));
    // Only raw materials with a share above 0. A total cost in currency 1 is multiplied by
    // FORM_COTDOLAR and any other currency by 1, so 10 at a rate of 5.2 shows as 52.
    d->cdsSolRFP.setCommandText(QStringLiteral(
        "select cast(P.PROD_NOME as varchar(60)) PROD_NOME, RFP.PROD_ID, "
        "cast(coalesce(RFP.RELFORMPROD_MOEDA, P.PROD_MOEDA) as smallint) RELFORMPROD_MOEDA, "
        "cast(coalesce(RFP.RELFORMPROD_CUSTO, P.PROD_CUSTO) as numeric(18,4)) RELFORMPROD_CUSTO, "
        "RFP.RELFORMPROD_QT, RFP.RELFORMPROD_PROP, "
        "cast(RFP.RELFORMPROD_CUSTOTOTAL as double precision) * "
        "iif(coalesce(RFP.RELFORMPROD_MOEDA, P.PROD_MOEDA) = 1, F.FORM_COTDOLAR, 1) RELFORMPROD_CUSTOTOTAL "
        "from RelFormProd RFP inner join Prod P on (P.Prod_Id = RFP.Prod_Id) "
        "inner join Form F on (F.Form_Id = RFP.Form_Id) "
        "where RFP.Form_Id = :Form_Id and coalesce(RFP.RELFORMPROD_PROP, 0) > 0 "
        "order by RFP.RELFORMPROD_PROP desc, P.PROD_NOME"));
    // Prop and Custo copy the share and total cost as floats. Each nutrient column takes
    // ConteudoSolRFPN's value for the pair (raw material, nutrient), and a pair with no content
    // gets the map's default value.
    d->cdsSolRFP.onCalcFields = [this](ds::DataSet& ds) {
        ds.fieldByName(QStringLiteral("Prop")).setValue(ds.fieldByName(QStringLiteral("RELFORMPROD_PROP")).asFloat());
        ds.fieldByName(QStringLiteral("Custo"))
            .setValue(ds.fieldByName(QStringLiteral("RELFORMPROD_CUSTOTOTAL")).asFloat());
        const int prod = ds.fieldByName(QStringLiteral("PROD_ID")).asInteger();
        for (const Impl::CampoSolRFP& c : d->CamposSolRFP)
            c.Campo->setValue(d->ConteudoSolRFPN.value(qMakePair(prod, c.NutrId)));
    };
    d->cdsSolRFP.afterOpen = [](ds::DataSet& ds) { ExibicaoForm::SolucaoMateriasPrimas(ds); };

    // Left out of the solution although a lower cost would bring them in.
    d->cdsAnlRFP.setObjectName(QStringLiteral("cdsAnlRFP"));
    // Raw materials with a positive shadow cost and no share in the solution, by name in
    // descending order.
    d->cdsAnlRFP.setCommandText(QStringLiteral(
        "select cast(P.PROD_NOME as varchar(60)) PROD_NOME, RFP.PROD_ID, RFP.RELFORMPROD_MOEDA, RFP.RELFORMPROD_QT, "
        "RFP.RELFORMPROD_PROP, RFP.RELFORMPROD_CUSTO, RFP.RELFORMPROD_CUSTOSOMBRA, RFP.RELFORMPROD_CUSTOMARG, "
        "F.FORM_COTDOLAR from RelFormProd RFP inner join Prod P on (P.Prod_Id = RFP.Prod_Id) "
        "inner join Form F on (F.Form_Id = RFP.Form_Id) "
        "where RFP.Form_Id = :Form_Id and RFP.RELFORMPROD_CUSTOSOMBRA > 0 and coalesce(RFP.RELFORMPROD_PROP, 0) = 0 "
        "order by P.PROD_NOME desc"));
    d->cdsAnlRFP.afterOpen = [](ds::DataSet& ds) { ExibicaoForm::AnaliseSensibilidade(ds); };
}

ds::DataSet& TfchForm::cdsSolRFP()
{
    return d->cdsSolRFP;
}

ds::DataSet& TfchForm::cdsSolRFN()
{
    return d->cdsSolRFN;
}

ds::DataSet& TfchForm::cdsSolRFPN()
{
    return d->cdsSolRFPN;
}

ds::DataSet& TfchForm::cdsAnlRFP()
{
    return d->cdsAnlRFP;
}

// The nutrient column names, in the order CriarCamposSolRFP created them.
QStringList TfchForm::CamposSolRFP() const
{
    QStringList nomes;
    for (const Impl::CampoSolRFP& c : d->CamposSolRFP)
        nomes << c.Campo->fieldName();
    return nomes;
}

// The order matters: the columns are created first, and the contents map is filled before the
// raw-material list opens, because its calculated fields read that map.
void TfchForm::AbrirResultados()
{
    CriarCamposSolRFP();
    AbrirSolRFN();
    AbrirSolRFPN();
    AbrirSolRFP();
}

// Fields can be cleared only on a closed dataset. The field list and CamposSolRFP are cleared
// together, so no stored field pointer outlives its field. There is one calculated column per
// nutrient that has content rows in this formulation, sorted by order and id.
void TfchForm::CriarCamposSolRFP()
{
    prepararResultados();
    TNSimpleDataSet& l = d->cdsSolRFP;
    l.close();
    d->CamposSolRFP.clear();
    l.clearFields();

    // The query's columns first, in its order, so the run-time columns come
    // after them in the grid.
    l.addField(QStringLiteral("PROD_NOME"), ds::FieldType::String, 60);
    l.addField(QStringLiteral("PROD_ID"), ds::FieldType::Integer);
    l.addField(QStringLiteral("RELFORMPROD_MOEDA"), ds::FieldType::Integer);
    l.addField(QStringLiteral("RELFORMPROD_CUSTO"), ds::FieldType::Decimal, 4);
    l.addField(QStringLiteral("RELFORMPROD_QT"), ds::FieldType::Decimal, 6);
    l.addField(QStringLiteral("RELFORMPROD_PROP"), ds::FieldType::Decimal, 6);
    l.addField(QStringLiteral("RELFORMPROD_CUSTOTOTAL"), ds::FieldType::Float);
    l.addField(QStringLiteral("Prop"), ds::FieldType::Float, 0, ds::FieldKind::Calculated);
    l.addField(QStringLiteral("Custo"), ds::FieldType::Float, 0, ds::FieldKind::Calculated);

    struct Nutriente {
        int id;
        QString abrev;
    };
    std::vector<Nutriente> nutrientes;
    const int formId = FormId();
    // Reads the nutrient list in a transaction of its own on the list's connection. The
    // abbreviations are trimmed before they become column labels.
    l.connection().run([&](fb::Transaction& tr) {
        fb::Query q(tr, QStringLiteral(
            "select distinct N.Nutr_Id, N.Nutr_Abrev, N.Nutr_Ordem, N.Nutr_Unid from RelFormProdNutr RFPN "
            "inner join Nutr N on (N.Nutr_Id = RFPN.Nutr_Id) where RFPN.Form_Id = :Form_Id "
            "order by N.Nutr_Ordem, N.Nutr_Id"));
        q.bind(QStringLiteral("Form_Id"), formId);
        q.open();
        while (q.next())
            nutrientes.push_back({q.value(0).toInt(), q.value(1).toString().trimmed()});
    });
    for (const Nutriente& n : nutrientes) {
        ds::Field& f = l.addField(kPrefixoNutr + QString::number(n.id), ds::FieldType::Float, 0,
                                  ds::FieldKind::Calculated);
        f.setDisplayLabel(n.abrev);
        f.setDisplayWidth(7);
        f.setDisplayFormat(QStringLiteral("#,##0.00"));
        // Keeps the field's address and nutrient id for the calculated-field handler and for
        // CamposSolRFP.
        d->CamposSolRFP.push_back({&f, n.id});
    }
}

void TfchForm::AbrirSolRFN()
{
    prepararResultados();
    TNSimpleDataSet& l = d->cdsSolRFN;
    l.close();
    l.setParam(QStringLiteral("Form_Id"), FormId());
    l.open();
}

// Rebuilds the contents map from scratch on each open, leaving out null contents.
void TfchForm::AbrirSolRFPN()
{
    prepararResultados();
    TNSimpleDataSet& l = d->cdsSolRFPN;
    l.close();
    l.setParam(QStringLiteral("Form_Id"), FormId());
    l.open();
    d->ConteudoSolRFPN.clear();
    for (int linha = 0; linha < l.recordCount(); ++linha)
        l.readRow(linha, [&] {
            const ds::Field& qt = l.fieldByName(QStringLiteral("RELFORMPRODNUTR_QT"));
            if (!qt.isNull())
                d->ConteudoSolRFPN.insert(qMakePair(l.fieldByName(QStringLiteral("PROD_ID")).asInteger(),
                                                    l.fieldByName(QStringLiteral("NUTR_ID")).asInteger()),
                                          qt.asFloat());
        });
}

void TfchForm::AbrirSolRFP()
{
    prepararResultados();
    TNSimpleDataSet& l = d->cdsSolRFP;
    l.close();
    // Prop is missing after FecharResultados cleared the fields, so the columns are created again
    // before opening.
    if (!l.findField(QStringLiteral("Prop")))
        CriarCamposSolRFP();
    // The nutrient columns read the contents: they must be current first.
    if (!d->cdsSolRFPN.active())
        AbrirSolRFPN();
    l.setParam(QStringLiteral("Form_Id"), FormId());
    l.open();
}

// Clears the map and the field pointers together with the fields they point to.
void TfchForm::FecharResultados()
{
    d->cdsSolRFP.close();
    d->cdsSolRFN.close();
    d->cdsSolRFPN.close();
    d->ConteudoSolRFPN.clear();
    d->CamposSolRFP.clear();
    // The data fields come back from the query at the next open.
    d->cdsSolRFP.clearFields();
}

// Reopens only the pages that are already open: a closed page stays closed.
void TfchForm::ReabrirResultados()
{
    if (d->cdsSolRFP.active()) {
        FecharResultados();
        AbrirResultados();
    }
    if (d->cdsAnlRFP.active())
        AbrirAnlRFP();
}

// Reopens with the current formulation id, so the page follows the record it belongs to.
void TfchForm::AbrirAnlRFP()
{
    prepararResultados();
    TNSimpleDataSet& l = d->cdsAnlRFP;
    l.close();
    l.setParam(QStringLiteral("Form_Id"), FormId());
    l.open();
}

void TfchForm::FecharAnlRFP()
{
    d->cdsAnlRFP.close();
}
