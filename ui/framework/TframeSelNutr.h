#pragma once

#include "ui/framework/TNFrameSelItemGrupo.h"

// Nutrients under their groups, in the groups' and nutrients' order.
class TframeSelNutr : public TNFrameSelItemGrupo {
    Q_OBJECT

public:
    explicit TframeSelNutr(QWidget* parent = nullptr);
    void Open() override;
};
