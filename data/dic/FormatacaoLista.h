#pragma once

namespace ds {
class DataSet;
}
class TNDBDic;

// Gives every field of a list the display settings of its column
// (label, width, format, visibility) and, where the column's domain has
// texts, shows them instead of the stored code.
void FormatarCamposLista(ds::DataSet& dataSet, const TNDBDic& dic);
