#pragma once

#include <QString>

class QGridLayout;
class QWidget;
namespace ds {
class DataSet;
}

// The registration and address boxes a client and the company share
// (Razão Social, CNPJ … Estado), two to a row, each named "edt" plus its
// column without the prefix ("edtRS", "edtCidade") and labelled by its
// field. Returns the layout to place in `pai`.
QGridLayout* ControlesCadastro(QWidget* pai, ds::DataSet* dataSet, const QString& prefixo);
