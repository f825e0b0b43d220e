/*
 * Stores an optimisation result in one transaction. It first locks the formulation row, then
 * updates each raw-material and nutrient row, then the formulation's status, cost, quantity and
 * timestamp, and finally recomputes its prices. Every update must touch exactly one row, or an
 * EUserException stops the attempt before commit. Gravar and GravarStatus each run a whole attempt
 * through repetirUmaVezSeConflito, which may repeat it once in a new transaction. GravarStatus
 * changes only the status and timestamp.
 */
#include "formulation/GravacaoSolucao.h"

#include "formulation/PrecosFormulacao.h"
#include "formulation/ResultadoFormulacao.h"
#include "formulation/TravaFormulacao.h"

#include "data/EUserException.h"
#include "data/firebird/FbConnection.h"
#include "data/firebird/FbQuery.h"
#include "data/firebird/FbTransaction.h"
#include "data/firebird/RepeticaoConflito.h"

#include <QDateTime>
#include <QVariant>

namespace {

QVariant V(const fb::Decimal& d)
{
    // Wraps the decimal in a QVariant for binding.
    return QVariant::fromValue(d);
}

// A row of the solution that is gone means another user changed the
// formulation while it was optimised: storing the rest would mix two states.
void executarLinha(fb::Query& q)
{
    q.execute();
    // Zero rows means the row was deleted meanwhile. Any count other than one stops the whole
    // save.
    if (q.rowsAffected() != 1)
        throw EUserException(
            QStringLiteral("A formulação foi alterada por outro usuário durante o cálculo, e a solução não foi "
                           "gravada. Calcule de novo."));
}

void travarForm(fb::Transaction& tr, int formId)
{
    // travarFormulacao returning false means the formulation no longer exists.
    if (!travarFormulacao(tr, formId))
        throw EUserException(
            QStringLiteral("A formulação foi excluída por outro usuário, e a solução não foi gravada."));
}

void GravarForm(fb::Transaction& tr, int formId, TOtimizStatus status, const ResultadoFormulacao* r)
{
    // Without a result only the status and timestamp are written, so the stored cost and quantity
    // are kept.
    const QString sql =
        r ? QStringLiteral("update Form set Form_OtimizStatus = :Status, Form_Custo = :Custo, Form_Qt = :Qt, "
                           "Form_DHUA = :DHUA where Form_Id = :Form_Id")
          : QStringLiteral("update Form set Form_OtimizStatus = :Status, Form_DHUA = :DHUA where Form_Id = :Form_Id");
    fb::Query q(tr, sql);
    q.bind(QStringLiteral("Status"), static_cast<int>(status));
    if (r) {
        q.bind(QStringLiteral("Custo"), V(r->Custo));
        q.bind(QStringLiteral("Qt"), V(r->Qt));
    }
    // The current local time is stored as the modification stamp.
    q.bind(QStringLiteral("DHUA"), QDateTime::currentDateTime());
    q.bind(QStringLiteral("Form_Id"), formId);
    executarLinha(q);
    // The prices follow the stored costs, margin and rates, weighted by the proportions just stored.
    PrecosFormulacao::Regravar(tr, formId);
}

}  // namespace

void GravacaoSolucao::Gravar(fb::Connection& con, int formId, const ResultadoFormulacao& r, TOtimizStatus status)
{
    fb::repetirUmaVezSeConflito([&] { gravarUmaVez(con, formId, r, status); });
}

void GravacaoSolucao::gravarUmaVez(fb::Connection& con, int formId, const ResultadoFormulacao& r,
                                   TOtimizStatus status)
{
    // The scope commits only when commit() is reached. An exception from any step below leaves it
    // uncommitted.
    fb::TransactionScope escopo(con);
    fb::Transaction& tr = escopo.transaction();
    // Locks first, so a concurrent save of the same formulation waits here instead of interleaving
    // row updates.
    travarForm(tr, formId);

    // A raw material without a model variable keeps its stored shadow and marginal costs.
    fb::Query comCustos(
        tr,
        QStringLiteral(
            "update RelFormProd set RelFormProd_Qt = :Qt, RelFormProd_Prop = :Prop, RelFormProd_CustoTotal = :Total, "
            "RelFormProd_CustoSombra = :Sombra, RelFormProd_CustoMarg = :Marg "
            "where Form_Id = :Form_Id and Prod_Id = :Prod_Id"));
    fb::Query semCustos(
        tr,
        QStringLiteral(
            "update RelFormProd set RelFormProd_Qt = :Qt, RelFormProd_Prop = :Prop, RelFormProd_CustoTotal = :Total "
            "where Form_Id = :Form_Id and Prod_Id = :Prod_Id"));
    for (const ResultadoProduto& p : r.Produtos) {
        // Both costs must be present to overwrite them. If either is missing, the statement
        // without them is used. Each statement is prepared once and rebound for every row.
        fb::Query& q = p.CustoSombra && p.CustoMarg ? comCustos : semCustos;
        q.bind(QStringLiteral("Qt"), V(p.Qt));
        q.bind(QStringLiteral("Prop"), V(p.Prop));
        q.bind(QStringLiteral("Total"), V(p.CustoTotal));
        // Comparing addresses tells which of the two prepared statements was chosen.
        if (&q == &comCustos) {
            q.bind(QStringLiteral("Sombra"), V(*p.CustoSombra));
            q.bind(QStringLiteral("Marg"), V(*p.CustoMarg));
        }
        q.bind(QStringLiteral("Form_Id"), formId);
        q.bind(QStringLiteral("Prod_Id"), p.ProdId);
        executarLinha(q);
    }

    fb::Query nutr(tr, QStringLiteral("update RelFormNutr set RelFormNutr_Qt = :Qt, RelFormNutr_Prop = :Prop "
                                      "where Form_Id = :Form_Id and Nutr_Id = :Nutr_Id"));
    for (const ResultadoNutriente& n : r.Nutrientes) {
        nutr.bind(QStringLiteral("Qt"), V(n.Qt));
        nutr.bind(QStringLiteral("Prop"), V(n.Prop));
        nutr.bind(QStringLiteral("Form_Id"), formId);
        nutr.bind(QStringLiteral("Nutr_Id"), n.NutrId);
        executarLinha(nutr);
    }

    // The formulation is written last, after the rows, so the price recomputation inside it sees
    // the proportions just stored.
    GravarForm(tr, formId, status, &r);
    escopo.commit();
}

void GravacaoSolucao::GravarStatus(fb::Connection& con, int formId, TOtimizStatus status)
{
    // Locks and writes only the formulation's status and timestamp, each time in a fresh
    // transaction.
    fb::repetirUmaVezSeConflito([&] {
        fb::TransactionScope escopo(con);
        travarForm(escopo.transaction(), formId);
        GravarForm(escopo.transaction(), formId, status, nullptr);
        escopo.commit();
    });
}
