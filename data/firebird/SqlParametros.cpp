/*
 * Rewrites ":Name" parameters into "?" markers in one pass, keeping quoted text and comments as
 * they are and recording a name for each marker in order, so a Query can bind its values by name.
 */
#include "data/firebird/SqlParametros.h"

#include "data/firebird/LexicoSql.h"

namespace fb {

SqlParametros SqlParametros::converter(const QString& sql)
{
    SqlParametros r;
    r.sql.reserve(sql.size());
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = sql[i];
        if (const qsizetype fim = fimDoTrecho(sql, i); fim != i) {
            r.sql += QStringView(sql).mid(i, fim - i);
            i = fim;
        } else if (c == u':' && i + 1 < n && (sql[i + 1].isLetter() || sql[i + 1] == u'_')
                   && (i == 0 || !ehLetraDeNome(sql[i - 1]))) {
            qsizetype j = i + 1;
            while (j < n && ehLetraDeNome(sql[j]))
                ++j;
            // Upper-cased so names match case-insensitively; a name used twice is recorded twice,
            // once for each marker.
            r.nomes << sql.mid(i + 1, j - i - 1).toUpper();
            r.sql += u'?';
            i = j;
        } else if (c == u'?') {
            r.nomes << QString();
            r.sql += c;
            ++i;
        } else {
            r.sql += c;
            ++i;
        }
    }
    return r;
}

}  // namespace fb
