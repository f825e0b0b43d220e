/*
 * Loads one formulation's header, raw materials, nutrients, contents and, when the header asks for
 * it, group incompatibilities into a DadosFormulacao inside the caller's transaction. Pendencias
 * collects every missing or invalid money figure and every negative content while the rows are
 * read. Its conferir raises them together only after all three lists are read, so one message
 * covers every problem. Column values are read by their position in each select list, so a change
 * to a select must be matched in the value indexes.
 */
#include "formulation/LeituraFormulacao.h"

#include "data/EUserException.h"
#include "data/Formatacao.h"
#include "data/firebird/FbQuery.h"

#include <QStringList>
#include <QVariant>

namespace {

// Data a money figure would be computed from but that is missing or wrong.
// An empty cost is not a free raw material: the run stops and says which.
class Pendencias {
public:
    // A null cost and a cost below zero land in separate lists; a cost of exactly 0 passes.
    void custo(const QVariant& custo, const QString& prod)
    {
        if (custo.isNull())
            m_semCusto << prod;
        else if (VarToFloat0(custo) < 0)
            m_custoNegativo << prod;
    }
    // Only non-null values whose integer is 0 or 1 pass; a null or, for example, 2 names the raw
    // material.
    void moeda(const QVariant& moeda, const QString& prod)
    {
        if (moeda.isNull() || (moeda.toInt() != 0 && moeda.toInt() != 1))
            m_moeda << prod;
    }
    void teor(double qt, const QString& prod, const QString& nutr)
    {
        if (qt < 0)
            m_teorNegativo << QStringLiteral("%1 (%2)").arg(prod, nutr);
    }

    // Builds one line per non-empty list and throws only if at least one exists; with A and B
    // lacking a cost and nothing else wrong, the message has the single item "matérias-primas sem
    // custo: A, B (...)".
    void conferir(const QString& formNome) const
    {
        QStringList itens;
        const auto item = [&itens](const QStringList& nomes, const QString& texto) {
            if (!nomes.isEmpty())
                itens << texto.arg(nomes.join(QStringLiteral(", ")));
        };
        item(m_semCusto, QStringLiteral("matérias-primas sem custo: %1 (informe o custo; 0 também é um preço)"));
        item(m_custoNegativo, QStringLiteral("matérias-primas com custo negativo: %1"));
        item(m_moeda, QStringLiteral("matérias-primas com moeda inválida (use Real ou Dolar): %1"));
        item(m_teorNegativo, QStringLiteral("teores negativos: %1"));
        if (itens.isEmpty())
            return;
        throw EUserException(
            QStringLiteral("A solução \"%1\" não foi calculada; corrija os dados e tente de novo:\n- %2.")
                .arg(formNome, itens.join(QStringLiteral(";\n- "))));
    }

private:
    QStringList m_semCusto;
    QStringList m_custoNegativo;
    QStringList m_moeda;
    QStringList m_teorNegativo;
};

}  // namespace

