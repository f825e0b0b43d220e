#pragma once

#include "ui/framework/TNFrameSelItemGrupo.h"

// Raw materials under their groups, with their macro/micro flags and cost.
class TframeSelProd : public TNFrameSelItemGrupo {
    Q_OBJECT

public:
    explicit TframeSelProd(QWidget* parent = nullptr);
    void Open() override;
};
