#include "formulation/ui/RegistroFormulacao.h"

#include "formulation/TfchForm.h"
#include "formulation/ui/TdlgSelTipForm.h"
#include "formulation/ui/TfchFormDlg.h"

#include "data/Tdtm.h"
#include "ui/framework/TNdlgLista.h"

void RegistrarFormulacao()
{
    const TfchFormTipo& tipo = TfchFormTipo::instancia();
    TNdlgFicha::registrar<TfchFormDlg, TfchForm>(tipo);
    TNFichaTipo::registrarLista(tipo.nomeClasse(), [](const TNFichaTipo& t) {
        TNdlgLista::exbModal(Tdtm::instancia()->sqlCon(), TfchFormTipo::CaptionLista, TfchFormTipo::SqlLista, &t,
                             Tdtm::DicPadrao(), QStringLiteral("Form_Id"));
    });
    TfchFormTipo::SelecionarTipo = [] {
        int tipoForm = -1;
        return TdlgSelTipForm::exb(tipoForm) ? tipoForm : -1;
    };
}
