/*
 * Finds where a quoted string or a comment ends, so statement scanners can copy such text whole
 * without reading markers inside it.
 */
#include "data/firebird/LexicoSql.h"

namespace fb {

qsizetype fimDoTrecho(const QString& sql, qsizetype i)
{
    const qsizetype n = sql.size();
    if (i >= n)
        return i;
    const QChar c = sql[i];
    if (c == u'\'' || c == u'"') {
        qsizetype j = i + 1;
        while (j < n) {
            if (sql[j] == c) {
                // A doubled quote stays inside: in 'it''s' both quotes are skipped and the scan
                // goes on to the real closing one; an unclosed quote runs to the end.
                if (j + 1 < n && sql[j + 1] == c) {
                    j += 2;
                    continue;
                }
                return j + 1;
            }
            ++j;
        }
        return n;
    }
    if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
        const qsizetype j = sql.indexOf(u'\n', i);
        return j < 0 ? n : j;
    }
    if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
        const qsizetype j = sql.indexOf(QLatin1String("*/"), i + 2);
        return j < 0 ? n : j + 2;
    }
    return i;
}

}  // namespace fb
