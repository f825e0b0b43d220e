/*
 * Declares the micronutrient solution dialog. The widgets its constructor builds are public
 * members, and it holds its own SolucaoMicro through a unique_ptr.
 */
#pragma once

#include <QDialog>

#include <memory>

class QLabel;
class QRadioButton;
class QTabWidget;
class SolucaoMicro;
class TNBitBtn;
class TNDBGrid;

// "Solução de micronutrientes": the least-cost micronutrient mix for one
// client, on three pages (requirements, candidate raw materials, solution).
class TdlgSolMicro : public QDialog {
    Q_OBJECT

public:
    TdlgSolMicro(int cliId, QWidget* parent = nullptr);
    // The destructor is declared here and defaulted in the .cpp, where SolucaoMicro is a complete
    // type that unique_ptr can delete.
    ~TdlgSolMicro() override;

    static bool Exb(int cliId, QWidget* parent = nullptr);

    // Gives access to the model the dialog owns; the reference is valid only while the dialog
    // lives.
    SolucaoMicro& solucao() { return *m_sol; }
    void BuscarSolucao();
    void SalvarComoProduto();
    void VincularAoCliente();

    static const QString Caption;

    QTabWidget* pgc;
    QWidget* pgNutr;
    QWidget* pgProd;
    QWidget* pgSol;
    QRadioButton* radForm;
    QRadioButton* radAdub;
    TNDBGrid* grdNutr;
    TNDBGrid* grdProd;
    TNDBGrid* grdSolProd;
    TNDBGrid* grdSolNutr;
    TNBitBtn* btnSelRelevantes;
    TNBitBtn* btnLimparIrrelevantes;
    TNBitBtn* btnSelTodos;
    TNBitBtn* btnInverterSel;
    TNBitBtn* btnLimparSel;
    TNBitBtn* btnSolNutr;
    TNBitBtn* btnSolProd;
    QLabel* lblQtTotal;
    QLabel* lblCusto;
    TNBitBtn* btnSalvarProd;
    TNBitBtn* btnVincCli;
    TNBitBtn* btnFechar;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void AplicarTipoSol();
    void ExibirResultado();
    void habilitarListas(bool on);

    std::unique_ptr<SolucaoMicro> m_sol;
};
