#pragma once

#include "solver/TVar.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The columns of one optimisation model, in the order of addition. The list
// owns its variables. Names need not be unique: lookups return the first
// exact (case-sensitive) match.
class TVarList {
public:
    TVarList() = default;
    TVarList(const TVarList&) = delete;
    TVarList& operator=(const TVarList&) = delete;

    // Creates the variable, appends it and returns its index.
    int Add(const std::string& varNome, std::int16_t tipo, std::int32_t id);
    int IndexOf(const std::string& varNome) const;
    TVar* FindVar(const std::string& varNome) const;
    // True when at least one variable is integer.
    bool IntSolution() const;

    TVar* Items(int index) const { return GetItem(index); }
    TVar* GetItem(int index) const;
    // Replaces the variable at index; the one it replaces is destroyed.
    void SetItem(int index, std::unique_ptr<TVar> var);

    int Count() const { return static_cast<int>(FItems.size()); }
    void Clear() { FItems.clear(); }

private:
    std::vector<std::unique_ptr<TVar>> FItems;
};
