#include "solver/TVar.h"

#include <utility>

TVar::TVar(std::string nome, std::int16_t tipo, std::int32_t id) : FNome(std::move(nome)), FTipo(tipo), FId(id) {}

void TVar::AddRestr(std::int32_t linha, double valor)
{
    FRestrLin.push_back(linha);
    FRestrVal.push_back(valor);
}

std::int32_t TVar::GetRestrLin(int index) const
{
    return FRestrLin.at(static_cast<std::size_t>(index));
}

double TVar::GetRestrVal(int index) const
{
    return FRestrVal.at(static_cast<std::size_t>(index));
}

std::string TVar::Nome8ch() const
{
    // Names are UTF-8: count characters, not bytes, so an accented name is
    // padded like a plain one.
    std::size_t caracteres = 0;
    for (unsigned char c : FNome)
        if ((c & 0xC0) != 0x80)
            ++caracteres;
    std::string nome = FNome;
    if (caracteres < 8)
        nome.append(8 - caracteres, ' ');
    return nome;
}
