#pragma once

#include "masterdata/TfchEmp.h"
#include "ui/framework/TNdlgFichaPags.h"

class QPushButton;
class TNDBEdit;
class TNDBMemo;
class TNframeGridDep;

// The company: its data and logo on the first page, its users on the second.
class TfchEmpDlg : public TNdlgFichaPags {
    Q_OBJECT

public:
    TfchEmpDlg(const TNFichaTipo& tipo, TfchEmp& ficha, QWidget* parent = nullptr);
    // Room for the address and registration fields side by side.
    QSize sizeHint() const override { return QSize(760, 560); }

    TNDBEdit* edtNome = nullptr;
    TNDBEdit* edtLogo = nullptr;
    QPushButton* btnProcurar = nullptr;
    TNDBMemo* memoObs = nullptr;
    QWidget* pgUsr = nullptr;
    TNframeGridDep* frameUsr = nullptr;

protected:
    bool podeSairDaPagina(int pagina) override;
    void aoEntrarNaPagina(int pagina) override;

private:
    void procurarLogo();

    TfchEmp& m_emp;
};
