/*
 * Builds the nutrient-group window: name, a colour field with a swatch and a picker button, and
 * display order. The swatch repaints from GRPNUTR_COR when the record, layout or state changes.
 * The button is enabled only when the record can be edited. selecionarCor writes the picked
 * colour, putting the dataset in edit first.
 */
#include "masterdata/ui/TfchGrpNutrDlg.h"

#include "data/dataset/DataSet.h"
#include "masterdata/TextoCor.h"
#include "ui/TratadorErros.h"
#include "ui/controls/TNDBEdit.h"
#include "ui/framework/ControlesFicha.h"

#include <QColorDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

TfchGrpNutrDlg::TfchGrpNutrDlg(const TNFichaTipo& tipo, TfchGrpNutr& ficha, QWidget* parent)
    : TNdlgFicha(tipo, ficha, parent)
{
    setWindowTitle(TfchGrpNutrTipo::Caption);
    ds::DataSet* m = &mestre();
    const ControlesFicha c(areaMestre(), m);
    edtNome = c.editor("edtNome", "GRPNUTR_NOME");
    edtNome->setMaxLength(30);
    edtCor = c.editor("edtCor", "GRPNUTR_COR");
    edtOrdem = c.editor("edtOrdem", "GRPNUTR_ORDEM");
    btnCor = new QPushButton(QStringLiteral("Selecionar Cor"), areaMestre());
    btnCor->setObjectName(QStringLiteral("btnCor"));
    amostraCor = new QLabel(areaMestre());
    amostraCor->setFixedSize(40, 22);
    amostraCor->setFrameShape(QFrame::Box);
    amostraCor->setAutoFillBackground(true);

    auto* linhaCor = new QHBoxLayout;
    linhaCor->addWidget(edtCor, 1);
    linhaCor->addWidget(amostraCor);
    linhaCor->addWidget(btnCor);
    auto* form = new QFormLayout(areaMestre());
    form->setContentsMargins(12, 12, 12, 12);
    form->addRow(QStringLiteral("Grupo de Nutrientes"), edtNome);
    form->addRow(QStringLiteral("Cor do Grupo"), linhaCor);
    form->addRow(QStringLiteral("Ordem de Exibição"), edtOrdem);
    edtNome->setMinimumWidth(260);

    // The default opens the standard colour dialog, which returns an invalid colour on cancel.
    escolherCor = [](const QColor& inicial, QWidget* pai) {
        return QColorDialog::getColor(inicial, pai, QStringLiteral("Selecionar Cor"));
    };
    connect(btnCor, &QPushButton::clicked, this, &TfchGrpNutrDlg::selecionarCor);
    connect(m, &ds::DataSet::recordChanged, this, &TfchGrpNutrDlg::atualizarAmostra);
    connect(m, &ds::DataSet::layoutReset, this, &TfchGrpNutrDlg::atualizarAmostra);
    connect(m, &ds::DataSet::stateChanged, this, [this] {
        // In Browse the button works only when autoEdit lets a change start editing; an inactive
        // dataset disables it.
        btnCor->setEnabled(mestre().active() && (mestre().autoEdit() || mestre().state() != ds::DataSetState::Browse));
        atualizarAmostra();
    });
    // Before any state change, only autoEdit decides.
    btnCor->setEnabled(mestre().autoEdit());
    atualizarAmostra();
}

void TfchGrpNutrDlg::atualizarAmostra()
{
    ds::Field* cor = mestre().active() ? mestre().findField(QStringLiteral("GRPNUTR_COR")) : nullptr;
    QPalette p = amostraCor->palette();
    // With no colour stored or no active record, the swatch takes the dialog's background and
    // looks empty.
    p.setColor(QPalette::Window, cor && !cor->isNull() ? CorQt(cor->asLargeInt()) : palette().color(QPalette::Window));
    amostraCor->setPalette(p);
}

void TfchGrpNutrDlg::selecionarCor()
{
    TratadorErros::executar([this] {
        ds::DataSet& m = mestre();
        ds::Field& cor = m.fieldByName(QStringLiteral("GRPNUTR_COR"));
        // A Null colour starts the dialog at white.
        const QColor inicial = cor.isNull() ? QColor(Qt::white) : CorQt(cor.asLargeInt());
        const QColor escolhida = escolherCor(inicial, this);
        // Cancel leaves the record untouched, not even put in edit.
        if (!escolhida.isValid())
            return;
        // A record in Browse is put in edit before the change; one already inserting or editing
        // stays as it is.
        if (m.state() == ds::DataSetState::Browse)
            m.edit();
        // ValorCor turns the colour into the stored value, which CorQt reads back for the swatch.
        cor.setValue(ValorCor(escolhida));
        atualizarAmostra();
    });
}
