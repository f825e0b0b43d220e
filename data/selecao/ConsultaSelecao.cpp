/*
 * Builds the queries behind the grouped tick lists. Each one unions the item rows (Tipo 2) with
 * one header row (Tipo 1) for each group that has at least one item. Each query comes with a
 * semicolon-separated sort list, in which Tipo follows the group key so that a group's header (1)
 * sorts before its items (2).
 */
#include "data/selecao/ConsultaSelecao.h"

ConsultaSelecao ConsultaSelecao::Produtos()
{
    // The header half casts its empty columns to the item columns' types so the union lines up. It
    // gives a header currency 0, no nutrient flags and no cost.
    return {
        QStringLiteral(
            "select 2 as Tipo, P.Prod_Id, P.GrpProd_Id, P.Prod_Nome, P.Prod_MacroNutr, P.Prod_MicroNutr, "
            "P.Prod_Moeda, P.Prod_Custo "
            "from Prod P "
            "union all "
            "select 1, cast(null as integer), G.GrpProd_Id, G.GrpProd_Nome, cast(null as boolnull), cast(null as boolnull), "
            "0, cast(null as money) "
            "from GrpProd G "
            "where exists (select 1 from Prod P where P.GrpProd_Id = G.GrpProd_Id)"),
        QStringLiteral("GrpProd_Id;Tipo;Prod_Nome")};
}

ConsultaSelecao ConsultaSelecao::Nutrientes()
{
    // Groups may share an order (or have none): the group key keeps each
    // group's nutrients under its own header.
    return {
        QStringLiteral(
            "select 2 as Tipo, N.Nutr_Id, N.Nutr_Nome, N.Nutr_Ordem, N.GrpNutr_Id, G.GrpNutr_Ordem "
            "from Nutr N join GrpNutr G on G.GrpNutr_Id = N.GrpNutr_Id "
            "union all "
            "select 1, cast(null as integer), G.GrpNutr_Nome, cast(null as smallint), G.GrpNutr_Id, G.GrpNutr_Ordem "
            "from GrpNutr G "
            "where exists (select 1 from Nutr N where N.GrpNutr_Id = G.GrpNutr_Id)"),
        QStringLiteral("GrpNutr_Ordem;GrpNutr_Id;Tipo;Nutr_Ordem")};
}

// A client header repeats Cli_Nome in the Form_Nome column, so it shows the client's name as its
// label and sorts by the same Cli_Nome as its formulations.
ConsultaSelecao ConsultaSelecao::Formulacoes()
{
    return {QStringLiteral("select F.Form_Id, 2 as Tipo, F.Cli_Id, F.Form_Nome, C.Cli_Nome "
                           "from Form F join Cli C on C.Cli_Id = F.Cli_Id "
                           "union all "
                           "select cast(null as integer), 1, C.Cli_Id, C.Cli_Nome, C.Cli_Nome "
                           "from Cli C "
                           "where exists (select 1 from Form F where F.Cli_Id = C.Cli_Id)"),
            QStringLiteral("Cli_Nome;Tipo;Form_Nome")};
}
