#pragma once

#include <QString>

// A Brazilian company number (CNPJ): 14 digits, the last two check digits
// of the first twelve. Punctuation is ignored. Old records may hold wrong
// numbers, so this only tells; nothing refuses a stored value.
class Cnpj {
public:
    // True for an empty text too: nothing was typed to be wrong.
    static bool valido(const QString& texto);
    // The warning the window shows, empty when the number is valid.
    static QString aviso(const QString& texto);
};
