#pragma once

#include "ui/framework/TNdlgLista.h"

// The nutrient groups in their display order, each with its colour.
class TlstGrpNutr : public TNdlgLista {
    Q_OBJECT

public:
    explicit TlstGrpNutr(QWidget* parent = nullptr);

protected:
    void formatarCampos() override;
};
