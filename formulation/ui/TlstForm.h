#pragma once

#include "ui/framework/TNdlgLista.h"

// The formulation list ("Soluções"), with "Clonar".
class TlstForm : public TNdlgLista {
    Q_OBJECT

public:
    explicit TlstForm(QWidget* parent = nullptr);

    TNBitBtn* btnClonar = nullptr;
    void clonar();
};
