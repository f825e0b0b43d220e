#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The restrictions (rows) of one optimisation model. The restriction at
// 0-based position k has row number k + 2: row 1 is the objective.
// Restrictions are only appended, so a row number stays valid.
//
// Directions (Sinal): -1 ">=", 0 "=", 1 "<=".
class TRestr {
public:
    // Appends a restriction and returns its row number. An empty name becomes
    // "R" followed by the restriction's 1-based position.
    int Add(const std::string& vNome, double valor, std::int32_t sinal);
    int IndexOf(const std::string& restrNome) const;
    // Row number of the named restriction, or -1.
    int LinhaDe(const std::string& restrNome) const;
    void Clear();

    int Count() const { return static_cast<int>(FNome.size()); }

    const std::string& Nome(int i) const { return FNome.at(static_cast<std::size_t>(i)); }
    double RHS(int i) const { return FRHS.at(static_cast<std::size_t>(i)); }
    std::int32_t Dir(int i) const { return FDir.at(static_cast<std::size_t>(i)); }
    // Row activity after a solve, written by the solver bridge.
    double Res(int i) const { return FRes.at(static_cast<std::size_t>(i)); }
    void SetRes(int i, double valor) { FRes.at(static_cast<std::size_t>(i)) = valor; }

private:
    std::vector<std::string> FNome;
    std::vector<double> FRHS;
    std::vector<std::int32_t> FDir;
    std::vector<double> FRes;
};

// ">=", "=", "<=" for -1, 0, 1; "?" for anything else.
std::string SinalStr(std::int32_t sinal);
