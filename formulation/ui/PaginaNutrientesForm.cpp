/*
 * Builds the nutrient-requirements page: a grid over the formulation's cdsRFN rows, a button that
 * opens the nutrient selection, and a tolerance group bound to the master record's FORM_TOLNUTR
 * fields. The grid paints an empty RELFORMNUTR_MAX cell in grey. A change to the master record
 * repaints the grid, so those grey cells follow the tolerance. abrir opens cdsRFN and flags the
 * RELFORMNUTR_RESTR column, gravar posts a pending grid edit, and fechar saves before closing the
 * rows.
 */
#include "formulation/ui/PaginaNutrientesForm.h"

#include "formulation/TfchForm.h"
#include "formulation/ui/TfchRelFormNutrDlg.h"

#include "data/dataset/DataSetModel.h"
#include "data/dataset/Field.h"
#include "ui/TratadorErros.h"
#include "ui/controls/TNBitBtn.h"
#include "ui/controls/TNDBCheckBox.h"
#include "ui/controls/TNDBEdit.h"
#include "ui/controls/TNDBGrid.h"
#include "ui/framework/ControlesFicha.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyleOptionViewItem>
#include <QVBoxLayout>

PaginaNutrientesForm::PaginaNutrientesForm(TfchForm& form, QWidget* parent) : PaginaForm(form, parent)
{
    setObjectName(QStringLiteral("pgNutr"));
    grdRFN = novaGrade("grdRFN");
    grdRFN->setDataSet(&form.cdsRFN());
    // An empty maximum is drawn in grey, also when the tolerance implies one.
    grdRFN->OnCustomCanvasCell = [](TNDBGrid& g, QStyleOptionViewItem& o, const QModelIndex& i, bool) {
        // Default painting runs first, so the hook only overrides the text colour of cells it
        // picks.
        g.DefaultCanvasCell(o, i);
        const ds::Field* f = g.modelo()->fieldAt(i.column());
        if (!f || f->fieldName() != QLatin1String("RELFORMNUTR_MAX"))
            return;
        bool vazio = false;
        // The null test runs inside readRow so that it reads the value of the painted cell's row,
        // not the dataset's current record.
        f->dataSet().readRow(i.row(), [&] { vazio = f->isNull(); });
        if (vazio)  // the system's grey text
            o.palette.setColor(QPalette::Text, QColor(0x6d, 0x6d, 0x6d));
    };

    btnSelNutr = new TNBitBtn(QStringLiteral("Selecionar Nutrientes"), this);
    btnSelNutr->setObjectName(QStringLiteral("btnSelNutr"));
    btnSelNutr->setMinimumHeight(27);
    connect(btnSelNutr, &QPushButton::clicked, this,
            [this] { TratadorErros::executar([this] { selecionarNutrientes(); }); });

    gbTolerancia = new QGroupBox(QStringLiteral("Tolerância"), this);
    gbTolerancia->setObjectName(QStringLiteral("gbTolerancia"));
    const ControlesFicha t(gbTolerancia, &form.mestre());
    chkTolNutr = t.marca("chkTolNutr", QStringLiteral("Aplicar Tolerância "), "FORM_TOLNUTR");
    edtTolNutrMinMax = t.editor("edtTolNutrMinMax", "FORM_TOLNUTR_MINMAX");
    edtTolNutrMinMax->setMaximumWidth(110);
    auto* tol = new QHBoxLayout(gbTolerancia);
    tol->addWidget(chkTolNutr);
    tol->addSpacing(16);
    tol->addWidget(new QLabel(QStringLiteral("Min para Max (p.p.)"), gbTolerancia));
    tol->addWidget(edtTolNutrMinMax);
    tol->addStretch(1);
    // The implied maximums follow the tolerance.
    connect(&form.mestre(), &ds::DataSet::recordChanged, grdRFN->viewport(), [this] { grdRFN->viewport()->update(); });

    dispor(grdRFN, btnSelNutr, gbTolerancia);
}

void PaginaNutrientesForm::abrir()
{
    m_form.AbrirRFN();
    marcarColunas(*grdRFN, {"RELFORMNUTR_RESTR"});
}

void PaginaNutrientesForm::gravar()
{
    gravarEdicao(m_form.cdsRFN());
}

void PaginaNutrientesForm::fechar()
{
    gravar();
    m_form.cdsRFN().close();
}

void PaginaNutrientesForm::selecionarNutrientes()
{
    // Pending grid edits are posted before the dialog works on this formulation's nutrients.
    gravar();
    if (!TfchRelFormNutrDlg::Exb(m_form.FormId()))
        return;
    // The rows are reopened to show the new selection, and the status drops to osNaoCalculado
    // because the requirements changed after any stored solution.
    m_form.AbrirRFN();
    m_form.AtribuirStatus(osNaoCalculado);
}
