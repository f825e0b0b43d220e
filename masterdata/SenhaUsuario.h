#pragma once

#include <QString>

// How a user's password is kept: a salted PBKDF2-HMAC-SHA256 hash, never
// the password itself. The stored text carries the method, the iteration
// count, the salt and the hash, so a stronger setting later still reads
// the older values.
class SenhaUsuario {
public:
    // The text to store for a typed password; empty stays empty.
    static QString Gerar(const QString& senha);
    // Whether `guardada` is a hash made by Gerar (an older database holds
    // plain passwords).
    static bool EhHash(const QString& guardada);
    // Whether `senha` is the password `guardada` was made from.
    static bool Confere(const QString& senha, const QString& guardada);
};
