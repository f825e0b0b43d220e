/*
 * Checks stored sale prices against a rewrite of the pricing rule that shares no code with the
 * program. Each public check reads its owner's settings row through numeros, walks the
 * raw-material rows in Prod_Id order, computes the expected price with pelaRegra and lets comparar
 * add one line per disagreement, so an empty result means every price matched. numeros turns each
 * "a|b|c" row from linhasSql into doubles, with NaN for an empty field, so a null column stays
 * apart from a zero.
 */
#include "tests/support/RegraPrecoTeste.h"

#include "tests/support/FixtureSql.h"

#include <QStringList>

#include <cmath>

namespace {

double arred4(double v)
{
    // Rounds to four decimals with halves going away from zero: 1.23456 becomes 12345.6, then
    // 12346, then 1.2346.
    return std::round(v * 10000.0) / 10000.0;
}

// Example: a cost of 10 in dollars at rate 5 gives 50, plus an increment of 2 in reais gives 52; a
// margin of 20 divides by 0.8, giving 65.
double pelaRegra(double custo, bool custoDolar, double cotCusto, double acresc, bool acrescDolar, double cotAcresc,
                 double margem)
{
    return arred4(((custoDolar ? custo * cotCusto : custo) + (acrescDolar ? acresc * cotAcresc : acresc))
                  / (1 - margem / 100.0));
}

// Rows of "a|b|c": the fields as numbers (empty as NaN).
QList<QList<double>> numeros(fb::Connection& con, const QString& sql)
{
    QList<QList<double>> r;
    for (const QString& linha : linhasSql(con, sql)) {
        QList<double> l;
        for (const QString& c : linha.split(QLatin1Char('|')))
            l << (c.isEmpty() ? std::nan("") : c.toDouble());
        r << l;
    }
    return r;
}

QString comparar(const QString& onde, double guardado, double esperado)
{
    // The isnan test is needed because any comparison with NaN is false, so a missing price would
    // otherwise pass; 5e-5 is half a unit in the fourth decimal.
    if (std::isnan(guardado) || std::abs(guardado - esperado) > 5e-5)
        return QStringLiteral("%1: guardado %2, a regra dá %3\n")
            .arg(onde, std::isnan(guardado) ? QStringLiteral("vazio") : QString::number(guardado, 'f', 4),
                 QString::number(esperado, 'f', 4));
    return {};
}

}  // namespace

QString divergenciasPrecosFormulacao(fb::Connection& con, int formId, double cotConfig)
{
    // Columns in m are rate, increment, increment currency, margin and Form_Preco; coalesce turns
    // null settings into 0, but the rate and Form_Preco can still come back as NaN.
    const auto f = numeros(con, QStringLiteral("select Form_CotDolar, coalesce(Form_Prods_Acresc, 0), "
                                               "coalesce(Form_Prods_Moeda, 0), coalesce(Form_Prods_Margem, 0), "
                                               "Form_Preco from Form where Form_Id = %1")
                                    .arg(formId));
    if (f.isEmpty())
        return QStringLiteral("formulação %1 não existe\n").arg(formId);
    const auto& m = f.first();
    QString r;
    double total = 0;
    for (const auto& p : numeros(con, QStringLiteral("select Prod_Id, RelFormProd_Custo, RelFormProd_Moeda, "
                                                     "RelFormProd_Preco, coalesce(RelFormProd_Prop, 0) "
                                                     "from RelFormProd where Form_Id = %1 order by Prod_Id")
                                          .arg(formId))) {
        // The cost converts at the formulation's own rate m[0], while the increment converts at
        // cotConfig.
        const double esperado = pelaRegra(p[1], p[2] == 1, m[0], m[1], m[2] == 1, cotConfig, m[3]);
        r += comparar(QStringLiteral("formulação %1, matéria-prima %2").arg(formId).arg(int(p[0])), p[3], esperado);
        // RelFormProd_Prop is a percentage: prices 10 and 20 at 50% each give a total of 15.
        total += esperado * p[4] / 100.0;
    }
    // This looser 1e-3 bound decides the report; comparar's own 5e-5 test then always agrees, so
    // the line is always written.
    if (std::isnan(m[4]) || std::abs(m[4] - total) > 1e-3)
        r += comparar(QStringLiteral("formulação %1, Form_Preco").arg(formId), m[4], total);
    return r;
}

QString divergenciasPrecosCliente(fb::Connection& con, int cliId, double cotConfig)
{
    const auto c = numeros(con, QStringLiteral("select coalesce(Cli_Prods_Acresc, 0), coalesce(Cli_Prods_Moeda, 0), "
                                               "coalesce(Cli_Prods_Margem, 0) from Cli where Cli_Id = %1")
                                    .arg(cliId));
    if (c.isEmpty())
        return QStringLiteral("cliente %1 não existe\n").arg(cliId);
    const auto& m = c.first();
    QString r;
    for (const auto& p : numeros(con, QStringLiteral("select Prod_Id, RelCliProd_Custo, RelCliProd_Moeda, "
                                                     "RelCliProd_Preco from RelCliProd where Cli_Id = %1 "
                                                     "order by Prod_Id")
                                          .arg(cliId))) {
        // A raw material with no cost is skipped, and only a stored price on it counts as a
        // divergence.
        if (std::isnan(p[1])) {
            if (!std::isnan(p[3]))
                r += QStringLiteral("cliente %1, matéria-prima %2: sem custo e com preço\n").arg(cliId).arg(int(p[0]));
            continue;
        }
        // Both the cost and the increment convert at cotConfig here.
        r += comparar(QStringLiteral("cliente %1, matéria-prima %2").arg(cliId).arg(int(p[0])), p[3],
                      pelaRegra(p[1], p[2] == 1, cotConfig, m[0], m[1] == 1, cotConfig, m[2]));
    }
    return r;
}
