#pragma once

#include "formulation/ui/PaginaForm.h"

class QGroupBox;
class TNBitBtn;
class TNDBCheckBox;
class TNDBEdit;

// "Nutrientes Requeridos": the formulation's nutrient requirements, the
// nutrient selection and the tolerance that gives an empty maximum its
// implied value.
class PaginaNutrientesForm : public PaginaForm {
    Q_OBJECT

public:
    PaginaNutrientesForm(TfchForm& form, QWidget* parent);

    void abrir() override;
    void fechar() override;
    void gravar() override;

    TNDBGrid* grdRFN = nullptr;
    TNBitBtn* btnSelNutr = nullptr;
    QGroupBox* gbTolerancia = nullptr;
    TNDBCheckBox* chkTolNutr = nullptr;
    TNDBEdit* edtTolNutrMinMax = nullptr;

private:
    void selecionarNutrientes();
};
