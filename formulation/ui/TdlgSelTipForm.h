#pragma once

#include <QDialog>

class TNBitBtn;

// "Nova Formulação": the type of a new formulation, chosen with one of two
// buttons; any other way of closing chooses nothing.
class TdlgSelTipForm : public QDialog {
    Q_OBJECT

public:
    explicit TdlgSelTipForm(QWidget* parent = nullptr);

    // Results of done() for each button.
    static constexpr int ResultadoFormulacao = 1000;
    static constexpr int ResultadoAdubacao = 1001;

    TNBitBtn* btnForm = nullptr;
    TNBitBtn* btnAdub = nullptr;

    // True with the chosen type (tfForm, tfAdub) when a button closed it.
    static bool exb(int& tipForm, QWidget* parent = nullptr);
};
