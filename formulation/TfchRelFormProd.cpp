/*
 * Builds the raw-material selection of a formulation, stored in RELFORMPROD. The query lists the
 * raw materials already linked to the formulation or in the client's library, each under a "Grupo:
 * " header row of its group. Abrir first reads the formulation's type into m_formTipo, which the
 * fill step for a newly ticked row reads later. It then opens the list with both ids. After a link
 * row is inserted, CP_Nutr_CliProd_FormProd is called with the raw material and the formulation.
 */
#include "formulation/TfchRelFormProd.h"

#include "formulation/ExibicaoForm.h"
#include "formulation/TTipForm.h"

#include "data/Tdtm.h"
#include "data/dataset/Field.h"
#include "data/firebird/FbQuery.h"

const QString TfchRelFormProd::Caption = QStringLiteral("Matérias-Primas da Solução");

namespace {

// Sorting is by group id (column 5), then by TIPO, so the header comes first, then by name. A raw
// material in neither the formulation nor the client's library is dropped. A group gets a header
// only when at least one of its raw materials passes that same filter, so no header stands empty.
SelecaoPorVinculo::Definicao Definicao()
{
    SelecaoPorVinculo::Definicao d;
    d.sql = QStringLiteral(
        "select cast(2 as smallint) TIPO, P.PROD_ID, RFP.FORM_ID, cast(P.PROD_NOME as varchar(70)) PROD_NOME, "
        "P.GRPPROD_ID, RFP.RELFORMPROD_RESTR, RFP.RELFORMPROD_MOEDA, RFP.RELFORMPROD_CUSTO, RFP.RELFORMPROD_MIN, "
        "RFP.RELFORMPROD_MAX, RCP.RELCLIPROD_MOEDA, RCP.RELCLIPROD_CUSTO, RCP.RELCLIPROD_USOMIN, "
        "RCP.RELCLIPROD_USOMAX from Prod P "
        "left join RelFormProd RFP on (RFP.Prod_Id = P.Prod_Id and RFP.Form_Id = :Form_Id) "
        "left join RelCliProd RCP on (RCP.Prod_Id = P.Prod_Id and RCP.Cli_Id = :Cli_Id) "
        "where RFP.Form_Id is not null or RCP.Cli_Id is not null "
        "union all "
        "select cast(1 as smallint), cast(null as integer), cast(null as integer), "
        "cast('Grupo: ' || G.GRPPROD_NOME as varchar(70)), G.GRPPROD_ID, cast(null as char(1)), "
        "cast(null as smallint), cast(null as numeric(18,4)), cast(null as numeric(18,6)), "
        "cast(null as numeric(18,6)), cast(null as smallint), cast(null as numeric(18,4)), "
        "cast(null as numeric(18,6)), cast(null as numeric(18,6)) from GrpProd G "
        "where exists (select 1 from Prod P2 "
        "left join RelFormProd R2 on (R2.Prod_Id = P2.Prod_Id and R2.Form_Id = :Form_Id) "
        "left join RelCliProd C2 on (C2.Prod_Id = P2.Prod_Id and C2.Cli_Id = :Cli_Id) "
        "where P2.GrpProd_Id = G.GrpProd_Id and (R2.Form_Id is not null or C2.Cli_Id is not null)) "
        "order by 5, 1, 4");
    d.tabela = QStringLiteral("RELFORMPROD");
    d.campoVinculo = QStringLiteral("FORM_ID");
    d.campoItem = QStringLiteral("PROD_ID");
    d.camposGravados = QStringLiteral(
        "FORM_ID; PROD_ID; RELFORMPROD_RESTR; RELFORMPROD_MOEDA; RELFORMPROD_MAX; RELFORMPROD_CUSTO; RELFORMPROD_MIN");
    // The grid shows the client's library values; the RELFORMPROD_ columns are stored but not
    // shown.
    d.colunas = {{QStringLiteral("PROD_NOME"), QStringLiteral("Matéria-Prima"), 35},
                 {QStringLiteral("RELCLIPROD_CUSTO"), QStringLiteral("Custo ($/t)")},
                 {QStringLiteral("RELCLIPROD_USOMIN"), QStringLiteral("Uso Mín. (%)")},
                 {QStringLiteral("RELCLIPROD_USOMAX"), QStringLiteral("Uso Máx. (%)")}};
    return d;
}

}  // namespace

