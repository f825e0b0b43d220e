#pragma once

#include "ui/framework/TNdlgLista.h"

// The client list: with "Clonar", and a deletion that names the
// formulations and raw materials that go with the client.
class TlstCli : public TNdlgLista {
    Q_OBJECT

public:
    explicit TlstCli(QWidget* parent = nullptr);

    TNBitBtn* btnClonar = nullptr;
    void clonar();

    static const QString TituloClonar;
    static const QString RotuloClonar;
};
