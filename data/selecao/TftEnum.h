#pragma once

#include <QString>

// A list parameter as a parameter frame returns it: whether it was switched
// on and the index of the chosen value.
struct TftEnum {
    bool Ativo = false;
    short Enum = 0;

    int AtivoInt() const { return Ativo ? 1 : 0; }
    QString AtivoStr() const { return Ativo ? QStringLiteral("T") : QStringLiteral("F"); }
};
