/*
 * Answers name lookups over a variable list and a restriction list that it holds by reference,
 * through two hash maps filled lazily: each Var or Linha call first runs Sincronizar, which
 * indexes only the entries appended since the previous call.
 */
#include "formulation/IndiceModelo.h"

#include "solver/TRestr.h"
#include "solver/TVarList.h"

IndiceModelo::IndiceModelo(const TVarList& vars, const TRestr& restr) : FVars(vars), FRestr(restr) {}

TVar* IndiceModelo::Var(const std::string& nome)
{
    Sincronizar();
    const auto it = FPosVar.find(nome);
    return it == FPosVar.end() ? nullptr : FVars.Items(it->second);
}

int IndiceModelo::Linha(const std::string& nome)
{
    Sincronizar();
    const auto it = FPosRestr.find(nome);
    return it == FPosRestr.end() ? -1 : it->second + 2;
}

void IndiceModelo::Sincronizar()
{
    // A model that shrank was cleared: start over.
    if (FVars.Count() < FVarsLidas) {
        FPosVar.clear();
        FVarsLidas = 0;
    }
    if (FRestr.Count() < FRestrLidas) {
        FPosRestr.clear();
        FRestrLidas = 0;
    }
    // try_emplace keeps the first position of a repeated name, so a later duplicate never replaces
    // it.
    for (; FVarsLidas < FVars.Count(); ++FVarsLidas)
        FPosVar.try_emplace(FVars.Items(FVarsLidas)->Nome(), FVarsLidas);
    for (; FRestrLidas < FRestr.Count(); ++FRestrLidas)
        FPosRestr.try_emplace(FRestr.Nome(FRestrLidas), FRestrLidas);
}
