#pragma once

#include "formulation/ui/PaginaForm.h"

class QGroupBox;
class QLabel;
class QMenu;
class QSplitter;
class TNBitBtn;
class TNDBComboBox;
class TNDBEdit;

// "Matérias-Primas": the candidate raw materials under their groups, the
// composition of the current one, the price adjustment and the raw-material
// selection. The titles of the flag columns open "Marcar Todos" /
// "Desmarcar Todos".
class PaginaMateriasPrimasForm : public PaginaForm {
    Q_OBJECT

public:
    PaginaMateriasPrimasForm(TfchForm& form, QWidget* parent);

    void abrir() override;
    void fechar() override;
    void gravar() override;

    // The menu a flag column's title opens (the caller shows it).
    QMenu* menuMarcar(const QString& campo);

    QSplitter* splitter = nullptr;
    TNDBGrid* grdRFP = nullptr;
    QLabel* lblComposicao = nullptr;
    TNDBGrid* grdRFPN = nullptr;
    TNBitBtn* btnSelProd = nullptr;
    QGroupBox* gbAjustePrecos = nullptr;
    TNDBEdit* edtMargem = nullptr;
    QLabel* lblAcresc = nullptr;
    TNDBEdit* edtAcresc = nullptr;
    TNDBComboBox* cboMoeda = nullptr;

    static const QStringList CamposMarcaveis;

private:
    void selecionarMateriasPrimas();
    void atualizarRotuloAcrescimo();

    QMenu* m_menu = nullptr;
};
