#pragma once

#include "masterdata/TfchUsr.h"
#include "ui/framework/TNdlgFichaPags.h"

class QLineEdit;
class TNDBCheckBox;
class TNDBEdit;
class TNDBLookupComboBox;
class TNframeGridDep;

// A user: name, contacts, login, password and its confirmation, company
// and the default flag; the formulations the user authored on a page.
class TfchUsrDlg : public TNdlgFichaPags {
    Q_OBJECT

public:
    TfchUsrDlg(const TNFichaTipo& tipo, TfchUsr& ficha, QWidget* parent = nullptr);
    ~TfchUsrDlg() override;

    TNDBEdit* edtNome = nullptr;
    TNDBEdit* edtLogin = nullptr;
    TNDBEdit* edtSenha = nullptr;
    QLineEdit* edtConfSenha = nullptr;
    TNDBLookupComboBox* lkpEmp = nullptr;
    TNDBCheckBox* chkPadrao = nullptr;
    QWidget* pgForm = nullptr;
    TNframeGridDep* frameForm = nullptr;

protected:
    bool podeSairDaPagina(int pagina) override;
    void aoEntrarNaPagina(int pagina) override;

private:
    TfchUsr& m_usr;
};
