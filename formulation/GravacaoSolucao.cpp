#include "formulation/GravacaoSolucao.h"

#include "formulation/ResultadoFormulacao.h"

#include "data/firebird/FbConnection.h"
#include "data/firebird/FbQuery.h"
#include "data/firebird/FbTransaction.h"

#include <QDateTime>
#include <QVariant>

namespace {

QVariant V(const fb::Decimal& d)
{
    return QVariant::fromValue(d);
}

void GravarForm(fb::Transaction& tr, int formId, TOtimizStatus status, const fb::Decimal& preco,
                const ResultadoFormulacao* r)
{
    const QString sql =
        r ? QStringLiteral("update Form set Form_OtimizStatus = :Status, Form_Custo = :Custo, Form_Qt = :Qt, "
                           "Form_Preco = :Preco, Form_DHUA = :DHUA where Form_Id = :Form_Id")
          : QStringLiteral("update Form set Form_OtimizStatus = :Status, Form_Preco = :Preco, Form_DHUA = :DHUA "
                           "where Form_Id = :Form_Id");
    fb::Query q(tr, sql);
    q.bind(QStringLiteral("Status"), static_cast<int>(status));
    if (r) {
        q.bind(QStringLiteral("Custo"), V(r->Custo));
        q.bind(QStringLiteral("Qt"), V(r->Qt));
    }
    q.bind(QStringLiteral("Preco"), V(preco));
    q.bind(QStringLiteral("DHUA"), QDateTime::currentDateTime());
    q.bind(QStringLiteral("Form_Id"), formId);
    q.execute();
}

}  // namespace

void GravacaoSolucao::Gravar(fb::Connection& con, int formId, const ResultadoFormulacao& r, TOtimizStatus status,
                             const fb::Decimal& preco)
{
    fb::TransactionScope escopo(con);
    fb::Transaction& tr = escopo.transaction();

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
        fb::Query& q = p.CustoSombra && p.CustoMarg ? comCustos : semCustos;
        q.bind(QStringLiteral("Qt"), V(p.Qt));
        q.bind(QStringLiteral("Prop"), V(p.Prop));
        q.bind(QStringLiteral("Total"), V(p.CustoTotal));
        if (&q == &comCustos) {
            q.bind(QStringLiteral("Sombra"), V(*p.CustoSombra));
            q.bind(QStringLiteral("Marg"), V(*p.CustoMarg));
        }
        q.bind(QStringLiteral("Form_Id"), formId);
        q.bind(QStringLiteral("Prod_Id"), p.ProdId);
        q.execute();
    }

    fb::Query nutr(tr, QStringLiteral("update RelFormNutr set RelFormNutr_Qt = :Qt, RelFormNutr_Prop = :Prop "
                                      "where Form_Id = :Form_Id and Nutr_Id = :Nutr_Id"));
    for (const ResultadoNutriente& n : r.Nutrientes) {
        nutr.bind(QStringLiteral("Qt"), V(n.Qt));
        nutr.bind(QStringLiteral("Prop"), V(n.Prop));
        nutr.bind(QStringLiteral("Form_Id"), formId);
        nutr.bind(QStringLiteral("Nutr_Id"), n.NutrId);
        nutr.execute();
    }

    GravarForm(tr, formId, status, preco, &r);
    escopo.commit();
}

void GravacaoSolucao::GravarStatus(fb::Connection& con, int formId, TOtimizStatus status, const fb::Decimal& preco)
{
    fb::TransactionScope escopo(con);
    GravarForm(escopo.transaction(), formId, status, preco, nullptr);
    escopo.commit();
}
