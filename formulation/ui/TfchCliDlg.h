#pragma once

#include "formulation/TfchCli.h"
#include "ui/framework/TNdlgFichaPags.h"

class GrupoAjustePrecos;
class MenuMarcarTodos;
class QMenu;
class TNBitBtn;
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
    // Room for every column of the raw-material grid beside the composition.
    QSize sizeHint() const override { return QSize(1100, 640); }

    TNDBEdit* edtNome = nullptr;
    TNDBMemo* memoObs = nullptr;
    QWidget* pgCont = nullptr;
    TNframeGridDep* frameCont = nullptr;
    QWidget* pgProd = nullptr;
    GrupoAjustePrecos* gbAjustePrecos = nullptr;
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
    void novaMateriaPrima();

    TfchCli& m_cli;
    MenuMarcarTodos* m_marcar = nullptr;
};
