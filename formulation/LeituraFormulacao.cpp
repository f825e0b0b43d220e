#include "formulation/LeituraFormulacao.h"

#include "data/EUserException.h"
#include "data/Formatacao.h"
#include "data/firebird/FbQuery.h"

#include <QVariant>

FormulacaoLida LeituraFormulacao::Ler(fb::Transaction& tr, int formId)
{
    FormulacaoLida lida;
    DadosFormulacao& d = lida.Dados;

    fb::Query form(tr, QStringLiteral(
        "select Form_Tipo, Form_CotDolar, Form_RestrProd, Form_RestrProdOpc, Form_RestrProdInt, Form_RestrIcp, "
        "Form_TolNutr, Form_TolNutr_MinMax from Form where Form_Id = :Form_Id"));
    form.bind(QStringLiteral("Form_Id"), formId);
    form.open();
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
    form.close();

    // Same order as the raw-material list (group, then name).
    fb::Query prods(tr, QStringLiteral(
        "select RFP.Prod_Id, P.GrpProd_Id, RFP.RelFormProd_Custo, RFP.RelFormProd_Moeda, RFP.RelFormProd_Restr, "
        "RFP.RelFormProd_Min, RFP.RelFormProd_Max, RFP.RelFormProd_Opc, RFP.RelFormProd_SolInt, "
        "RFP.RelFormProd_Qt, RFP.RelFormProd_Prop, RFP.RelFormProd_Preco "
        "from RelFormProd RFP inner join Prod P on (P.Prod_Id = RFP.Prod_Id) "
        "where RFP.Form_Id = :Form_Id order by P.GrpProd_Id, P.Prod_Nome"));
    prods.bind(QStringLiteral("Form_Id"), formId);
    prods.open();
    while (prods.next()) {
        MateriaPrimaForm mp;
        mp.ProdId = prods.value(0).toInt();
        if (!prods.value(1).isNull())
            mp.GrpProdId = prods.value(1).toInt();
        mp.Custo = VarToFloat0(prods.value(2));
        mp.Moeda = prods.value(3).toInt();
        mp.Restr = FlagLigado(prods.value(4));
        mp.Min = VarToFloatOpcional(prods.value(5));
        mp.Max = VarToFloatOpcional(prods.value(6));
        mp.Opc = FlagLigado(prods.value(7));
        mp.SolInt = FlagLigado(prods.value(8));
        mp.Qt = VarToFloat0(prods.value(9));
        mp.Prop = VarToFloat0(prods.value(10));
        d.Produtos.push_back(mp);
        lida.Precos.push_back(VarToFloat0(prods.value(11)));
    }
    prods.close();

    fb::Query nutrs(tr, QStringLiteral(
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

    fb::Query teores(tr, QStringLiteral(
        "select Prod_Id, Nutr_Id, RelFormProdNutr_Qt from RelFormProdNutr where Form_Id = :Form_Id"));
    teores.bind(QStringLiteral("Form_Id"), formId);
    teores.open();
    while (teores.next())
        d.Teores[{teores.value(0).toInt(), teores.value(1).toInt()}] = VarToFloat0(teores.value(2));
    teores.close();

    if (d.Form.RestrIcp) {
        fb::Query icp(tr, QStringLiteral(
            "select GrpProd1_Id, GrpProd2_Id from IcpGrpProd order by GrpProd1_Id, GrpProd2_Id"));
        icp.open();
        while (icp.next())
            d.Incompativeis.emplace_back(icp.value(0).toInt(), icp.value(1).toInt());
        icp.close();
    }
    return lida;
}
