/*
 * Declares the contact dialog, exposing the name editor and client lookup that its constructor
 * creates.
 */
#pragma once

#include "formulation/TfchCliCont.h"
#include "ui/framework/TNdlgFicha.h"

class TNDBEdit;
class TNDBLookupComboBox;

// A contact of a client.
class TfchCliContDlg : public TNdlgFicha {
    Q_OBJECT

public:
    TfchCliContDlg(const TNFichaTipo& tipo, TfchCliCont& ficha, QWidget* parent = nullptr);

    TNDBEdit* edtNome = nullptr;
    TNDBLookupComboBox* lkpCli = nullptr;
};
