#pragma once

#include "formulation/TfchForm.h"
#include "ui/framework/TNdlgFichaPags.h"

#include <functional>

class QGroupBox;
class QLabel;
class PaginaForm;
class PaginaMateriasPrimasForm;
class PaginaNutrientesForm;
class PaginaResultadosForm;
class PaginaSensibilidadeForm;
class TNBitBtn;
class TNDBCheckBox;
class TNDBComboBox;
class TNDBEdit;
class TNDBLookupComboBox;
class TNDBMemo;

// The window of a formulation: its own fields, its nutrient requirements,
// its raw materials, the results and the sensitivity analysis, with
// "Otimizar" and the library commands in the bottom bar. The caption
// tells the type, the optimisation status and the library flags.
class TfchFormDlg : public TNdlgFichaPags {
    Q_OBJECT

public:
    TfchFormDlg(const TNFichaTipo& tipo, TfchForm& ficha, QWidget* parent = nullptr);
    ~TfchFormDlg() override;

    QSize sizeHint() const override;

    // "Formulação"
    TNDBLookupComboBox* lkpCli = nullptr;
    TNDBLookupComboBox* lkpUsr = nullptr;
    TNDBEdit* edtNome = nullptr;
    TNDBEdit* edtCod = nullptr;
    TNDBComboBox* cboTipo = nullptr;
    TNDBEdit* edtCotDolar = nullptr;
    TNDBEdit* edtArea = nullptr;
    TNDBEdit* edtUnidArea = nullptr;
    TNDBEdit* edtDataCad = nullptr;
    TNDBEdit* edtDHUA = nullptr;
    TNDBEdit* edtStatus = nullptr;
    QLabel* lblCusto = nullptr;
    TNDBEdit* edtCusto = nullptr;
    TNDBEdit* edtCustoDolar = nullptr;
    QLabel* lblPreco = nullptr;
    TNDBEdit* edtPreco = nullptr;
    TNDBEdit* edtQt = nullptr;
    QGroupBox* gbOpcoes = nullptr;
    TNDBCheckBox* chkRestrIcp = nullptr;
    TNDBCheckBox* chkRestrProd = nullptr;
    TNDBCheckBox* chkRestrProdOpc = nullptr;
    TNDBCheckBox* chkRestrProdInt = nullptr;
    TNDBCheckBox* chkCliProdAtual = nullptr;
    TNDBCheckBox* chkCliProdTodos = nullptr;
    TNDBMemo* memoObs = nullptr;

    PaginaNutrientesForm* pgNutr = nullptr;
    PaginaMateriasPrimasForm* pgProd = nullptr;
    PaginaResultadosForm* pgResultados = nullptr;
    PaginaSensibilidadeForm* pgSensibilidade = nullptr;

    TNBitBtn* btnOtimizar = nullptr;
    TNBitBtn* btnAtualizarBiblio = nullptr;
    TNBitBtn* btnImportarBiblio = nullptr;

    TfchForm& form() const { return m_form; }

    // The bottom bar's commands.
    void otimizar();
    // The page and cell that hold a requirement of the formulation.
    void irParaRequisito(const RequisitoForm& r);
    void atualizarBiblioteca();
    void importarBiblioteca();

protected:
    bool podeSairDaPagina(int pagina) override;
    void aoEntrarNaPagina(int pagina) override;

private:
    void criarPaginaMestre();
    TNBitBtn* novoComando(const char* nome, const QString& caption, void (TfchFormDlg::*acao)());
    PaginaForm* pagina(int indice) const;
    void atualizarCaption();
    void mostrarResultados();
    // After the question: the raw materials brought up to date with the
    // client's library, `copiar`, and the stored solution recalculated.
    void comandoBiblioteca(const QString& pergunta, const std::function<void()>& copiar);

    TfchForm& m_form;
};
