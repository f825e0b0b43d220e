#pragma once

#include "ui/framework/TNdlgLista.h"

// The suppliers, with a "Relatório" button for the current supplier's
// report with its raw materials.
class TlstForn : public TNdlgLista {
    Q_OBJECT

public:
    explicit TlstForn(QWidget* parent = nullptr);

    TNBitBtn* btnRelatorio = nullptr;
};
