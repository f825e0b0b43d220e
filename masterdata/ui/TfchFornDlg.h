#pragma once

#include "masterdata/TfchForn.h"
#include "ui/framework/TNdlgFichaPags.h"

class QLabel;
class TNDBEdit;
class TNDBMemo;
class TNframeGridDep;

// The window of a supplier: its data, and on a second page the raw
// materials that name it, included, edited and deleted from there.
class TfchFornDlg : public TNdlgFichaPags {
    Q_OBJECT

public:
    TfchFornDlg(const TNFichaTipo& tipo, TfchForn& ficha, QWidget* parent = nullptr);
    ~TfchFornDlg() override;

    TNDBEdit* edtRS = nullptr;
    TNDBEdit* edtCNPJ = nullptr;
    QLabel* lblAvisoCNPJ = nullptr;
    TNDBEdit* edtIE = nullptr;
    TNDBEdit* edtFone = nullptr;
    TNDBEdit* edtFax = nullptr;
    TNDBEdit* edtURL = nullptr;
    TNDBEdit* edtEmail = nullptr;
    TNDBEdit* edtEnd = nullptr;
    TNDBEdit* edtBairro = nullptr;
    TNDBEdit* edtCEP = nullptr;
    TNDBEdit* edtCidade = nullptr;
    TNDBEdit* edtUF = nullptr;
    TNDBMemo* memoObs = nullptr;
    QWidget* pgProd = nullptr;
    TNframeGridDep* fmProd = nullptr;

protected:
    bool podeSairDaPagina(int pagina) override;
    void aoEntrarNaPagina(int pagina) override;

private:
    void atualizarAvisoCNPJ();

    TfchForn& m_forn;
};
