// The results page and the sensitivity-analysis page of the formulation
// record: read-only lists of the stored solution.
#include "formulation/ResultadosForm.h"

#include "formulation/ExibicaoForm.h"

#include "data/dataset/Field.h"
#include "data/firebird/FbConnection.h"
#include "data/firebird/FbQuery.h"

namespace {

// Prefix of the run-time nutrient columns' names, followed by the nutrient id, as in Nutr_7.
const QString kPrefixoNutr = QStringLiteral("Nutr_");

}  // namespace

// All four lists read one formulation's rows through the Form_Id parameter, taken from the
// record's FORM_ID. None is opened here.
ResultadosForm::ResultadosForm(fb::Connection& con, ds::DataSet& form)
    : m_form(form), m_solRFP(con), m_solRFN(con), m_solRFPN(con), m_anlRFP(con)
{
    m_solRFN.setObjectName(QStringLiteral("cdsSolRFN"));
    m_solRFN.setCommandText(QStringLiteral(
        "select RFN.NUTR_ID, N.NUTR_ABREV, RFN.RELFORMNUTR_QT, RFN.RELFORMNUTR_PROP, N.NUTR_UNID, N.NUTR_UNIDADUB, "
        "N.NUTR_ORDEM from RelFormNutr RFN inner join Nutr N on (N.Nutr_Id = RFN.Nutr_Id) "
        "where RFN.Form_Id = :Form_Id order by N.Nutr_Ordem, N.Nutr_Abrev"));
    // Each time the nutrient list opens, ExibicaoForm formats it against the formulation record.
    m_solRFN.afterOpen = [this](ds::DataSet& ds) { ExibicaoForm::SolucaoNutrientes(ds, m_form); };

    m_solRFPN.setObjectName(QStringLiteral("cdsSolRFPN"));
    // The contents per raw material and nutrient. AbrirSolRFPN copies them into m_conteudoSolRFPN
    // rather than showing them.
    m_solRFPN.setCommandText(QStringLiteral(
        "select RFPN.PROD_ID, RFPN.NUTR_ID, RFPN.RELFORMPRODNUTR_QT, N.NUTR_ORDEM from RelFormProdNutr RFPN "
        "inner join Nutr N on (N.Nutr_Id = RFPN.Nutr_Id) where RFPN.Form_Id = :Form_Id "
        "order by N.Nutr_Ordem, RFPN.Prod_Id"));

    // Largest share first. The total cost is stored in the raw material's
    // currency and shown in reais; cost and currency fall back to the
    // library's when the formulation has none.
    m_solRFP.setObjectName(QStringLiteral("cdsSolRFP"));
    // Lists only raw materials with a positive proportion. A total cost in dollars is multiplied
    // by the formulation's Form_CotDolar.
    m_solRFP.setCommandText(QStringLiteral(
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
    // Copies the decimal proportion and the total cost into the float calculated fields. It then
    // fills each nutrient column from the content map, keyed by raw material and nutrient.
    m_solRFP.onCalcFields = [this](ds::DataSet& ds) {
        ds.fieldByName(QStringLiteral("Prop")).setValue(ds.fieldByName(QStringLiteral("RELFORMPROD_PROP")).asFloat());
        ds.fieldByName(QStringLiteral("Custo"))
            .setValue(ds.fieldByName(QStringLiteral("RELFORMPROD_CUSTOTOTAL")).asFloat());
        const int prod = ds.fieldByName(QStringLiteral("PROD_ID")).asInteger();
        for (const CampoSolRFP& c : m_camposSolRFP)
            c.Campo->setValue(m_conteudoSolRFPN.value(qMakePair(prod, c.NutrId)));
    };
    m_solRFP.afterOpen = [](ds::DataSet& ds) { ExibicaoForm::SolucaoMateriasPrimas(ds); };

    // Left out of the solution although a lower cost would bring them in.
    m_anlRFP.setObjectName(QStringLiteral("cdsAnlRFP"));
    // Lists only raw materials with zero or no proportion and a positive shadow cost.
    m_anlRFP.setCommandText(QStringLiteral(
        "select cast(P.PROD_NOME as varchar(60)) PROD_NOME, RFP.PROD_ID, RFP.RELFORMPROD_MOEDA, RFP.RELFORMPROD_QT, "
        "RFP.RELFORMPROD_PROP, RFP.RELFORMPROD_CUSTO, RFP.RELFORMPROD_CUSTOSOMBRA, RFP.RELFORMPROD_CUSTOMARG, "
        "F.FORM_COTDOLAR from RelFormProd RFP inner join Prod P on (P.Prod_Id = RFP.Prod_Id) "
        "inner join Form F on (F.Form_Id = RFP.Form_Id) "
        "where RFP.Form_Id = :Form_Id and RFP.RELFORMPROD_CUSTOSOMBRA > 0 and coalesce(RFP.RELFORMPROD_PROP, 0) = 0 "
        "order by P.PROD_NOME desc"));
    m_anlRFP.afterOpen = [](ds::DataSet& ds) { ExibicaoForm::AnaliseSensibilidade(ds); };
}

// Names of the nutrient columns, in the order they were created.
QStringList ResultadosForm::CamposSolRFP() const
{
    QStringList nomes;
    for (const CampoSolRFP& c : m_camposSolRFP)
        nomes << c.Campo->fieldName();
    return nomes;
}

// Order matters. The columns exist before the contents are read, and the contents before the
// raw-material list, whose calculated fields read them.
void ResultadosForm::AbrirResultados()
{
    CriarCamposSolRFP();
    AbrirSolRFN();
    AbrirSolRFPN();
    AbrirSolRFP();
}

void ResultadosForm::CriarCamposSolRFP()
{
    TNSimpleDataSet& l = m_solRFP;
    // The list is closed before its fields are cleared. m_camposSolRFP holds pointers into those
    // fields, so it is cleared with them.
    l.close();
    m_camposSolRFP.clear();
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
    // Only nutrients with content rows for this formulation get a column, in the nutrient order,
    // read through the list's connection.
    l.connection().run([&](fb::Transaction& tr) {
        fb::Query q(tr,
                    QStringLiteral(
                        "select distinct N.Nutr_Id, N.Nutr_Abrev, N.Nutr_Ordem, N.Nutr_Unid from RelFormProdNutr RFPN "
                        "inner join Nutr N on (N.Nutr_Id = RFPN.Nutr_Id) where RFPN.Form_Id = :Form_Id "
                        "order by N.Nutr_Ordem, N.Nutr_Id"));
        q.bind(QStringLiteral("Form_Id"), formId);
        q.open();
        while (q.next())
            nutrientes.push_back({q.value(0).toInt(), q.value(1).toString().trimmed()});
    });
    for (const Nutriente& n : nutrientes) {
        ds::Field& f =
            l.addField(kPrefixoNutr + QString::number(n.id), ds::FieldType::Float, 0, ds::FieldKind::Calculated);
        f.setDisplayLabel(n.abrev);
        f.setDisplayWidth(7);
        f.setDisplayFormat(QStringLiteral("#,##0.00"));
        // The field's address is kept so onCalcFields sets it without a name lookup.
        m_camposSolRFP.push_back({&f, n.id});
    }
}

void ResultadosForm::AbrirSolRFN()
{
    AbrirDaFormulacao(m_solRFN);
}

void ResultadosForm::AbrirSolRFPN()
{
    TNSimpleDataSet& l = m_solRFPN;
    AbrirDaFormulacao(l);
    // Rebuilt from scratch on each open; null contents are left out of the map.
    m_conteudoSolRFPN.clear();
    for (int linha = 0; linha < l.recordCount(); ++linha)
        l.readRow(linha, [&] {
            const ds::Field& qt = l.fieldByName(QStringLiteral("RELFORMPRODNUTR_QT"));
            if (!qt.isNull())
                m_conteudoSolRFPN.insert(qMakePair(l.fieldByName(QStringLiteral("PROD_ID")).asInteger(),
                                                   l.fieldByName(QStringLiteral("NUTR_ID")).asInteger()),
                                         qt.asFloat());
        });
}

void ResultadosForm::AbrirSolRFP()
{
    m_solRFP.close();
    // FecharResultados clears the fields, so a list without the calculated Prop field has them
    // built again before it opens.
    if (!m_solRFP.findField(QStringLiteral("Prop")))
        CriarCamposSolRFP();
    // The nutrient columns read the contents: they must be current first.
    if (!m_solRFPN.active())
        AbrirSolRFPN();
    AbrirDaFormulacao(m_solRFP);
}

void ResultadosForm::FecharResultados()
{
    // The lists are closed before the field records and the content map are cleared.
    m_solRFP.close();
    m_solRFN.close();
    m_solRFPN.close();
    m_conteudoSolRFPN.clear();
    m_camposSolRFP.clear();
    // The data fields come back from the query at the next open.
    m_solRFP.clearFields();
}

void ResultadosForm::ReabrirResultados()
{
    // Only open lists are reopened, so a page never shown stays closed. The results are rebuilt
    // whole, since the set of nutrient columns may change.
    if (m_solRFP.active()) {
        FecharResultados();
        AbrirResultados();
    }
    if (m_anlRFP.active())
        AbrirAnlRFP();
}

void ResultadosForm::AbrirAnlRFP()
{
    AbrirDaFormulacao(m_anlRFP);
}

void ResultadosForm::FecharAnlRFP()
{
    m_anlRFP.close();
}

int ResultadosForm::FormId() const
{
    // With no active record or no FORM_ID field the id is 0.
    const ds::Field* f = m_form.active() ? m_form.findField(QStringLiteral("FORM_ID")) : nullptr;
    return f ? f->asInteger() : 0;
}

void ResultadosForm::AbrirDaFormulacao(TNSimpleDataSet& lista)
{
    // Every list opens through here with the current formulation's Form_Id.
    lista.reabrir({{QStringLiteral("Form_Id"), FormId()}});
}
