#pragma once

#include <QString>
#include <QStringList>

namespace fb {

class Connection;

// An isql-style script: statements ended by the current terminator, which
// "SET TERM" changes (procedure bodies contain ";"), and "COMMIT".
class ScriptSql {
public:
    static QStringList dividir(const QString& script);

    // Runs the statements in order. DDL is committed at once because the
    // engine only applies it at commit; other statements run in one
    // transaction up to the next COMMIT or the end. Throws fb::Error naming
    // the script and the failing statement.
    static void executar(Connection& connection, const QString& script, const QString& nome);
};

}  // namespace fb
