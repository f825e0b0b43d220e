#pragma once

#include "formulation/ui/PaginaForm.h"

// "Análise de Sensibilidade": the raw materials left out of the solution and
// the cost at which each would enter it.
class PaginaSensibilidadeForm : public PaginaForm {
    Q_OBJECT

public:
    PaginaSensibilidadeForm(TfchForm& form, QWidget* parent);

    void abrir() override;
    void fechar() override;

    TNDBGrid* grdAnlRFP = nullptr;
};
