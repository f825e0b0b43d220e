#pragma once

#include "formulation/ui/DlgSelecaoPorVinculo.h"

class TfchRelFormNutr;

// "Nutrientes da Formulação": which nutrients the formulation requires.
class TfchRelFormNutrDlg : public DlgSelecaoPorVinculo {
    Q_OBJECT

public:
    TfchRelFormNutrDlg(TfchRelFormNutr& rel, QWidget* parent = nullptr);

    // True when closed with OK (the choice stored).
    static bool Exb(int formId);
};
