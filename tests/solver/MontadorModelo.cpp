/*
 * Turns a FormulacaoTeste into rows in TRestr and variables in TVarList. Each raw material becomes
 * a variable P<id> and each nutrient a variable N<id> bound by a balance row N<id>Z. The cost row,
 * the sum row SomaP, and the integer and group parts are built afterwards. Later steps find the
 * variables again by name, so the first loop, which creates every P variable, has to run before
 * the others.
 */
#include "tests/solver/MontadorModelo.h"

#include "solver/TRestr.h"
#include "solver/TVarList.h"

#include <algorithm>
#include <string>

namespace {

TVar *Var(TVarList &vars, const std::string &nome)
{
  // FindVar also reports a missing name, which the group step uses to create each group variable
  // only once.
  return vars.FindVar(nome);
}

} // namespace

void MontadorModelo::Montar(const FormulacaoTeste &f, TRestr &restr, TVarList &vars)
{
  const bool form = f.tipo == FormulacaoTeste::tfForm;
  const double d = form ? 100 : 1.0e7;

  for (const auto &mp : f.materias) {
    const std::string p = "P" + std::to_string(mp.id);
    TVar *v = vars.Items(vars.Add(p, 0, 0));
    v->Faixa = true;
    const double minimo = mp.min.value_or(0);
    const double maximo = std::min(mp.max.value_or(d), d);
    // lMin holds P − minimo·YP and lMax holds P − maximo·YP, both against 0, so the binary YP
    // chooses between leaving the material out and using it within its limits.
    if (f.restrProd && mp.restr && f.restrProdOpc && mp.opc) {
      v->Min = 0;
      v->Max = maximo;
      TVar *y = vars.Items(vars.Add("YP" + std::to_string(mp.id) + "a", 0, 0));
      y->Faixa = true;
      y->VarType = vtInt;
      y->Min = 0;
      y->Max = 1;
      const int lMin = restr.Add(p + "_Min", 0, -1);
      v->AddRestr(lMin, 1);
      y->AddRestr(lMin, -(minimo > 0 ? minimo : 0));
      const int lMax = restr.Add(p + "_Max", 0, 1);
      v->AddRestr(lMax, 1);
      y->AddRestr(lMax, -maximo);
    } else if (!f.restrProd || !mp.restr) {
      v->Min = 0;
      v->Max = d;
    } else {
      v->Min = minimo > 0 ? minimo : 0;
      v->Max = maximo;
    }
  }

  for (const auto &mp : f.materias) {
    TVar *v = Var(vars, "P" + std::to_string(mp.id));
    // Row 1 is the cost row; the cost also goes into Coef.
    v->AddRestr(1, mp.custoPorKg);
    v->Coef = mp.custoPorKg;
  }

  // For tfForm the materials must sum to 100; otherwise SomaP uses right side 0 with kind -1.
  const int lSoma = form ? restr.Add("SomaP", 100, 0) : restr.Add("SomaP", 0, -1);
  for (const auto &mp : f.materias)
    Var(vars, "P" + std::to_string(mp.id))->AddRestr(lSoma, 1);

  for (const auto &n : f.nutrientes) {
    const std::string nome = "N" + std::to_string(n.id);
    // Row N<id>Z holds Σ c·P − N = 0, so N is the nutrient's level and its limits are N's bounds;
    // for tfForm a content of 30 gives c = 0.3.
    const int linha = restr.Add(nome + "Z", 0, 0);
    TVar *v = vars.Items(vars.Add(nome, 0, 0));
    v->Faixa = true;
    v->AddRestr(linha, -1);
    if (n.restr) {
      v->Min = static_cast<float>(n.min.value_or(0));
      v->Max = static_cast<float>(n.max.value_or(1.0e9));
    } else {
      v->Min = 0;
      v->Max = static_cast<float>(1.0e9);
    }
    for (const auto &mp : f.materias) {
      const double t = f.Teor(mp.id, n.id);
      const double c = form ? t / 100 : t * n.fatorUnid / n.fatorUnidAdub;
      Var(vars, "P" + std::to_string(mp.id))->AddRestr(linha, c);
    }
  }

  if (f.restrProdInt) {
    for (const auto &mp : f.materias) {
      TVar *v = Var(vars, "P" + std::to_string(mp.id));
      if (!form) {
        v->VarType = mp.solInt ? vtInt : vtCont;
      } else if (mp.solInt) {
        TVar *b = vars.Items(vars.Add("bP" + std::to_string(mp.id), 0, 0));
        b->VarType = vtInt;
        b->Faixa = false;
        // RbP holds b − 10·P = 0 with b integer, so P moves in steps of 0.1 %.
        const int linha = restr.Add("RbP" + std::to_string(mp.id), 0, 0);
        v->AddRestr(linha, -10);
        b->AddRestr(linha, 1);
      }
    }
  }

  if (f.restrIcp) {
    for (const auto &mp : f.materias) {
      const std::string g = std::to_string(mp.grupo);
      TVar *gv = Var(vars, "G" + g);
      if (!gv) {
        gv = vars.Items(vars.Add("G" + g, 0, 0));
        gv->Faixa = true;
        gv->Min = 0;
        gv->Max = 1.0e8;
      }
      TVar *dg = Var(vars, "dG" + g);
      if (!dg) {
        dg = vars.Items(vars.Add("dG" + g, 0, 0));
        dg->Faixa = true;
        dg->Min = 0;
        dg->Max = 1;
        dg->VarType = vtInt;
      }
      // RG<g> makes G<g> the sum of the group's P, and RdG<g> ties G<g> to 1e8·dG<g>; LinhaDe
      // keeps each row to one per group.
      int lRG = restr.LinhaDe("RG" + g);
      if (lRG < 0) {
        lRG = restr.Add("RG" + g, 0, 0);
        gv->AddRestr(lRG, 1);
      }
      Var(vars, "P" + std::to_string(mp.id))->AddRestr(lRG, -1);
      if (restr.LinhaDe("RdG" + g) < 0) {
        const int l = restr.Add("RdG" + g, 0, 1);
        gv->AddRestr(l, 1);
        dg->AddRestr(l, -1.0e8);
      }
    }
    for (const auto &[g1, g2] : f.incompativeis) {
      TVar *d1 = Var(vars, "dG" + std::to_string(g1));
      TVar *d2 = Var(vars, "dG" + std::to_string(g2));
      // A pair whose group has no variable, or a group against itself (d1 == d2), adds no row; a
      // pair stored in both orders adds two identical rows.
      if (d1 && d2 && d1 != d2) {
        const int l = restr.Add("RIG" + std::to_string(g1) + "x" + std::to_string(g2), 1, 1);
        d1->AddRestr(l, 1);
        d2->AddRestr(l, 1);
      }
    }
  }
}
