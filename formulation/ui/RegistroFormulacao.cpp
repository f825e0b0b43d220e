/*
 * Registers the editing dialog for the formulation, client and client-contact record types.
 * Formulations and clients also get a modal list keyed by Form_Id or Cli_Id. The formulation type
 * receives the hook that asks which kind of formulation to create.
 */
#include "formulation/ui/RegistroFormulacao.h"

#include "formulation/TfchCli.h"
#include "formulation/TfchCliCont.h"
#include "formulation/TfchForm.h"
#include "formulation/ui/TfchCliContDlg.h"
#include "formulation/ui/TfchCliDlg.h"
#include "formulation/ui/TlstCli.h"
#include "formulation/ui/TlstForm.h"
#include "formulation/ui/TdlgSelTipForm.h"
#include "formulation/ui/TfchFormDlg.h"

#include "data/Tdtm.h"
#include "ui/framework/TNdlgLista.h"

void RegistrarFormulacao()
{
    const TfchFormTipo& tipo = TfchFormTipo::instancia();
    TNdlgFicha::registrar<TfchFormDlg, TfchForm>(tipo);
    TNFichaTipo::registrarLista(
        tipo.nomeClasse(), [](const TNFichaTipo& t) { TNdlgLista::exbModal<TlstForm>(t, QStringLiteral("Form_Id")); });
    // The hook yields the chosen type code, or -1 when the type dialog is cancelled.
    TfchFormTipo::SelecionarTipo = [] {
        int tipoForm = -1;
        return TdlgSelTipForm::exb(tipoForm) ? tipoForm : -1;
    };

    TNdlgFicha::registrar<TfchCliDlg, TfchCli>(TfchCliTipo::instancia());
    TNFichaTipo::registrarLista(TfchCliTipo::instancia().nomeClasse(), [](const TNFichaTipo& t) {
        TNdlgLista::exbModal<TlstCli>(t, QStringLiteral("Cli_Id"));
    });
    TNdlgFicha::registrar<TfchCliContDlg, TfchCliCont>(TfchCliContTipo::instancia());
}
