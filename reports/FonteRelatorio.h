#pragma once

#include <QFont>

// The font of a report text. Every report text uses the one sans family the
// setup installs (metric-compatible with Arial), so a layout measured here
// is the layout every renderer draws.
struct FonteRelatorio {
    double pontos = 8;
    bool negrito = false;

    QFont qfont() const;
    bool operator==(const FonteRelatorio&) const = default;
};
