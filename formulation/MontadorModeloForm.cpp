/*
 * Builds a mixed-integer optimisation model of a formulation into the restriction and variable
 * lists it is given, naming each variable and row after the data it comes from (P<id>, N<id>,
 * G<group> and so on). MontarModeloForm fixes the order: products first, since every later step
 * finds the product variables by name through IndiceModelo and raises EUserException when one is
 * missing. Row 1 is the objective, to which MontarObjetivo adds each product's cost per unit.
 */
#include "formulation/MontadorModeloForm.h"

#include "data/EUserException.h"
#include "formulation/FatoresUnidade.h"
#include "formulation/TRecTolNutr.h"
#include "solver/TRestr.h"
#include "solver/TVarList.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

namespace {

// Restriction directions.
constexpr int MaiorIgual = -1;
constexpr int Igual = 0;
constexpr int MenorIgual = 1;

std::string NomeP(const MateriaPrimaForm& mp)
{
    // Product 17 becomes "P17"; the same name is built again wherever the variable is looked up.
    return "P" + std::to_string(mp.ProdId);
}

// A raw material without group joins the others without group under the
// bare names "G", "dG", "RG", "RdG".
std::string TextoGrupo(const std::optional<int>& grupo)
{
    // Group 5 gives "5", so the names become "G5", "dG5", "RG5" and "RdG5".
    return grupo ? std::to_string(*grupo) : std::string();
}

// Nutrient bounds are kept in single precision, as the requirement screens
// have always handed them to the optimiser.
double PorFloat(double v)
{
    // Rounds through float: 0.1 becomes 0.100000001490116 as a double.
    return static_cast<double>(static_cast<float>(v));
}

}  // namespace

MontadorModeloForm::MontadorModeloForm(const DadosFormulacao& dados, TRestr& restr, TVarList& vars)
    : FDados(dados), FRestr(restr), FVars(vars), FIndice(vars, restr)
{
    ChecarTipoForm(dados.Form.Tipo);
    // Ids must be unique because each is turned into a variable name and the index answers with
    // the first match; a duplicate would leave its second variable unreachable.
    std::unordered_set<int> vistos;
    for (const MateriaPrimaForm& mp : dados.Produtos)
        if (!vistos.insert(mp.ProdId).second)
            throw EUserException(
                QStringLiteral("A matéria-prima %1 aparece mais de uma vez na solução.").arg(mp.ProdId));
    vistos.clear();
    for (const NutrienteForm& n : dados.Nutrientes)
        if (!vistos.insert(n.NutrId).second)
            throw EUserException(QStringLiteral("O nutriente %1 aparece mais de uma vez na solução.").arg(n.NutrId));
}

void MontadorModeloForm::MontarModeloForm()
{
    MontarProdutos();
    MontarObjetivo();
    MontarSomaP();
    MontarRestrNutr();
    if (FDados.Form.RestrProdInt)
        MontarSolInt();
    if (FDados.Form.RestrIcp)
        MontarIncompat();
}

void MontadorModeloForm::MontarProdutos()
{
    const FormulacaoForm& f = FDados.Form;
    const double d = MaxPadrao();
    for (const MateriaPrimaForm& mp : FDados.Produtos) {
        const std::string p = NomeP(mp);
        TVar* v = NovaVar(p);
        v->Faixa = true;
        // A missing or non-positive minimum counts as 0; the maximum is capped at MaxPadrao
        // whether stored or not.
        const double minimo = mp.Min.value_or(0) > 0 ? *mp.Min : 0;
        const double maximo = std::min(mp.Max.value_or(d), d);
        // Optional case: with Min 5 and Max 20 the rows read P − 5·Y ≥ 0 and P − 20·Y ≤ 0, so Y =
        // 0 forces P = 0 and Y = 1 forces 5 ≤ P ≤ 20.
        if (f.RestrProd && mp.Restr && f.RestrProdOpc && mp.Opc) {
            // Either absent or between its limits: YP says which.
            v->Min = 0;
            v->Max = maximo;
            TVar* y = NovaVar("YP" + std::to_string(mp.ProdId) + "a");
            y->Faixa = true;
            y->VarType = vtInt;
            y->Min = 0;
            y->Max = 1;
            const int linhaMin = FRestr.Add(p + "_Min", 0, MaiorIgual);
            v->AddRestr(linhaMin, 1);
            y->AddRestr(linhaMin, minimo > 0 ? -minimo : 0.0);
            const int linhaMax = FRestr.Add(p + "_Max", 0, MenorIgual);
            v->AddRestr(linhaMax, 1);
            y->AddRestr(linhaMax, -maximo);
        } else if (!f.RestrProd || !mp.Restr) {
            v->Min = 0;
            v->Max = d;
        } else {
            v->Min = minimo;
            v->Max = maximo;
        }
    }
}