TfchRelFormProd::TfchRelFormProd(int formId, int cliId)
    : m_formId(formId), m_cliId(cliId), m_sel(Tdtm::instancia()->sqlCon(), Definicao())
{
    // Fills a newly ticked row from the client's library: currency and cost always, usage limits
    // only for a tfForm formulation. Otherwise the row's current RELFORMPROD_MIN/MAX are kept. The
    // restriction flag is "F" only when neither limit binds. For example, min 0 and max 100 gives
    // "F". Min 2 and max 100 gives "T", and a null min with max 40 also gives "T".
    m_sel.aoGravarMarcado = [this](ds::DataSet& d) {
        auto copiar = [&d](const char* para, const char* de) {
            d.fieldByName(QLatin1String(para)).setValue(d.fieldByName(QLatin1String(de)).value());
        };
        copiar("RELFORMPROD_MOEDA", "RELCLIPROD_MOEDA");
        copiar("RELFORMPROD_CUSTO", "RELCLIPROD_CUSTO");
        // Usage limits are percentages: a fertilisation in kilograms takes none.
        if (m_formTipo == tfForm) {
            copiar("RELFORMPROD_MIN", "RELCLIPROD_USOMIN");
            copiar("RELFORMPROD_MAX", "RELCLIPROD_USOMAX");
        }
        const ds::Field& min = d.fieldByName(QStringLiteral("RELFORMPROD_MIN"));
        const ds::Field& max = d.fieldByName(QStringLiteral("RELFORMPROD_MAX"));
        const bool livre = (min.isNull() || min.asFloat() <= 0) && (max.isNull() || max.asFloat() >= 100);
        d.fieldByName(QStringLiteral("RELFORMPROD_RESTR")).setValue(livre ? QStringLiteral("F") : QStringLiteral("T"));
    };
    // Runs once the link row is inserted, with that raw material's id and this formulation's id.
    m_sel.depoisDeInserir = [this](int prodId) { Tdtm::instancia()->CP_Nutr_CliProd_FormProd(prodId, m_formId); };
}

void TfchRelFormProd::Abrir()
{
    // Must precede m_sel.Abrir so that m_formTipo is known before any tick is stored. When the
    // formulation is not found, it is treated as tfForm.
    Tdtm::instancia()->executar([this](fb::Transaction& tr) {
        fb::Query q(tr, QStringLiteral("select Form_Tipo from Form where Form_Id = :Form_Id"));
        q.bind(QStringLiteral("Form_Id"), m_formId);
        q.open();
        m_formTipo = q.next() ? q.value(0).toInt() : tfForm;
    });
    // Both :Form_Id and :Cli_Id appear twice in the query, and each is bound by name.
    m_sel.Abrir(m_formId, {{QStringLiteral("Form_Id"), m_formId}, {QStringLiteral("Cli_Id"), m_cliId}});
    ds::DataSet& d = cdsSel();
    // Each row's cost is shown with the currency from that row's RELCLIPROD_MOEDA.
    ExibicaoForm::MoedaDaLinha(d.fieldByName(QStringLiteral("RELCLIPROD_CUSTO")), QStringLiteral("RELCLIPROD_MOEDA"));
    // Up to four decimals, trailing zeros dropped: 12.50 shows as 12.5, and 10 as 10.
    for (const char* limite : {"RELCLIPROD_USOMIN", "RELCLIPROD_USOMAX"})
        d.fieldByName(QLatin1String(limite)).setDisplayFormat(QStringLiteral("0.####"));
}
