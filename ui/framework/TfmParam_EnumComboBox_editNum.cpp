/*
 * Adds a number box under the list. Reading it tries the user's locale first and then the C
 * locale, so "2,5" and "2.5" can both parse. Check runs the list's test before the number test.
 */
#include "ui/framework/TfmParam_EnumComboBox_editNum.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>

#include <cmath>

TfmParam_EnumComboBox_editNum::TfmParam_EnumComboBox_editNum(QWidget* parent) : TfmParam_EnumComboBox(parent)
{
    lblNum = new QLabel(QStringLiteral("Número"), this);
    lblNum->setObjectName(QStringLiteral("lblNum"));
    edtNum = new QLineEdit(this);
    edtNum->setObjectName(QStringLiteral("edtNum"));
    edtNum->setAlignment(Qt::AlignRight);
    lblNum->setBuddy(edtNum);
    grade()->addWidget(lblNum, 2, 0);
    grade()->addWidget(edtNum, 2, 1);
    AtualizarAtivacao();
}

bool TfmParam_EnumComboBox_editNum::ler(double& valor) const
{
    const QString texto = edtNum->text().trimmed();
    if (texto.isEmpty()) {
        // An empty box counts as zero and is valid.
        valor = 0;
        return true;
    }
    bool ok = false;
    valor = QLocale().toDouble(texto, &ok);
    if (!ok)
        valor = QLocale::c().toDouble(texto, &ok);
    // A parse that yields infinity or NaN is rejected.
    return ok && std::isfinite(valor);
}

bool TfmParam_EnumComboBox_editNum::NumValido() const
{
    double v;
    return ler(v);
}

double TfmParam_EnumComboBox_editNum::Numero() const
{
    double v;
    return ler(v) ? v : 0.0;
}

void TfmParam_EnumComboBox_editNum::setNumero(double valor)
{
    // Writes fifteen significant digits in the user's locale, which ler tries first when reading
    // back.
    edtNum->setText(QLocale().toString(valor, 'g', 15));
}

bool TfmParam_EnumComboBox_editNum::Check()
{
    if (!TfmParam_EnumComboBox::Check())
        return false;
    if (!Ativo() || NumValido())
        return true;
    mensagem(QStringLiteral("Valor de %1 tem que ser válido.").arg(nomeParametro()));
    return false;
}