void MontadorModeloForm::MontarObjetivo()
{
    for (const MateriaPrimaForm& mp : FDados.Produtos) {
        TVar* v = VarProduto(mp);
        // A cost of 1500 in reais enters row 1 and the objective as 1.5 per unit of P.
        const double custoKg = CustoProdReal(mp) / 1000;
        v->AddRestr(1, custoKg);
        v->Coef = custoKg;
    }
}

void MontadorModeloForm::MontarSomaP()
{
    // Fórmula rows force the products to sum to exactly 100 unless SomaLivre is set; otherwise the
    // sum only has to be non-negative.
    const bool soma100 = TipoForm() == tfForm && !FDados.Form.SomaLivre;
    const int linha = soma100 ? FRestr.Add("SomaP", 100, Igual) : FRestr.Add("SomaP", 0, MaiorIgual);
    for (const MateriaPrimaForm& mp : FDados.Produtos)
        VarProduto(mp)->AddRestr(linha, 1);
}

void MontadorModeloForm::MontarRestrNutr()
{
    const FormulacaoForm& f = FDados.Form;
    std::vector<TVar*> ps;
    ps.reserve(FDados.Produtos.size());
    for (const MateriaPrimaForm& mp : FDados.Produtos)
        ps.push_back(VarProduto(mp));

    for (const NutrienteForm& n : FDados.Nutrientes) {
        const std::string nome = "N" + std::to_string(n.NutrId);
        // Row N<id>Z reads Σ coef·P − N = 0, so the variable N carries the nutrient's level and
        // its bounds express the requirement.
        const int linha = FRestr.Add(nome + "Z", 0, Igual);
        TVar* v = NovaVar(nome);
        v->Faixa = true;
        v->AddRestr(linha, -1);

        double minimo = 0;
        double maximo = MaxNutr;
        // An unrestricted nutrient keeps 0 to MaxNutr; a restricted one takes its minimum from
        // n.Min and its maximum from the tolerance result, falling back to MaxNutr.
        if (n.Restr) {
            TRecTolNutr tol;
            tol.Init(n.Min, n.Max, f.TolNutr, static_cast<float>(f.TolNutrMinMax));
            minimo = n.Min.value_or(0);
            maximo = tol.resMax.value_or(MaxNutr);
        }
        v->Min = PorFloat(minimo);
        v->Max = PorFloat(maximo);

        // Fórmula: the level in the nutrient's unit per unit of blend;
        // Adubação: the quantity in the nutrient's mass unit per kg.
        const bool form = TipoForm() == tfForm;
        const double fator = form ? 0 : FatorTeor(n.Unid);
        const double massa = form ? 0 : FatorMassa(n.UnidAdub);
        for (std::size_t k = 0; k < ps.size(); ++k) {
            const double t = TeorFormProdNutr(FDados.Produtos[k].ProdId, n.NutrId);
            // In a Fórmula a content of 12 contributes 0.12 per unit of P; in an Adubação the
            // content is multiplied by the unit factor and divided by the mass factor.
            ps[k]->AddRestr(linha, form ? t / 100 : t * fator / massa);
        }
    }
}

