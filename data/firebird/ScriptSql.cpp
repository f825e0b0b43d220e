/*
 * Splits an isql-style script into statements and runs them. dividir walks the text once, copying
 * quoted text whole, dropping comments and cutting at the current terminator; a SET TERM statement
 * changes the terminator and is not returned. executar passes each piece to executeImmediate,
 * commits and starts a new transaction after every DDL statement and at every COMMIT, and rethrows
 * an engine error with the script name and the statement.
 */
#include "data/firebird/ScriptSql.h"

#include "data/firebird/LexicoSql.h"

#include "data/firebird/FbConnection.h"
#include "data/firebird/FbError.h"
#include "data/firebird/FbTransaction.h"

#include <QRegularExpression>

#include <memory>

namespace fb {

QStringList ScriptSql::dividir(const QString& script)
{
    static const QRegularExpression setTerm(QStringLiteral("^\\s*SET\\s+TERM\\s+(\\S+)\\s*$"),
                                            QRegularExpression::CaseInsensitiveOption);
    QStringList comandos;
    QString terminador = QStringLiteral(";");
    QString atual;
    const qsizetype n = script.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = script[i];
        // Tried before the terminator, so a ";" inside quotes or a comment never ends a statement.
        if (const qsizetype fim = fimDoTrecho(script, i); fim != i) {
            if (c == u'\'' || c == u'"')  // comments are dropped
                atual += QStringView(script).mid(i, fim - i);
            i = fim;
        } else if (QStringView(script).mid(i).startsWith(terminador)) {
            const QString comando = atual.trimmed();
            atual.clear();
            i += terminador.size();
            // Example: for "SET TERM ^ ;" the text before ";" is "SET TERM ^", so later statements
            // end at "^" instead.
            const auto m = setTerm.match(comando);
            if (m.hasMatch())
                terminador = m.captured(1);
            else if (!comando.isEmpty())
                comandos << comando;
        } else {
            atual += c;
            ++i;
        }
    }
    // A last statement with no terminator still runs.
    if (!atual.trimmed().isEmpty())
        comandos << atual.trimmed();
    return comandos;
}

void ScriptSql::executar(Connection& connection, const QString& script, const QString& nome)
{
    static const QRegularExpression ddl(
        QStringLiteral("^(CREATE|ALTER|DROP|RECREATE|DECLARE|COMMENT|GRANT|REVOKE|SET\\s+GENERATOR)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression commit(QStringLiteral("^COMMIT(\\s+WORK)?$"),
                                           QRegularExpression::CaseInsensitiveOption);

    auto tr = std::make_unique<Transaction>(connection);
    for (const QString& comando : dividir(script)) {
        // The script's own COMMIT is not sent to the engine; it ends this transaction and opens
        // the next one here.
        if (commit.match(comando).hasMatch()) {
            tr->commit();
            tr = std::make_unique<Transaction>(connection);
            continue;
        }
        try {
            tr->executeImmediate(comando);
            if (ddl.match(comando).hasMatch()) {
                tr->commit();
                tr = std::make_unique<Transaction>(connection);
            }
        } catch (const Error& e) {
            // At most 300 characters of the statement go into the message; the engine's codes are
            // kept.
            throw Error(
                QStringLiteral("Erro no script %1 ao executar:\n%2\n\n%3").arg(nome, comando.left(300), e.message()),
                e.gdsCode(), e.sqlCode(), e.codes());
        }
    }
    tr->commit();
}

}  // namespace fb
