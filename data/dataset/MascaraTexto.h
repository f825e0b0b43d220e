#pragma once

#include <QString>

namespace ds {

// Shows a text through an edit mask ("!00.000.000/0000-00;0; "): when the
// mask keeps its literals out of the stored value, they are put back for
// display. A text that does not fit the mask is shown as it stands.
QString AplicarMascara(const QString& mascara, const QString& texto);

}  // namespace ds
