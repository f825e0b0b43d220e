/*
 * Declares the formulation selection frame, whose Open replaces the base one.
 */
#pragma once

#include "ui/framework/TNFrameSelItemGrupo.h"

// Formulations under their clients.
class TframeSelForm : public TNFrameSelItemGrupo {
    Q_OBJECT

public:
    explicit TframeSelForm(QWidget* parent = nullptr);
    void Open() override;
};
