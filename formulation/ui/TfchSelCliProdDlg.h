#pragma once

#include "formulation/ui/DlgSelecaoPorVinculo.h"

#include <functional>

class TfchSelCliProd;

// "Seleção de Matérias-Primas do Cliente": which library raw materials the
// client's own library holds.
class TfchSelCliProdDlg : public DlgSelecaoPorVinculo {
    Q_OBJECT

public:
    TfchSelCliProdDlg(TfchSelCliProd& sel, QWidget* parent = nullptr);

    TNBitBtn* btnCadProd = nullptr;
    TNBitBtn* btnSelTodas = nullptr;
    TNBitBtn* btnLimparSel = nullptr;

    // True when closed with OK or when something was stored before leaving.
    static bool exb(int cliId);

    // Opens the raw-material list; set by the raw-material windows. The
    // "Cadastro de Matérias-Primas" button is shown only when it is set.
    static inline std::function<void()> AbrirCadastroProdutos;

private:
    void cadastroProdutos();

    TfchSelCliProd& m_sel;
};
