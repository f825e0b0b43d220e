/*
 * Lets the user pick one text from a combo box and turns it into a number by looking that text up
 * in a table the caller passes, either a string list or a resource table. Check refuses an active
 * parameter with nothing picked, while EnumOf and Filtro read the current text each time they are
 * called.
 */
#include "ui/framework/TfmParam_EnumComboBox.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

TfmParam_EnumComboBox::TfmParam_EnumComboBox(QWidget* parent) : TfmParam(parent)
{
    lblEnum = new QLabel(QStringLiteral("Parâmetro"), this);
    lblEnum->setObjectName(QStringLiteral("lblEnum"));
    cboEnum = new QComboBox(this);
    cboEnum->setObjectName(QStringLiteral("cboEnum"));
    // Filling the list must not choose its first text: nothing is chosen
    // until the user picks one (a blank placeholder keeps Qt from choosing).
    cboEnum->setPlaceholderText(QStringLiteral(" "));
    lblEnum->setBuddy(cboEnum);
    grade()->addWidget(lblEnum, 1, 0);
    grade()->addWidget(cboEnum, 1, 1);
    grade()->setColumnStretch(1, 1);
    AtualizarAtivacao();
}

bool TfmParam_EnumComboBox::Check()
{
    // An inactive parameter passes whatever the list shows; a currentIndex of -1 means nothing has
    // been picked yet.
    if (!Ativo() || cboEnum->currentIndex() >= 0)
        return true;
    mensagem(QStringLiteral("Campo %1 precisa ser preenchido.").arg(nomeParametro()));
    return false;
}

int TfmParam_EnumComboBox::EnumOf(const QStringList& tabela, int DefaultValue) const
{
    const QVariant i = IndiceDoTexto(tabela, cboEnum->currentText());
    // A null QVariant from the lookup means no match, so the caller's default is returned.
    return i.isNull() ? DefaultValue : i.toInt();
}

int TfmParam_EnumComboBox::EnumOf(TabelaRes tabela, int DefaultValue) const
{
    const QVariant i = IndiceDoTextoRes(tabela, cboEnum->currentText());
    return i.isNull() ? DefaultValue : i.toInt();
}

TftEnum TfmParam_EnumComboBox::Filtro(const QStringList& tabela, int DefaultValue) const
{
    // The value is narrowed to short, so positions or defaults beyond its range do not survive.
    return TftEnum{Ativo(), static_cast<short>(EnumOf(tabela, DefaultValue))};
}

TftEnum TfmParam_EnumComboBox::Filtro(TabelaRes tabela, int DefaultValue) const
{
    return TftEnum{Ativo(), static_cast<short>(EnumOf(tabela, DefaultValue))};
}
