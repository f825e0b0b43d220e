/*
 * Keeps one restriction per position across four parallel vectors that Add appends to and Clear
 * empties together, so one index reads all four.
 */
#include "solver/TRestr.h"

int TRestr::Add(const std::string& vNome, double valor, std::int32_t sinal)
{
    // The name is made before the push, so an unnamed third restriction becomes "R3".
    FNome.push_back(vNome.empty() ? "R" + std::to_string(Count() + 1) : vNome);
    FRHS.push_back(valor);
    FDir.push_back(sinal);
    FRes.push_back(0);
    // Count() is now k + 1 for the new 0-based position k, so this is row k + 2.
    return Count() + 1;
}

int TRestr::IndexOf(const std::string& restrNome) const
{
    for (int i = 0; i < Count(); ++i)
        if (FNome[static_cast<std::size_t>(i)] == restrNome)
            return i;
    return -1;
}

int TRestr::LinhaDe(const std::string& restrNome) const
{
    const int i = IndexOf(restrNome);
    return i < 0 ? -1 : i + 2;
}

void TRestr::Clear()
{
    FNome.clear();
    FRHS.clear();
    FDir.clear();
    FRes.clear();
}

std::string SinalStr(std::int32_t sinal)
{
    switch (sinal) {
    case -1:
        return ">=";
    case 0:
        return "=";
    case 1:
        return "<=";
    default:
        return "?";
    }
}
