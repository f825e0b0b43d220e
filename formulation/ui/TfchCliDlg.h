#pragma once

#include "formulation/TfchCli.h"
#include "ui/framework/TNdlgFichaPags.h"

#include <functional>

class DlgProgressoLote;
class GrupoAjustePrecos;
class LoteFormulacoes;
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
    // "Atualizando Formulações", shown while a batch run goes over the formulations.
    DlgProgressoLote* dlgProgresso = nullptr;

    // The menu a flag column's title opens (the caller shows it).
    QMenu* menuMarcar(const QString& campo);

protected:
    bool podeSairDaPagina(int pagina) override;
    void aoEntrarNaPagina(int pagina) override;

private:
    void criarPaginaMateriasPrimas();
    void novaMateriaPrima();
    void solucaoMicronutrientes();
    void criarComandosFormulacoes();
    void formulacoesAlteradas();
    void clonarFormulacao();
    void atualizarTodas();
    void multiComandos();
    // The batch runs read the client from the database: its pending changes
    // are saved first, or they do not start.
    bool gravarAntesDoLote();
    // Runs a batch over the client's formulations and reloads their list, also after an error.
    void executarLote(const std::function<void(LoteFormulacoes&)>& lote);

    TfchCli& m_cli;
    MenuMarcarTodos* m_marcar = nullptr;
};
