/*
 * Shows the results' cdsAnlRFP rows in a read-only grid that fills the page. abrir and fechar open
 * and close that dataset through the formulation's Resultados, so its rows are loaded when the
 * page opens and released when it closes.
 */
#include "formulation/ui/PaginaSensibilidadeForm.h"

#include "formulation/ResultadosForm.h"
#include "formulation/TfchForm.h"

#include "ui/controls/TNDBGrid.h"

#include <QVBoxLayout>

PaginaSensibilidadeForm::PaginaSensibilidadeForm(TfchForm& form, QWidget* parent) : PaginaForm(form, parent)
{
    setObjectName(QStringLiteral("pgSensibilidade"));
    grdAnlRFP = novaGrade("grdAnlRFP");
    grdAnlRFP->setReadOnly(true);
    grdAnlRFP->setDataSet(&form.Resultados().cdsAnlRFP());
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(4, 4, 4, 4);
    l->addWidget(grdAnlRFP);
}

void PaginaSensibilidadeForm::abrir()
{
    m_form.Resultados().AbrirAnlRFP();
}

void PaginaSensibilidadeForm::fechar()
{
    m_form.Resultados().FecharAnlRFP();
}
