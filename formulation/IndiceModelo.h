#pragma once

#include <string>
#include <unordered_map>

class TRestr;
class TVar;
class TVarList;

// Finds variables and restrictions of a model by name in constant time
// (the model's own lookups scan the whole list). It follows a model that
// only grows: whatever was appended since the last lookup is indexed on the
// next one. Like the model, it answers with the first item of a name.
class IndiceModelo {
public:
    IndiceModelo(const TVarList& vars, const TRestr& restr);

    // The first variable of that name, or nullptr.
    TVar* Var(const std::string& nome);
    // Row number of the first restriction of that name (position + 2), or -1.
    int Linha(const std::string& nome);

private:
    void Sincronizar();

    const TVarList& FVars;
    const TRestr& FRestr;
    std::unordered_map<std::string, int> FPosVar;
    std::unordered_map<std::string, int> FPosRestr;
    int FVarsLidas = 0;
    int FRestrLidas = 0;
};
