#pragma once

#include "ui/controls/TNDBGrid.h"

// The grid of the list dialogs: read-only, sorted by title clicks, rows and
// titles 17 pixels high, the whole current row in colour B, the first row
// odd and read-only fields in greys.
class TNJvDBUltimGrid : public TNDBGrid {
    Q_OBJECT

public:
    static constexpr int AlturaLinha = 17;

    explicit TNJvDBUltimGrid(QWidget* parent = nullptr);
};
