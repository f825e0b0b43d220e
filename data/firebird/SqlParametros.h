#pragma once

#include <QString>
#include <QStringList>

namespace fb {

// A statement with its ":Name" parameters turned into the engine's "?"
// markers. Names are kept in order of appearance (upper case); a "?" in the
// text gets an empty name. Text inside quotes and comments is left alone.
struct SqlParametros {
    QString sql;
    QStringList nomes;

    static SqlParametros converter(const QString& sql);
};

}  // namespace fb