void MontadorModeloForm::MontarSolInt()
{
    for (const MateriaPrimaForm& mp : FDados.Produtos) {
        TVar* v = VarProduto(mp);
        // Adubação makes P itself integer; Fórmula adds bP with bP − 10·P = 0, so bP = 253 means P
        // = 25.3.
        if (TipoForm() == tfAdub) {
            v->VarType = mp.SolInt ? vtInt : vtCont;  // whole kilograms
        } else if (mp.SolInt) {
            // P = bP / 10: steps of 0.1 percent.
            const std::string id = std::to_string(mp.ProdId);
            TVar* b = NovaVar("bP" + id);
            b->VarType = vtInt;
            b->Faixa = false;
            const int linha = FRestr.Add("RbP" + id, 0, Igual);
            v->AddRestr(linha, -10);
            b->AddRestr(linha, 1);
        }
    }
}

void MontadorModeloForm::MontarIncompat()
{
    for (const MateriaPrimaForm& mp : FDados.Produtos) {
        TVar* v = FIndice.Var(NomeP(mp));
        if (!v)
            throw EUserException(QStringLiteral("Variável de Produto não encontrada no módulo pré-otimização"));
        const std::string g = TextoGrupo(mp.GrpProdId);
        // Group variables and rows are created by the first raw material of each group and found
        // by name for the rest.
        TVar* total = FIndice.Var("G" + g);
        if (!total) {
            total = NovaVar("G" + g);
            total->Faixa = true;
            total->Min = 0;
            total->Max = MaxGrupo;
        }
        TVar* usado = FIndice.Var("dG" + g);
        if (!usado) {
            usado = NovaVar("dG" + g);
            usado->Faixa = true;
            usado->Min = 0;
            usado->Max = 1;
            usado->VarType = vtInt;
        }
        // RG reads G − Σ P = 0 over the group's raw materials, making G the group total.
        int linhaTotal = FIndice.Linha("RG" + g);
        if (linhaTotal < 0) {
            linhaTotal = FRestr.Add("RG" + g, 0, Igual);
            total->AddRestr(linhaTotal, 1);
        }
        v->AddRestr(linhaTotal, -1);
        // RdG reads G − MaxGrupo·dG ≤ 0, so any use of the group forces dG to 1.
        if (FIndice.Linha("RdG" + g) < 0) {
            const int linha = FRestr.Add("RdG" + g, 0, MenorIgual);
            total->AddRestr(linha, 1);
            usado->AddRestr(linha, -MaxGrupo);
        }
    }

    for (const auto& [g1, g2] : FDados.Incompativeis) {
        const std::string t1 = std::to_string(g1);
        const std::string t2 = std::to_string(g2);
        TVar* d1 = FIndice.Var("dG" + t1);
        TVar* d2 = FIndice.Var("dG" + t2);
        // A group absent from the formulation, or paired with itself, adds nothing.
        if (d1 && d2 && d1 != d2) {
            // dG1 + dG2 ≤ 1: two incompatible groups are never both used.
            const int linha = FRestr.Add("RIG" + t1 + "x" + t2, 1, MenorIgual);
            d1->AddRestr(linha, 1);
            d2->AddRestr(linha, 1);
        }
    }
}

double MontadorModeloForm::TeorFormProdNutr(int prodId, int nutrId) const
{
    const auto it = FDados.Teores.find({prodId, nutrId});
    // A pair without a stored content counts as 0.
    return it == FDados.Teores.end() ? 0.0 : it->second;
}

double MontadorModeloForm::CustoProdReal(const MateriaPrimaForm& mp) const
{
    // Moeda 1 converts by the dollar rate, so 2 at a rate of 5.0 gives 10; any other value is used
    // as it is.
    return mp.Moeda == 1 ? mp.Custo * FDados.Form.CotDolar : mp.Custo;
}

double MontadorModeloForm::MaxPadrao() const
{
    return TipoForm() == tfForm ? MaxProdForm : MaxProdAdub;
}

TVar* MontadorModeloForm::NovaVar(const std::string& nome)
{
    return FVars.Items(FVars.Add(nome, 0, 0));
}

TVar* MontadorModeloForm::VarProduto(const MateriaPrimaForm& mp)
{
    const std::string nome = NomeP(mp);
    TVar* v = FIndice.Var(nome);
    if (!v)
        throw EUserException(
            QStringLiteral("Variável não encontrada na lista: '%1'").arg(QString::fromStdString(nome)));
    return v;
}
