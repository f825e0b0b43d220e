/*
 * Builds the selection of a client's own library of raw materials, stored in RELCLIPROD and linked
 * by CLI_ID. The query lists every raw material of the catalogue, with its supplier and the
 * client's values when linked, under a header per group. A newly ticked row copies the catalogue's
 * currency, cost and maximum use into the client's columns. Once the link row is inserted,
 * CP_Nutr_Prod_CliProd is called with the raw material and the client. Abrir reads the list and
 * then sets how the flag and cost fields are shown.
 */
#include "formulation/TfchSelCliProd.h"

#include "formulation/ExibicaoForm.h"

#include "data/Tdtm.h"
#include "data/dataset/Field.h"

const QString TfchSelCliProd::Caption = QStringLiteral("Seleção de Matérias-Primas do Cliente");

namespace {

SelecaoPorVinculo::Definicao Definicao()
{
    SelecaoPorVinculo::Definicao d;
    // Sorting is by group id, then by TIPO (header first), then by name. The left join on
    // RelCliProd keeps every raw material, and CLI_ID is null when the raw material is not in this
    // client's library. Only groups with at least one raw material get a header.
    d.sql = QStringLiteral(
        "select cast(2 as smallint) TIPO, P.PROD_ID, RCP.CLI_ID, P.PROD_NOME, P.GRPPROD_ID, F.FORN_RS, "
        "P.PROD_MACRONUTR, P.PROD_MICRONUTR, P.PROD_MOEDA, P.PROD_CUSTO, P.PROD_USOMAX, RCP.RELCLIPROD_MOEDA, "
        "RCP.RELCLIPROD_CUSTO, RCP.RELCLIPROD_USOMAX from Prod P left join Forn F on (F.Forn_Id = P.Forn_Id) "
        "left join RelCliProd RCP on (RCP.Prod_Id = P.Prod_Id and RCP.Cli_Id = :Cli_Id) "
        "union all "
        "select cast(1 as smallint), cast(null as integer), cast(null as integer), "
        "cast(G.GRPPROD_NOME as varchar(60)), G.GRPPROD_ID, cast(null as varchar(80)), cast(null as char(1)), "
        "cast(null as char(1)), cast(null as smallint), cast(null as numeric(18,4)), cast(null as numeric(18,6)), "
        "cast(null as smallint), cast(null as numeric(18,4)), cast(null as numeric(18,6)) from GrpProd G "
        "where exists (select 1 from Prod P2 where P2.GrpProd_Id = G.GrpProd_Id) "
        "order by 5, 1, 4");
    d.tabela = QStringLiteral("RELCLIPROD");
    d.campoVinculo = QStringLiteral("CLI_ID");
    d.campoItem = QStringLiteral("PROD_ID");
    // Only these columns are written to RELCLIPROD; the catalogue's own PROD_ columns are
    // read-only here.
    d.camposGravados = QStringLiteral("CLI_ID; PROD_ID; RELCLIPROD_MOEDA; RELCLIPROD_USOMAX; RELCLIPROD_CUSTO");
    d.colunas = {{QStringLiteral("PROD_NOME"), QStringLiteral("Matéria-Prima"), 35},
                 {QStringLiteral("FORN_RS"), QStringLiteral("Fornecedor"), 30},
                 {QStringLiteral("PROD_MACRONUTR"), QStringLiteral("Macromineral")},
                 {QStringLiteral("PROD_MICRONUTR"), QStringLiteral("Micromineral")},
                 {QStringLiteral("PROD_CUSTO"), QStringLiteral("Custo ($/t)")}};
    return d;
}

}  // namespace

TfchSelCliProd::TfchSelCliProd(int cliId) : m_cliId(cliId), m_sel(Tdtm::instancia()->sqlCon(), Definicao())
{
    // Unlike the formulation's list, the copy is unconditional: currency, cost and maximum use all
    // come from the catalogue row.
    m_sel.aoGravarMarcado = [](ds::DataSet& d) {
        d.fieldByName(QStringLiteral("RELCLIPROD_MOEDA")).setValue(d.fieldByName(QStringLiteral("PROD_MOEDA")).value());
        d.fieldByName(QStringLiteral("RELCLIPROD_CUSTO")).setValue(d.fieldByName(QStringLiteral("PROD_CUSTO")).value());
        d.fieldByName(QStringLiteral("RELCLIPROD_USOMAX"))
            .setValue(d.fieldByName(QStringLiteral("PROD_USOMAX")).value());
    };
    m_sel.depoisDeInserir = [this](int prodId) { Tdtm::instancia()->CP_Nutr_Prod_CliProd(prodId, m_cliId); };
}

void TfchSelCliProd::Abrir()
{
    // The client id is both the link value and the :Cli_Id parameter.
    m_sel.Abrir(m_cliId, {{QStringLiteral("Cli_Id"), m_cliId}});
    ds::DataSet& d = cdsSel();
    ExibicaoForm::SimNao(d.fieldByName(QStringLiteral("PROD_MACRONUTR")));
    ExibicaoForm::SimNao(d.fieldByName(QStringLiteral("PROD_MICRONUTR")));
    // Each row's cost is shown with that row's PROD_MOEDA currency.
    ExibicaoForm::MoedaDaLinha(d.fieldByName(QStringLiteral("PROD_CUSTO")), QStringLiteral("PROD_MOEDA"));
}
