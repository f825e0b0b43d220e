/*
 * Recomputes and stores a formulation's sale prices. Regravar reads the formulation's margin,
 * increment and rates, prices each RelFormProd row by PrecoMateriaPrima and rounds it to the
 * 4-decimal money scale. It adds each rounded price into a PrecoTotalFormulacao weighted by its
 * proportion. Rows are gathered first and updated after the select is closed, and only where the
 * rounded price differs from the stored one. The total is written the same way, so an unchanged
 * formulation runs no update.
 */
#include "formulation/PrecosFormulacao.h"

#include "formulation/PrecoMateriaPrima.h"

#include "data/EUserException.h"
#include "data/Formatacao.h"
#include "data/TConfig.h"
#include "data/firebird/Decimal.h"
#include "data/firebird/FbQuery.h"

#include <optional>
#include <vector>

namespace {

// The scale of the money columns.
constexpr int kEscala = 4;

struct Linha {
    int ProdId = 0;
    QVariant Preco;  // the rule's, rounded to the column
    bool Mudou = false;
};

// Rounds to the money scale. An empty value stays empty, so a missing cost is never stored as 0.
std::optional<fb::Decimal> Dinheiro(const QVariant& v)
{
    if (v.isNull())
        return std::nullopt;
    return fb::Decimal::fromDouble(v.toDouble(), kEscala);
}

// Both empty counts as equal; one empty and one not always differs. Otherwise the stored value is
// rounded to the same scale before comparing.
bool Iguais(const QVariant& guardado, const std::optional<fb::Decimal>& novo)
{
    if (guardado.isNull() || !novo)
        return guardado.isNull() && !novo;
    return fb::Decimal::fromDouble(guardado.toDouble(), kEscala) == *novo;
}

}  // namespace

// The price is rounded to the column first, so the total matches a sum of stored prices. prop is a
// percent: a price of 500 at 40 adds 200. An empty price with zero proportion leaves the total
// known.
void PrecoTotalFormulacao::Somar(const QVariant& preco, double prop)
{
    if (!preco.isNull())
        m_total += fb::Decimal::fromDouble(preco.toDouble(), kEscala).toDouble() * prop * 0.01;
    else if (prop > 0)
        m_conhecido = false;  // part of the blend has no price
}

QVariant PrecoTotalFormulacao::Valor() const
{
    return m_conhecido ? QVariant::fromValue(fb::Decimal::fromDouble(m_total, kEscala)) : QVariant();
}

bool PrecoTotalFormulacao::Igual(const QVariant& guardado) const
{
    return Iguais(guardado, Dinheiro(Valor()));
}

void PrecoTotalFormulacao::Gravar(fb::Transaction& tr, int formId, const QVariant& guardado) const
{
    if (Igual(guardado))
        return;
    fb::Query f(tr, QStringLiteral("update Form set Form_Preco = :Preco where Form_Id = :Form_Id"));
    f.bind(QStringLiteral("Preco"), Valor());
    f.bind(QStringLiteral("Form_Id"), formId);
    f.execute();
}

void PrecosFormulacao::Regravar(fb::Transaction& tr, int formId)
{
    fb::Query form(tr, QStringLiteral("select Form_Prods_Margem, Form_Prods_Acresc, Form_Prods_Moeda, Form_CotDolar, "
                                      "Form_Preco from Form where Form_Id = :Form_Id"));
    form.bind(QStringLiteral("Form_Id"), formId);
    form.open();
    if (!form.next())
        throw EUserException(QStringLiteral("Formulação %1 não encontrada.").arg(formId));
    // The cost's dollar rate is the formulation's Form_CotDolar; the increment's is the configured
    // rate.
    const AjustePreco ajuste{VarToFloat0(form.value(0)), VarToFloat0(form.value(1)), form.value(2).toInt(),
                             VarToFloat0(form.value(3)), TConfig::CotDolar()};
    const QVariant precoGuardado = form.value(4);
    form.close();
    // Checked before any row is priced, so a bad margin raises before any update runs.
    PrecoMateriaPrima::ConferirMargem(ajuste.Margem);

    std::vector<Linha> linhas;
    PrecoTotalFormulacao total;
    fb::Query prods(tr, QStringLiteral("select Prod_Id, RelFormProd_Custo, RelFormProd_Moeda, RelFormProd_Prop, "
                                       "RelFormProd_Preco from RelFormProd where Form_Id = :Form_Id"));
    prods.bind(QStringLiteral("Form_Id"), formId);
    prods.open();
    while (prods.next()) {
        const std::optional<fb::Decimal> preco =
            Dinheiro(PrecoMateriaPrima::Preco(prods.value(1), prods.value(2), ajuste));
        const QVariant valor = preco ? QVariant::fromValue(*preco) : QVariant();
        total.Somar(valor, VarToFloat0(prods.value(3)));
        // Mudou compares the new rounded price with RelFormProd_Preco as stored now.
        linhas.push_back({prods.value(0).toInt(), valor, !Iguais(prods.value(4), preco)});
    }
    prods.close();

    fb::Query gravar(tr, QStringLiteral("update RelFormProd set RelFormProd_Preco = :Preco "
                                        "where Form_Id = :Form_Id and Prod_Id = :Prod_Id"));
    for (const Linha& l : linhas) {
        if (!l.Mudou)
            continue;
        gravar.bind(QStringLiteral("Preco"), l.Preco);
        gravar.bind(QStringLiteral("Form_Id"), formId);
        gravar.bind(QStringLiteral("Prod_Id"), l.ProdId);
        gravar.execute();
    }

    total.Gravar(tr, formId, precoGuardado);
}
