#pragma once

#include "formulation/ui/DlgSelecaoPorVinculo.h"

class TfchRelFormProd;

// "Matérias-Primas da Solução": which raw materials are candidates in the
// formulation, from the formulation and its client's library.
class TfchRelFormProdDlg : public DlgSelecaoPorVinculo {
    Q_OBJECT

public:
    TfchRelFormProdDlg(TfchRelFormProd& rel, QWidget* parent = nullptr);

    TNBitBtn* btnSelCliProd = nullptr;

    // True when closed with OK or when something was stored before leaving.
    static bool exb(int formId, int cliId);

private:
    void selecionarDoCliente();

    TfchRelFormProd& m_rel;
};