FormulacaoLida LeituraFormulacao::Ler(fb::Transaction& tr, int formId)
{
    FormulacaoLida lida;
    DadosFormulacao& d = lida.Dados;

    fb::Query form(
        tr, QStringLiteral(
                "select Form_Tipo, Form_CotDolar, Form_RestrProd, Form_RestrProdOpc, Form_RestrProdInt, Form_RestrIcp, "
                "Form_TolNutr, Form_TolNutr_MinMax, Form_Nome from Form where Form_Id = :Form_Id"));
    form.bind(QStringLiteral("Form_Id"), formId);
    form.open();
    // An unknown id stops the read before any other table is queried.
    if (!form.next())
        throw EUserException(QStringLiteral("Formulação %1 não encontrada.").arg(formId));
    d.Form.Id = formId;
    d.Form.Tipo = static_cast<TTipForm>(form.value(0).toInt());
    d.Form.CotDolar = VarToFloat0(form.value(1));
    d.Form.RestrProd = FlagLigado(form.value(2));
    d.Form.RestrProdOpc = FlagLigado(form.value(3));
    d.Form.RestrProdInt = FlagLigado(form.value(4));
    d.Form.RestrIcp = FlagLigado(form.value(5));
    d.Form.TolNutr = FlagLigado(form.value(6));
    d.Form.TolNutrMinMax = VarToFloat0(form.value(7));
    // The name serves only the message raised by conferir.
    const QString formNome = form.value(8).toString();
    form.close();
    Pendencias pendencias;

    // Same order as the raw-material list (group, then name).
    fb::Query prods(
        tr,
        QStringLiteral(
            "select RFP.Prod_Id, P.GrpProd_Id, RFP.RelFormProd_Custo, RFP.RelFormProd_Moeda, RFP.RelFormProd_Restr, "
            "RFP.RelFormProd_Min, RFP.RelFormProd_Max, RFP.RelFormProd_Opc, RFP.RelFormProd_SolInt, "
            "RFP.RelFormProd_Qt, RFP.RelFormProd_Prop, P.Prod_Nome "
            "from RelFormProd RFP inner join Prod P on (P.Prod_Id = RFP.Prod_Id) "
            "where RFP.Form_Id = :Form_Id order by P.GrpProd_Id, P.Prod_Nome"));
    prods.bind(QStringLiteral("Form_Id"), formId);
    prods.open();
    while (prods.next()) {
        MateriaPrimaForm mp;
        mp.ProdId = prods.value(0).toInt();
        // A null group leaves GrpProdId unset, and the model builder then places the raw material
        // with the others without group.
        if (!prods.value(1).isNull())
            mp.GrpProdId = prods.value(1).toInt();
        const QString nome = prods.value(11).toString();
        // The checks take the raw values, where a null cost or currency can still be told apart
        // from 0, before they are converted for the model.
        pendencias.custo(prods.value(2), nome);
        pendencias.moeda(prods.value(3), nome);
        mp.Custo = VarToFloat0(prods.value(2));
        mp.Moeda = prods.value(3).toInt();
        mp.Restr = FlagLigado(prods.value(4));
        // Bounds stay optional so an empty limit is not mistaken for 0; the model builder supplies
        // its own defaults for absent ones.
        mp.Min = VarToFloatOpcional(prods.value(5));
        mp.Max = VarToFloatOpcional(prods.value(6));
        mp.Opc = FlagLigado(prods.value(7));
        mp.SolInt = FlagLigado(prods.value(8));
        mp.Qt = VarToFloat0(prods.value(9));
        mp.Prop = VarToFloat0(prods.value(10));
        d.Produtos.push_back(mp);
    }
    prods.close();

    fb::Query nutrs(
        tr, QStringLiteral(
                "select RFN.Nutr_Id, RFN.RelFormNutr_Restr, RFN.RelFormNutr_Min, RFN.RelFormNutr_Max, N.Nutr_Unid, "
                "N.Nutr_UnidAdub from RelFormNutr RFN inner join Nutr N on (N.Nutr_Id = RFN.Nutr_Id) "
                "where RFN.Form_Id = :Form_Id order by N.Nutr_Ordem, N.Nutr_Nome"));
    nutrs.bind(QStringLiteral("Form_Id"), formId);
    nutrs.open();
    while (nutrs.next()) {
        NutrienteForm n;
        n.NutrId = nutrs.value(0).toInt();
        n.Restr = FlagLigado(nutrs.value(1));
        n.Min = VarToFloatOpcional(nutrs.value(2));
        n.Max = VarToFloatOpcional(nutrs.value(3));
        n.Unid = nutrs.value(4).toInt();
        n.UnidAdub = nutrs.value(5).toInt();
        d.Nutrientes.push_back(n);
    }
    nutrs.close();

    fb::Query teores(
        tr, QStringLiteral(
                "select T.Prod_Id, T.Nutr_Id, T.RelFormProdNutr_Qt, P.Prod_Nome, N.Nutr_Abrev from RelFormProdNutr T "
                "inner join Prod P on (P.Prod_Id = T.Prod_Id) inner join Nutr N on (N.Nutr_Id = T.Nutr_Id) "
                "where T.Form_Id = :Form_Id"));
    teores.bind(QStringLiteral("Form_Id"), formId);
    teores.open();
    while (teores.next()) {
        // A negative content is recorded and still stored; the throw in conferir then discards the
        // whole result. A repeated (raw material, nutrient) pair keeps the last row read.
        const double qt = VarToFloat0(teores.value(2));
        pendencias.teor(qt, teores.value(3).toString(), teores.value(4).toString());
        d.Teores[{teores.value(0).toInt(), teores.value(1).toInt()}] = qt;
    }
    teores.close();
    // Raises here, after every row has been seen and before the incompatibilities are read.
    pendencias.conferir(formNome);

    // Every pair in the table is read, not only the groups of this formulation; the model builder
    // skips pairs whose groups it does not hold.
    if (d.Form.RestrIcp) {
        fb::Query icp(
            tr, QStringLiteral("select GrpProd1_Id, GrpProd2_Id from IcpGrpProd order by GrpProd1_Id, GrpProd2_Id"));
        icp.open();
        while (icp.next())
            d.Incompativeis.emplace_back(icp.value(0).toInt(), icp.value(1).toInt());
        icp.close();
    }
    return lida;
}
