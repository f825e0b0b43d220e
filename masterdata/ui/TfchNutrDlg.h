/*
 * Declares the nutrient window. The control pointers are public and are filled by the constructor.
 * m_nutr refers to the record the window was built on, which the group lookup uses to open its
 * list.
 */
#pragma once

#include "masterdata/TfchNutr.h"
#include "ui/framework/TNdlgFicha.h"

class TNDBCheckBox;
class TNDBComboBox;
class TNDBEdit;
class TNDBLookupComboBox;
class TNDBMemo;

// The window of a nutrient.
class TfchNutrDlg : public TNdlgFicha {
    Q_OBJECT

public:
    TfchNutrDlg(const TNFichaTipo& tipo, TfchNutr& ficha, QWidget* parent = nullptr);

    TNDBEdit* edtNome = nullptr;
    TNDBEdit* edtAbrev = nullptr;
    TNDBComboBox* cboUnid = nullptr;
    TNDBComboBox* cboUnidAdub = nullptr;
    TNDBEdit* edtOrdem = nullptr;
    TNDBCheckBox* chkObrig = nullptr;
    TNDBCheckBox* chkPadrao = nullptr;
    TNDBLookupComboBox* lkpGrpNutr = nullptr;
    TNDBMemo* memoDesc = nullptr;

private:
    TfchNutr& m_nutr;
};
