#pragma once

#include "formulation/TfchCli.h"
#include "ui/framework/TNdlgFichaPags.h"

class QGroupBox;
class QLabel;
class QMenu;
class QSplitter;
class TNBitBtn;
class TNDBComboBox;
class TNDBEdit;
class TNDBGrid;
class TNDBMemo;
class TNframeGridDep;

// A client: its data, contacts, raw materials with prices and compositions,
// and its formulations, each on a page.
class TfchCliDlg : public TNdlgFichaPags {
    Q_OBJECT

public:
    TfchCliDlg(const TNFichaTipo& tipo, TfchCli& ficha, QWidget* parent = nullptr);

    TNDBEdit* edtNome = nullptr;
    TNDBMemo* memoObs = nullptr;
    QWidget* pgCont = nullptr;
    TNframeGridDep* frameCont = nullptr;
    QWidget* pgProd = nullptr;
    TNDBEdit* edtMargem = nullptr;
    QLabel* lblAcresc = nullptr;
    TNDBEdit* edtAcresc = nullptr;
    TNDBComboBox* cboMoeda = nullptr;
    TNBitBtn* btnSelProd = nullptr;
    TNDBGrid* grdCliProd = nullptr;
    TNDBGrid* grdComposicao = nullptr;
    TNBitBtn* btnSolMicro = nullptr;
    TNBitBtn* btnNovaProd = nullptr;
    TNBitBtn* btnRptCliProd = nullptr;
    QWidget* pgForm = nullptr;
    TNframeGridDep* frameForm = nullptr;

    // The menu a flag column's title opens (the caller shows it).
    QMenu* menuMarcar(const QString& campo);

protected:
    bool podeSairDaPagina(int pagina) override;
    void aoEntrarNaPagina(int pagina) override;

private:
    void criarPaginaMateriasPrimas();
    void atualizarRotuloAcrescimo();
    void novaMateriaPrima();

    TfchCli& m_cli;
    QMenu* m_menu = nullptr;
};
