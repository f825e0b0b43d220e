/*
 * Fills the lists behind the client solutions workbook and writes it as xlsx. ExportExcel and
 * ExportExcel_Dulmar both go through exportar, which first calls abrir to check the choice and
 * open sdCli, sdForm, sdDimProd and, for the Dulmar layout only, sdDimNutr, then hands this object
 * to PlanilhaCliForm inside GravarLivroXlsx. The three filtered lists get their SQL text anew on
 * each abrir, with the formulation clause put between the filter markers; sdCli, sdRFP and sdRFN
 * keep the fixed text the constructor gives them.
 */
#include "reports/TdtmRptCliForm.h"

#include "data/EUserException.h"
#include "data/Formatacao.h"
#include "data/TConfig.h"
#include "data/dataset/Field.h"
#include "reports/ExportacaoRelatorio.h"
#include "reports/LivroXlsx.h"
#include "reports/PlanilhaCliForm.h"

#include <QFileInfo>
#include <QSet>

#include <cmath>

namespace {

// The marker pair that abrirLista replaces with the formulation clause. In each query it follows
// "where ... Cli_Id = :Cli_Id ", so the clause must begin with " and ", which clausula provides.
const QString Filtro = QStringLiteral("/*filtro_inicio*/ /*não remover*/ /*filtro_fim*/");

const QString SqlCli = QStringLiteral("select Cli_Id, Cli_Nome, Cli_RS from Cli where Cli_Id = :Cli_Id");

const QString SqlForm =
    QStringLiteral("select Form_Id, Form_Nome, Form_Cod, Form_Tipo, Form_OtimizStatus, Form_Qt, Form_Custo,\n"
                   "  Form_Preco, Form_CotDolar, Form_Prods_Acresc, Form_Prods_Margem, Form_Prods_Moeda\n"
                   "from Form\n"
                   "where Cli_Id = :Cli_Id ")
    + Filtro + QStringLiteral("\norder by Form_Nome");

// Only the client's own raw materials get a column; the most used first.
const QString SqlDimProd =
    QStringLiteral("select CP.Prod_Id, P.Prod_Nome, CP.RelCliProd_Custo, CP.RelCliProd_Moeda,\n"
                   "  count(*) as ct, sum(RFP.RelFormProd_Prop) as soma\n"
                   "from RelCliProd CP\n"
                   "inner join Prod P on (P.Prod_Id = CP.Prod_Id)\n"
                   "inner join RelFormProd RFP on (RFP.Prod_Id = CP.Prod_Id and RFP.RelFormProd_Prop > 0)\n"
                   "inner join Form F on (F.Form_Id = RFP.Form_Id and F.Cli_Id = CP.Cli_Id)\n"
                   "where CP.Cli_Id = :Cli_Id ")
    + Filtro
    + QStringLiteral("\ngroup by CP.Prod_Id, P.Prod_Nome, CP.RelCliProd_Custo, CP.RelCliProd_Moeda\n"
                     "order by 5 desc, 6 desc, 2");

// A nutrient gets a column only when its proportions add up above zero across the client's chosen
// formulations. The filter uses F.Form_Id because both RelFormNutr and Form carry a Form_Id. Rows
// follow Nutr_Ordem, then name.
const QString SqlDimNutr = QStringLiteral("select N.Nutr_Id, N.Nutr_Nome, N.Nutr_Ordem, N.Nutr_Unid, count(*) as ct\n"
                                          "from RelFormNutr RFN\n"
                                          "inner join Nutr N on (N.Nutr_Id = RFN.Nutr_Id)\n"
                                          "inner join Form F on (F.Form_Id = RFN.Form_Id)\n"
                                          "where F.Cli_Id = :Cli_Id ")
                           + Filtro
                           + QStringLiteral("\ngroup by N.Nutr_Id, N.Nutr_Nome, N.Nutr_Ordem, N.Nutr_Unid\n"
                                            "having sum(RFN.RelFormNutr_Prop) > 0\n"
                                            "order by 3, 2");

const QString SqlRFP = QStringLiteral("select Form_Id, Prod_Id, RelFormProd_Qt, RelFormProd_Prop\n"
                                      "from RelFormProd\n"
                                      "where Form_Id = :Form_Id and RelFormProd_Qt > 0");

const QString SqlRFN =
    QStringLiteral("select Form_Id, Nutr_Id, RelFormNutr_Qt, RelFormNutr_Prop, RelFormNutr_Min, RelFormNutr_Restr\n"
                   "from RelFormNutr\n"
                   "where Form_Id = :Form_Id and RelFormNutr_Qt > 0");

}  // namespace

// sdForm, sdDimProd and sdDimNutr get no text here: abrirLista sets it on each abrir, since their
// filter depends on the chosen formulations.
TdtmRptCliForm::TdtmRptCliForm(fb::Connection& con)
    : sdCli(con), sdForm(con), sdDimProd(con), sdDimNutr(con), sdRFP(con), sdRFN(con)
{
    sdCli.setCommandText(SqlCli);
    sdRFP.setCommandText(SqlRFP);
    sdRFN.setCommandText(SqlRFN);
}

