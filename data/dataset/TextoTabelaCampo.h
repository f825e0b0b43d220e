#pragma once

#include <QStringList>

namespace ds {
class Field;
}

// A code field shown and typed as the text of a table (units, currencies):
// the text at the stored code (empty for NULL); a typed text is matched
// against the table ignoring case, and no match stores NULL.
void LigarTextoTabela(ds::Field& field, const QStringList& tabela);
