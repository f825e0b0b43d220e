#pragma once

#include "ui/framework/TNdlgLista.h"

// The company list: the program keeps one company, so Incluir only warns
// once there is one.
class TlstEmp : public TNdlgLista {
    Q_OBJECT

public:
    explicit TlstEmp(QWidget* parent = nullptr);
};
