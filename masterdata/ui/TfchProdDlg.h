#pragma once

#include "masterdata/TfchProd.h"
#include "ui/framework/TNdlgFichaPags.h"

class TNBitBtn;
class TNDBCheckBox;
class TNDBComboBox;
class TNDBEdit;
class TNDBGrid;
class TNDBLookupComboBox;
class TNDBMemo;

// The window of a raw material: its data, and on a second page its content
// of every nutrient, typed directly or through the unit converter.
class TfchProdDlg : public TNdlgFichaPags {
    Q_OBJECT

public:
    TfchProdDlg(const TNFichaTipo& tipo, TfchProd& ficha, QWidget* parent = nullptr);
    ~TfchProdDlg() override;

    TNDBEdit* edtNome = nullptr;
    TNDBEdit* edtCusto = nullptr;
    TNDBComboBox* cboMoeda = nullptr;
    TNDBEdit* edtUsoMax = nullptr;
    TNDBCheckBox* chkMacro = nullptr;
    TNDBCheckBox* chkMicro = nullptr;
    TNDBLookupComboBox* lkpForn = nullptr;
    TNDBLookupComboBox* lkpGrpProd = nullptr;
    TNDBMemo* memoObs = nullptr;
    QWidget* pgTeores = nullptr;
    TNDBGrid* grdRPN = nullptr;
    TNBitBtn* btnConvUnid = nullptr;

protected:
    bool podeSairDaPagina(int pagina) override;
    void aoEntrarNaPagina(int pagina) override;

private:
    void conversor();

    TfchProd& m_prod;
};
