#pragma once

#include "masterdata/TfchGrpNutr.h"
#include "ui/framework/TNdlgFicha.h"

class QLabel;
class QPushButton;
class TNDBEdit;

// The window of a nutrient group: name, colour and display order.
class TfchGrpNutrDlg : public TNdlgFicha {
    Q_OBJECT

public:
    TfchGrpNutrDlg(const TNFichaTipo& tipo, TfchGrpNutr& ficha, QWidget* parent = nullptr);

    TNDBEdit* edtNome = nullptr;
    TNDBEdit* edtCor = nullptr;
    TNDBEdit* edtOrdem = nullptr;
    QPushButton* btnCor = nullptr;
    QLabel* amostraCor = nullptr;

    // Opens the colour dialog on the current colour; OK stores the choice.
    void selecionarCor();

    // The choice of the colour dialog; replaceable so tests need no dialog.
    std::function<QColor(const QColor& inicial, QWidget* pai)> escolherCor;

private:
    void atualizarAmostra();
};
