/*
 * Shows the unit-conversion table in an editable grid. With the copy button shown, the current
 * row's result is stored and the dialog accepted, and Exb returns that result, or a Null value
 * when the dialog is closed.
 */
#include "masterdata/ui/TdlgConvUnid.h"

#include "ui/TratadorErros.h"
#include "ui/controls/TNBitBtn.h"
#include "ui/controls/TNDBGrid.h"
#include "ui/controls/TNGravacaoPendente.h"
#include "ui/framework/TNdlgFicha.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

TdlgConvUnid::TdlgConvUnid(bool copiar, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dlgConvUnid"));
    setWindowTitle(QStringLiteral("Conversor de Unidades"));
    // Built before the grid is bound, so the grid and its width adjustment see the table's
    // columns.
    m_tabela.montar();

    grdConv = new TNDBGrid(this);
    grdConv->setObjectName(QStringLiteral("grdConv"));
    grdConv->setGreyReadOnlyFields(true);
    grdConv->setDataSet(&m_tabela.dados());
    grdConv->ajustarLarguras();

    btnCopiar = new TNBitBtn(QStringLiteral("Copiar resultado"), this);
    btnCopiar->setObjectName(QStringLiteral("btnCopiar"));
    btnCopiar->setVisible(copiar);
    // Neither button is an auto-default, so Enter pressed in a grid cell does not trigger one.
    btnCopiar->setAutoDefault(false);
    btnFechar = new TNBitBtn(QStringLiteral("&Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    btnFechar->setAutoDefault(false);
    connect(btnCopiar, &QPushButton::clicked, this, [this] { TratadorErros::executar([this] { this->copiar(); }); });
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);

    auto* barra = new QHBoxLayout;
    barra->addStretch(1);
    barra->addWidget(btnCopiar);
    barra->addWidget(btnFechar);
    auto* l = new QVBoxLayout(this);
    l->addWidget(grdConv, 1);
    l->addLayout(barra);
    resize(460, 360);
}

TdlgConvUnid::~TdlgConvUnid()
{
    // The QWidget base destroys child widgets after the members, so the grid is detached here
    // before m_tabela goes away.
    grdConv->setDataSet(nullptr);
}

// Copies only after any pending edit is saved; if that fails, the dialog stays open and nothing is
// copied.
void TdlgConvUnid::copiar()
{
    // A value still in the cell's editor counts as typed.
    if (!TNGravacaoPendente::gravar(&m_tabela.dados()))
        return;
    m_resultado = m_tabela.resultado();
    accept();
}

QVariant TdlgConvUnid::Exb(bool btnCopiar)
{
    TdlgConvUnid dlg(btnCopiar, TNdlgFicha::janelaAtiva());
    if (dlg.exec() != QDialog::Accepted)
        return {};
    return dlg.resultado();
}
