#pragma once

#include "data/EUserException.h"

#include <QStringList>

// Removes "--nome VALOR" from the arguments and returns the value; empty
// when the option is not there. A blank value is an error: `--banco ""`
// would otherwise mean the configured database.
inline QString retirarOpcao(QStringList& args, const QString& nome)
{
    const qsizetype i = args.indexOf(nome);
    if (i < 0)
        return QString();
    if (i + 1 >= args.size())
        throw EUserException(QStringLiteral("Falta o valor de %1.").arg(nome));
    const QString valor = args.at(i + 1);
    if (valor.trimmed().isEmpty())
        throw EUserException(QStringLiteral("O valor de %1 está vazio.").arg(nome));
    args.remove(i, 2);
    return valor;
}
