/*
 * Two report choice dialogs that differ only in their title, object name and the report class that
 * receives the ticked formulations. Exb opens the dialog modally and, only on OK, passes its
 * vetSelForm to exbRelatorio. exbRelatorio builds that report on the shared SQL connection and
 * shows it in the report viewer under the report class's title.
 */
#include "reports/ui/TdlgRptLstForm.h"

#include "data/Tdtm.h"
#include "reports/TdtmRptLstForm.h"
#include "reports/ui/TNdlgVisRpt.h"

namespace {

template <class Dtm> void mostrar(const QVector<int>& vetForm)
{
    // The lambda captures vetForm by reference, so it is valid only while exbGerado runs inside
    // this call.
    TNdlgVisRpt::exbGerado([&] { return Dtm(Tdtm::instancia()->sqlCon()).gerar(vetForm); }, Dtm::TituloVisualizacao);
}

template <class Dlg> void exibir(QWidget* parent)
{
    Dlg dlg(parent);
    // Cancel or closing the window shows no report; vetSelForm is read only after an accepted
    // exec.
    if (dlg.exec() == QDialog::Accepted)
        Dlg::exbRelatorio(dlg.vetSelForm);
}

}  // namespace

TdlgRptLstForm_Prod::TdlgRptLstForm_Prod(QWidget* parent)
    : TdlgRptForm(QStringLiteral("Listagem de Soluções com Composição de Matérias-Primas"), parent)
{
    setObjectName(QStringLiteral("dlgRptLstForm_Prod"));
}

void TdlgRptLstForm_Prod::Exb(QWidget* parent)
{
    exibir<TdlgRptLstForm_Prod>(parent);
}

void TdlgRptLstForm_Prod::exbRelatorio(const QVector<int>& vetForm)
{
    mostrar<TdtmRptLstForm_Prod>(vetForm);
}

TdlgRptLstForm_Nutr::TdlgRptLstForm_Nutr(QWidget* parent)
    : TdlgRptForm(QStringLiteral("Listagem de Soluções com Composição Nutricional"), parent)
{
    setObjectName(QStringLiteral("dlgRptLstForm_Nutr"));
}

void TdlgRptLstForm_Nutr::Exb(QWidget* parent)
{
    exibir<TdlgRptLstForm_Nutr>(parent);
}

void TdlgRptLstForm_Nutr::exbRelatorio(const QVector<int>& vetForm)
{
    mostrar<TdtmRptLstForm_Nutr>(vetForm);
}
