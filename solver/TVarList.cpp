/*
 * Owns each variable through a unique_ptr, so the TVar pointers that GetItem and FindVar hand out
 * survive later Adds and stay valid until Clear or SetItem destroys that variable; lookups scan in
 * order of addition.
 */
#include "solver/TVarList.h"

#include <stdexcept>

int TVarList::Add(const std::string& varNome, std::int16_t tipo, std::int32_t id)
{
    FItems.push_back(std::make_unique<TVar>(varNome, tipo, id));
    return Count() - 1;
}

int TVarList::IndexOf(const std::string& varNome) const
{
    for (int i = 0; i < Count(); ++i)
        if (FItems[static_cast<std::size_t>(i)]->Nome() == varNome)
            return i;
    return -1;
}

TVar* TVarList::FindVar(const std::string& varNome) const
{
    const int i = IndexOf(varNome);
    return i < 0 ? nullptr : FItems[static_cast<std::size_t>(i)].get();
}

bool TVarList::IntSolution() const
{
    for (const auto& v : FItems)
        if (v->VarType == vtInt)
            return true;
    return false;
}

TVar* TVarList::GetItem(int index) const
{
    return FItems.at(static_cast<std::size_t>(index)).get();
}

void TVarList::SetItem(int index, std::unique_ptr<TVar> var)
{
    // Rejecting null keeps every slot non-null, which IndexOf and IntSolution rely on when they
    // dereference without checking.
    if (!var)
        throw std::invalid_argument("TVarList::SetItem: variável nula");
    FItems.at(static_cast<std::size_t>(index)) = std::move(var);
}
