/*
 * Prints a client's raw materials with their contents in the chosen nutrients. abrir rejects a
 * missing client or an empty nutrient choice, opens sdRCPN with a where clause for that client and
 * those nutrients, then reads sdCli. definicao lays out a landscape report: a band for each client
 * row, followed by a cross table that TabelaTeores::montar builds from sdRCPN. gerar calls abrir
 * and then definicao.
 */
#include "reports/TdtmRptCliProd.h"

#include "data/EUserException.h"
#include "data/Formatacao.h"
#include "data/dataset/Field.h"
#include "reports/GeradorRelatorio.h"
#include "reports/MedidorTexto.h"
#include "reports/TabelaTeores.h"
#include "reports/TdtmRptProd.h"

namespace {

const QString SqlCli = QStringLiteral("select Cli_Id, Cli_Nome from Cli where Cli_Id = :Cli_Id");

// The base text has no where clause at all; abrir puts the whole of it between the markers. The
// left joins keep raw materials and nutrients that belong to no group.
const QString SqlRCPN = QStringLiteral(
    "/* não remover os comentários */\n"
    "select RCPN.Cli_Id, RCPN.Prod_Id, RCPN.Nutr_Id, RCPN.RelCliProdNutr_Qt, P.Prod_Nome, RCP.RelCliProd_Custo,\n"
    "  RCP.RelCliProd_Moeda, N.Nutr_Nome, N.Nutr_Abrev, GP.GrpProd_Nome, GN.GrpNutr_Nome\n"
    "from RelCliProdNutr RCPN\n"
    "inner join RelCliProd RCP on (RCP.Cli_Id = RCPN.Cli_Id and RCP.Prod_Id = RCPN.Prod_Id)\n"
    "inner join Prod P on (P.Prod_Id = RCPN.Prod_Id)\n"
    "inner join Nutr N on (N.Nutr_Id = RCPN.Nutr_Id)\n"
    "left join GrpProd GP on (GP.GrpProd_Id = P.GrpProd_Id)\n"
    "left join GrpNutr GN on (GN.GrpNutr_Id = N.GrpNutr_Id)\n"
    "/*filtro_inicio*/ /*filtro_fim*/");

}  // namespace

TdtmRptCliProd::TdtmRptCliProd(fb::Connection& con) : sdCli(con), sdRCPN(con)
{
    sdCli.setCommandText(SqlCli);
    sdRCPN.setCommandText(SqlRCPN);
}

// Client 3 gives "\nwhere\n(RCPN.Cli_Id = 3)\n and " followed by the nutrient condition on
// RCPN.Nutr_Id. The identifiers go into the text, not into parameters.
QString TdtmRptCliProd::clausula(int Cli_Id, const QVector<int>& vetNutr)
{
    return QStringLiteral("\nwhere\n(RCPN.Cli_Id = %1)\n and ").arg(Cli_Id)
           + ClausulaIdentificadores(QStringLiteral("RCPN.Nutr_Id"), vetNutr);
}

void TdtmRptCliProd::abrir(int Cli_Id, const QVector<int>& vetNutr)
{
    // A client identifier of 0 counts as no client chosen.
    if (Cli_Id == 0)
        throw EUserException(MsgSemCliente);
    if (vetNutr.isEmpty())
        throw EUserException(TdtmRptProd::MsgSemNutrientes);
    sdRCPN.close();
    sdRCPN.setCommandText(SubstituirEntre(SqlRCPN, clausula(Cli_Id, vetNutr), QStringLiteral("/*filtro_inicio*/"),
                                          QStringLiteral("/*filtro_fim*/")));
    sdRCPN.open();
    sdCli.reabrir({{QStringLiteral("Cli_Id"), Cli_Id}});
    if (sdCli.isEmpty())
        throw EUserException(QStringLiteral("O cliente %1 não existe.").arg(Cli_Id));
}

DefinicaoRelatorio TdtmRptCliProd::definicao()
{
    DefinicaoRelatorio def = TdtmRptProd::paisagem(sdCli.connection(), TdtmRptProd::Titulo, Rodape);
    ListaDetalhe& cli = def.principal;
    cli.dados = &sdCli;
    cli.detalhe = [this](ConstrutorBanda& c) {
        const FonteRelatorio f10{10, false};
        const QString rotulo = QStringLiteral("Cliente");
        c.texto(0, 0, 20, rotulo, f10);
        // The name starts 2 mm past the measured width of the label and wraps; the band ends at
        // least 3 mm below the name's bottom edge.
        const double x = MedidorTexto::largura(rotulo, f10) + 2;
        c.alturaMinima(
            c.dado(x, 0, c.largura() - x, sdCli.fieldByName(QStringLiteral("CLI_NOME")).asString(), f10, Qt::AlignLeft,
                   {}, true)
            + 3);
    };
    cli.depois.push_back(ParteTabela{[this] {
        // Built only when this part is printed, from sdRCPN as abrir left it. The two flags keep
        // their false defaults, so there is no Fornecedor column and groups show by name and
        // abbreviation.
        TabelaCruzada t =
            TabelaTeores::montar(sdRCPN, {"RELCLIPRODNUTR_QT", "RELCLIPROD_CUSTO", "RELCLIPROD_MOEDA"});
        t.entidade = QStringLiteral("Cliente: ") + sdCli.fieldByName(QStringLiteral("CLI_NOME")).asString();
        return t;
    }});
    return def;
}

DocumentoRelatorio TdtmRptCliProd::gerar(int Cli_Id, const QVector<int>& vetNutr)
{
    abrir(Cli_Id, vetNutr);
    return GeradorRelatorio::gerar(definicao());
}
