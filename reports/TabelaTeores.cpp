/*
 * Builds a nutrient-level cross-table from one dataset row stream. The row dimensions are group,
 * raw material, an optional supplier and cost in reais; the columns are nutrient group and
 * nutrient. Each cell is the field named by c.qt, with two decimals. With porOrdem, the column
 * keys carry a zero-padded order prefix, so keys compared as text follow the order field, and the
 * prefix is stripped again for display.
 */
#include "reports/TabelaTeores.h"

#include "data/EUserException.h"
#include "data/Formatacao.h"
#include "data/TConfig.h"
#include "data/dataset/DataSet.h"
#include "data/dataset/Field.h"
#include "reports/MontadorTabelaCruzada.h"

namespace {

const QColor CinzaClaro(242, 242, 242);

DimensaoCruzada dimensao(const ds::DataSet& d, const char* campo, const QString& titulo, double largura = 0)
{
    // The lambda holds a reference to the dataset and reads the field on its current row, so the
    // dataset must outlive the building of the table.
    return {titulo, largura, [&d, campo] { return d.fieldByName(QLatin1String(campo)).value(); }, {}};
}

}  // namespace

QVariant TabelaTeores::CustoReal(const QVariant& custo, const QVariant& moeda)
{
    // A null cost stays null. Currency 0 or null keeps the value, 1 multiplies it by the
    // configured dollar rate, and any other code throws.
    if (custo.isNull())
        return {};
    const int codigo = moeda.isNull() ? 0 : moeda.toInt();
    if (codigo == 0)
        return custo.toDouble();
    if (codigo == 1)
        return custo.toDouble() * TConfig::CotDolar();
    throw EUserException(QStringLiteral("Moeda inválida: %1.").arg(moeda.toString()));
}

QString TabelaTeores::OrdemNome(const QVariant& ordem, const QString& nome)
{
    // The order is padded to ten digits so text order matches numeric order: order 7 with a given
    // name becomes "0000000007|" followed by the name. A null order counts as 0.
    return QStringLiteral("%1|%2").arg(ordem.isNull() ? 0 : ordem.toInt(), 10, 10, QLatin1Char('0')).arg(nome);
}

QString TabelaTeores::SemOrdem(const QString& ordemNome)
{
    // Returns the name part after the first '|'.
    return ordemNome.section(QLatin1Char('|'), 1);
}

TabelaCruzada TabelaTeores::montar(const ds::DataSet& d, const Colunas& c)
{
    const auto texto = [&d](const char* campo) { return d.fieldByName(QLatin1String(campo)).asString(); };
    const auto valor = [&d](const char* campo) { return d.fieldByName(QLatin1String(campo)).value(); };

    std::vector<DimensaoCruzada> linhas{dimensao(d, "GRPPROD_NOME", QStringLiteral("Grupo"), 32),
                                        dimensao(d, "PROD_NOME", QStringLiteral("Matéria-Prima"), 52)};
    if (c.fornecedor)
        linhas.push_back(dimensao(d, "FORN_RS", QStringLiteral("Fornecedor"), 46));
    // The cost dimension's key is the converted value, and its label is that value as currency, or
    // empty when it is null.
    linhas.push_back({QStringLiteral("Custo (R$)"), 26, [=] { return CustoReal(valor(c.custo), valor(c.moeda)); },
                      [](const QVariant& v) { return v.isNull() ? QString() : FormatarMoeda(0, v.toDouble()); }});

    std::vector<DimensaoCruzada> colunas;
    if (c.porOrdem) {
        colunas.push_back({QStringLiteral("Grupo"), 0,
                           [=] { return OrdemNome(valor("GRPNUTR_ORDEM"), texto("GRPNUTR_NOME")); },
                           [](const QVariant& v) { return SemOrdem(v.toString()); }});
        colunas.push_back({QStringLiteral("Nutriente"), 0,
                           [=] {
                               return OrdemNome(valor("NUTR_ORDEM"), texto("NUTR_ABREV")) + QStringLiteral(" (")
                                      + TextoDoIndice(valor("NUTR_UNID"), NomeProp) + QLatin1Char(')');
                           },
                           [](const QVariant& v) { return SemOrdem(v.toString()); }});
    } else {
        colunas.push_back(dimensao(d, "GRPNUTR_NOME", QStringLiteral("Grupo")));
        colunas.push_back(dimensao(d, "NUTR_ABREV", QStringLiteral("Nutriente")));
    }

    // Each cell is the quantity field read as a float and formatted with thousands separators and
    // two decimals.
    TabelaCruzada t = MontadorTabelaCruzada::montar(
        d, linhas, colunas, [&d, c] { return d.fieldByName(QLatin1String(c.qt)).asFloat(); },
        [](double v) { return FormatarFloat(QStringLiteral("#,###,##0.00"), v); });
    // Alternate rows are shaded light grey.
    t.fundoAlternado = CinzaClaro;
    return t;
}
