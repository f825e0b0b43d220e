#pragma once

#include "ui/framework/TfmParam_EnumComboBox.h"

class QLineEdit;

// A list parameter with a number beside it (an empty box means zero).
class TfmParam_EnumComboBox_editNum : public TfmParam_EnumComboBox {
    Q_OBJECT

public:
    explicit TfmParam_EnumComboBox_editNum(QWidget* parent = nullptr);

    bool Check() override;

    // The number in the box: in the locale's form ("2,5") or with a point.
    bool NumValido() const;
    double Numero() const;  // 0 when empty or not a number
    void setNumero(double valor);

    QLabel* lblNum;
    QLineEdit* edtNum;

private:
    bool ler(double& valor) const;
};
