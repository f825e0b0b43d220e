#include "reports/FonteRelatorio.h"

QFont FonteRelatorio::qfont() const
{
    QFont f(QStringLiteral("Liberation Sans"));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(pontos);
    f.setBold(negrito);
    // Hinting snaps glyphs to the device's pixels: measured and drawn widths
    // would then differ between the PDF, the printer and the images.
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}
