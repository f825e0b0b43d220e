/*
 * Builds the report of nutrient contents for chosen raw materials and nutrients, and shares its
 * contents query and landscape frame with TdtmRptForn. abrir checks both lists, hands their filter
 * to SubstituirEntre between the markers of sqlTeores(false), and opens sdRPN. definicao then adds
 * a single contents table, built by TabelaTeores from sdRPN, after the main list. gerar runs the
 * two in order.
 */
#include "reports/TdtmRptProd.h"

#include "data/EUserException.h"
#include "data/Formatacao.h"
#include "reports/GeradorRelatorio.h"
#include "reports/MolduraRelatorio.h"
#include "reports/TabelaTeores.h"

TdtmRptProd::TdtmRptProd(fb::Connection& con) : sdRPN(con)
{
    sdRPN.setCommandText(sqlTeores(false));
}

// With doFornecedor, the query selects P.Forn_Id and already ends in "where P.Forn_Id = :Forn_Id",
// so a filter at the markers must start with and. Without it, the query selects F.Forn_RS through
// a left join and has no where, so the filter must start with where. The left joins keep materials
// with no group or supplier.
QString TdtmRptProd::sqlTeores(bool doFornecedor)
{
    return QStringLiteral(
               "/* não remover os comentários */\n"
               "select RPN.Prod_Id, RPN.Nutr_Id, RPN.RelProdNutr_Qt, P.Prod_Nome, P.Prod_Custo, P.Prod_Moeda,\n"
               "  N.Nutr_Ordem, N.Nutr_Nome, N.Nutr_Abrev, N.Nutr_Unid, GP.GrpProd_Nome, GN.GrpNutr_Ordem,\n"
               "  GN.GrpNutr_Nome, %1\n"
               "from RelProdNutr RPN\n"
               "inner join Prod P on (P.Prod_Id = RPN.Prod_Id)\n"
               "inner join Nutr N on (N.Nutr_Id = RPN.Nutr_Id)\n"
               "left join GrpProd GP on (GP.GrpProd_Id = P.GrpProd_Id)\n"
               "left join GrpNutr GN on (GN.GrpNutr_Id = N.GrpNutr_Id)\n"
               "%2/*filtro_inicio*/ /*filtro_fim*/")
        .arg(doFornecedor ? QStringLiteral("P.Forn_Id") : QStringLiteral("F.Forn_RS"),
             doFornecedor ? QStringLiteral("where P.Forn_Id = :Forn_Id\n")
                          : QStringLiteral("left join Forn F on (F.Forn_Id = P.Forn_Id)\n"));
}

// Both lists go into one where joined by and; abrir rejects either being empty before this is
// built.
QString TdtmRptProd::clausula(const QVector<int>& vetProd, const QVector<int>& vetNutr)
{
    return QStringLiteral("\nwhere\n") + ClausulaIdentificadores(QStringLiteral("RPN.Prod_Id"), vetProd)
           + QStringLiteral("\n and ") + ClausulaIdentificadores(QStringLiteral("RPN.Nutr_Id"), vetNutr);
}

DefinicaoRelatorio TdtmRptProd::paisagem(fb::Connection& con, const QString& titulo, const QString& rodape)
{
    DefinicaoRelatorio def;
    MolduraRelatorio::aplicar(def, EmpresaRelatorio::ler(con), titulo, 20, rodape, FormatoPagina::A4Paisagem());
    return def;
}

void TdtmRptProd::abrir(const QVector<int>& vetProd, const QVector<int>& vetNutr)
{
    // Raw materials are checked first, so with both lists empty the user sees MsgSemMaterias.
    if (vetProd.isEmpty())
        throw EUserException(MsgSemMaterias);
    if (vetNutr.isEmpty())
        throw EUserException(MsgSemNutrientes);
    sdRPN.close();
    sdRPN.setCommandText(SubstituirEntre(sqlTeores(false), clausula(vetProd, vetNutr),
                                         QStringLiteral("/*filtro_inicio*/"), QStringLiteral("/*filtro_fim*/")));
    sdRPN.open();
}

DefinicaoRelatorio TdtmRptProd::definicao()
{
    DefinicaoRelatorio def = paisagem(sdRPN.connection(), Titulo, Titulo);
    // The table sits after the main list rather than repeating per row, as one table for all of
    // sdRPN.
    def.principal.depois.push_back(ParteTabela{[this] {
        return TabelaTeores::montar(sdRPN, {"RELPRODNUTR_QT", "PROD_CUSTO", "PROD_MOEDA", true, true});
    }});
    return def;
}

DocumentoRelatorio TdtmRptProd::gerar(const QVector<int>& vetProd, const QVector<int>& vetNutr)
{
    abrir(vetProd, vetNutr);
    return GeradorRelatorio::gerar(definicao());
}
