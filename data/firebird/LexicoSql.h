#pragma once

#include <QString>

namespace fb {

// Where the quoted text ('...' or "...", a doubled quote staying inside) or
// comment (-- to the end of the line, /* */) that starts at i ends: the
// position after it (a line comment ends before its line break). Returns i
// when nothing of the kind starts there.
qsizetype fimDoTrecho(const QString& sql, qsizetype i);

// A character that may continue an unquoted identifier.
inline bool ehLetraDeNome(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

}  // namespace fb
