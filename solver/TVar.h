#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum TVarType : std::int32_t { vtCont = 0, vtInt = 1 };

// One decision variable (a column) of the optimisation model. Each variable
// carries its own entries: a row number and a coefficient, row 1 being the
// objective. Entries are never merged: adding the same row twice keeps both.
class TVar {
public:
    TVar(std::string nome, std::int16_t tipo, std::int32_t id);

    void AddRestr(std::int32_t linha, double valor);
    std::int32_t GetRestrLin(int index) const;
    double GetRestrVal(int index) const;

    bool TemSombra() const { return AllowDec > 0; }
    bool TemMarginal() const { return Res > 0 && AllowInc > 0; }

    const std::string& Nome() const { return FNome; }
    // Padded to 8 characters with blanks; a longer name is returned whole.
    std::string Nome8ch() const;
    std::int16_t Tipo() const { return FTipo; }
    std::int32_t Id() const { return FId; }
    std::int32_t RestrNum() const { return static_cast<std::int32_t>(FRestrLin.size()); }

    // Value in the solution, written by the solver bridge.
    double Res = 0;
    // Objective coefficient as the caller recorded it; not derived from the entries.
    double Coef = 0;
    // After a solve: Coef plus the dual of the upper bound / minus the dual of the lower bound.
    double AllowInc = 0;
    double AllowDec = 0;
    // false: free variable; true: bounded by Min and Max.
    bool Faixa = false;
    double Min = 0;
    double Max = 0;
    TVarType VarType = vtCont;

private:
    std::string FNome;
    std::vector<double> FRestrVal;
    std::vector<std::int32_t> FRestrLin;
    std::int16_t FTipo;
    std::int32_t FId;
};
