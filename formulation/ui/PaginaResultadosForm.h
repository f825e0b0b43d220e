#pragma once

#include "formulation/ui/PaginaForm.h"
#include "reports/ItemRelatorio.h"

class QLabel;
class QListWidget;
struct RequisitoForm;
class TNBitBtn;
class TNDBEdit;

// "Resultados": the stored solution's raw materials and nutrient levels,
// its cost, quantity and price. An infeasible formulation says so above
// them and points to its requirements.
class PaginaResultadosForm : public PaginaForm {
    Q_OBJECT

public:
    PaginaResultadosForm(TfchForm& form, QWidget* parent);

    void abrir() override;
    void fechar() override;
    // The notice and the labels that follow the record's status and type.
    void atualizar();

    QLabel* lblInviavel = nullptr;
    // The requirements that clash, after an Otimizar that found no solution;
    // activating one leads to the cell that holds it.
    QListWidget* lstConflito = nullptr;
    TNDBGrid* grdSolRFP = nullptr;
    TNDBGrid* grdSolRFN = nullptr;
    QLabel* lblCusto = nullptr;
    TNDBEdit* edtCusto = nullptr;
    TNDBEdit* edtQt = nullptr;
    TNDBEdit* edtCustoDolar = nullptr;
    QLabel* lblPreco = nullptr;
    TNDBEdit* edtPreco = nullptr;
    TNBitBtn* btnAnalitico = nullptr;
    TNBitBtn* btnGrafProp = nullptr;
    TNBitBtn* btnGrafCusto = nullptr;

    static const QString TextoInviavel;
    static const QString TituloGrafProp;
    static const QString TituloGrafCusto;

    // A pie of the solution's raw materials by `campo` ("Prop" or "Custo").
    DadosPizza pizza(const QString& campo, const QString& titulo) const;

signals:
    void requisitoEscolhido(const RequisitoForm& requisito);
};
