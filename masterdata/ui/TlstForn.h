#pragma once

#include "ui/framework/TNdlgLista.h"

// The suppliers, with a "Relatório" button for the current supplier's
// report. The report is not built yet, so the button stays disabled.
class TlstForn : public TNdlgLista {
    Q_OBJECT

public:
    explicit TlstForn(QWidget* parent = nullptr);

    TNBitBtn* btnRelatorio = nullptr;
};
