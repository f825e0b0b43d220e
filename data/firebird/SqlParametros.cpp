#include "data/firebird/SqlParametros.h"

namespace fb {

namespace {

bool ehLetraDeNome(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

}  // namespace

SqlParametros SqlParametros::converter(const QString& sql)
{
    SqlParametros r;
    r.sql.reserve(sql.size());
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = sql[i];
        if (c == u'\'' || c == u'"') {
            // Quoted text or identifier; a doubled quote stays inside.
            qsizetype j = i + 1;
            while (j < n) {
                if (sql[j] == c) {
                    if (j + 1 < n && sql[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            const qsizetype fim = std::min(j + 1, n);
            r.sql += QStringView(sql).mid(i, fim - i);
            i = fim;
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            qsizetype j = sql.indexOf(u'\n', i);
            if (j < 0)
                j = n;
            r.sql += QStringView(sql).mid(i, j - i);
            i = j;
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            qsizetype j = sql.indexOf(QLatin1String("*/"), i + 2);
            j = j < 0 ? n : j + 2;
            r.sql += QStringView(sql).mid(i, j - i);
            i = j;
        } else if (c == u':' && i + 1 < n && (sql[i + 1].isLetter() || sql[i + 1] == u'_') &&
                   (i == 0 || !ehLetraDeNome(sql[i - 1]))) {
            qsizetype j = i + 1;
            while (j < n && ehLetraDeNome(sql[j]))
                ++j;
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
