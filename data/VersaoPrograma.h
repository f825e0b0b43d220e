#pragma once

#include <QString>

// The program's version as the build sets it, one text for the window
// program, the command line and the error logs.
inline QString VersaoPrograma()
{
    return QStringLiteral(KAVENOR_VERSION);
}

// What "--version" prints: "Kavenor 1.2.3".
inline QString NomeEVersaoPrograma()
{
    return QStringLiteral("Kavenor ") + VersaoPrograma();
}