// Empty identifiers give an empty string, leaving the query unfiltered; abrir never reaches that
// case, as it rejects an empty choice first.
QString TdtmRptCliForm::clausula(const QString& prefixo, const QVector<int>& vetForm)
{
    if (vetForm.isEmpty())
        return QString();
    return QStringLiteral(" and ") + ClausulaIdentificadores(prefixo, vetForm);
}

// Works from the unchanged constant each time, so an earlier call's clause never stays in the
// text; the list is closed before its text changes and reopened bound to the client.
void TdtmRptCliForm::abrirLista(TNSimpleDataSet& lista, const QString& sql, const QString& filtro, int cliId)
{
    lista.close();
    lista.setCommandText(
        SubstituirEntre(sql, filtro, QStringLiteral("/*filtro_inicio*/"), QStringLiteral("/*filtro_fim*/")));
    lista.reabrir({{QStringLiteral("Cli_Id"), cliId}});
}

void TdtmRptCliForm::abrir(int cliId, const QVector<int>& vetForm, bool comNutrientes)
{
    if (vetForm.isEmpty())
        throw EUserException(QStringLiteral("Selecione alguma Solução para continuar."));
    sdCli.reabrir({{QStringLiteral("Cli_Id"), cliId}});
    if (sdCli.isEmpty())
        throw EUserException(QStringLiteral("Cliente %1 não encontrado.").arg(cliId));
    const QString filtroForm = clausula(QStringLiteral("Form_Id"), vetForm);
    const QString filtroF = clausula(QStringLiteral("F.Form_Id"), vetForm);
    // vetForm may repeat an identifier. With {5, 5, 7} the set holds 2, and the check below passes
    // only if both 5 and 7 come back as this client's formulations.
    abrirLista(sdForm, SqlForm, filtroForm, cliId);
    // A formulation of another client would be missing without a word.
    if (sdForm.recordCount() != QSet<int>(vetForm.begin(), vetForm.end()).size())
        throw EUserException(QStringLiteral("Alguma das soluções escolhidas não é do cliente \"%1\".")
                                 .arg(sdCli.fieldByName(QStringLiteral("CLI_NOME")).asString()));
    abrirLista(sdDimProd, SqlDimProd, filtroF, cliId);
    // Closed even when it is not reopened, so a standard export after a Dulmar one finds no
    // nutrient rows left from before.
    sdDimNutr.close();
    if (comNutrientes)
        abrirLista(sdDimNutr, SqlDimNutr, filtroF, cliId);
}

// Currency 1 is the dollar: a cost of 10 at a rate of 5.2 gives 52. Any other currency value comes
// back unchanged.
double TdtmRptCliForm::CustoReal(double custo, int moeda)
{
    return moeda == 1 ? custo * TConfig::CotDolar() : custo;
}

// Currency 1 already means dollars, and a null rate leaves the figure as it is. Otherwise a zero,
// negative, NaN or infinite rate is a user error naming the formulation; the negated comparison
// also catches NaN. An increment of 100 at a rate of 5 gives 20.
double TdtmRptCliForm::AcrescimoDolar(double acresc, int moeda, const QVariant& cotDolar, const QString& formNome)
{
    if (moeda == 1)
        return acresc;
    if (cotDolar.isNull())
        return acresc;
    const double cot = VarToFloat0(cotDolar);
    if (!(cot > 0) || !std::isfinite(cot))
        throw EUserException(
            QStringLiteral("A solução \"%1\" tem uma cotação do dólar inválida (%2).").arg(formNome).arg(cot));
    return acresc / cot;
}

QString TdtmRptCliForm::nomeProposto(const QString& cliNome)
{
    return QStringLiteral("Soluções do cliente - %1.xlsx").arg(ExportacaoRelatorio::nomeProposto(cliNome));
}

QString TdtmRptCliForm::arquivoXlsx(const QString& arquivo)
{
    // The suffix check ignores case, so "Lista.XLS" becomes "Lista.xlsx" by dropping the last
    // three characters. Any other name, with or without a suffix, is kept.
    if (QFileInfo(arquivo).suffix().compare(QLatin1String("xls"), Qt::CaseInsensitive) == 0)
        return arquivo.left(arquivo.size() - 3) + QStringLiteral("xlsx");
    return arquivo;
}

void TdtmRptCliForm::exportar(Layout layout, int cliId, const QVector<int>& vetForm, const QString& arquivo)
{
    // Only the Dulmar layout asks abrir for the nutrient list. abrir runs before GravarLivroXlsx,
    // so a rejected choice throws before the workbook is started.
    const bool dulmar = layout == Layout::Dulmar;
    abrir(cliId, vetForm, dulmar);
    GravarLivroXlsx(arquivoXlsx(arquivo), QStringLiteral("Principal"), [&](lxw_workbook* livro, lxw_worksheet* folha) {
        PlanilhaCliForm planilha(*this, livro, folha);
        if (dulmar)
            planilha.dulmar();
        else
            planilha.padrao();
    });
}

void TdtmRptCliForm::ExportExcel(int cliId, const QVector<int>& vetForm, const QString& arquivo)
{
    exportar(Layout::Padrao, cliId, vetForm, arquivo);
}

void TdtmRptCliForm::ExportExcel_Dulmar(int cliId, const QVector<int>& vetForm, const QString& arquivo)
{
    exportar(Layout::Dulmar, cliId, vetForm, arquivo);
}
