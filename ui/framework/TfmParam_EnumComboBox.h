#pragma once

#include "data/Formatacao.h"
#include "data/selecao/TftEnum.h"
#include "ui/framework/TfmParam.h"

class QComboBox;
class QLabel;

// A parameter chosen from a list of texts; the value is the position of the
// chosen text in a table the host gives.
class TfmParam_EnumComboBox : public TfmParam {
    Q_OBJECT

public:
    explicit TfmParam_EnumComboBox(QWidget* parent = nullptr);

    bool Check() override;

    // Index of the list's current text in `tabela`, ignoring case, or
    // DefaultValue when the text is not there.
    int EnumOf(const QStringList& tabela, int DefaultValue) const;
    int EnumOf(TabelaRes tabela, int DefaultValue) const;
    TftEnum Filtro(const QStringList& tabela, int DefaultValue) const;
    TftEnum Filtro(TabelaRes tabela, int DefaultValue) const;

    QLabel* lblEnum;
    QComboBox* cboEnum;
};
