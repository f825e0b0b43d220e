/*
 * Registers, for each of the seven master-data record types, the window class that edits it and
 * the action that lists it, keyed by the type's class name. Nutrients, product groups and users
 * use the generic list built from the type's caption, list SQL and the default dictionary. The
 * other four use a dedicated list class. The last argument of each list call names the key column.
 */
#include "masterdata/ui/RegistroCadastros.h"

#include "data/Tdtm.h"
#include "masterdata/TfchEmp.h"
#include "masterdata/TfchForn.h"
#include "masterdata/TfchGrpNutr.h"
#include "masterdata/TfchGrpProd.h"
#include "masterdata/TfchNutr.h"
#include "masterdata/TfchProd.h"
#include "masterdata/TfchUsr.h"
#include "masterdata/ui/TfchEmpDlg.h"
#include "masterdata/ui/TfchFornDlg.h"
#include "masterdata/ui/TfchGrpNutrDlg.h"
#include "masterdata/ui/TfchGrpProdDlg.h"
#include "masterdata/ui/TfchNutrDlg.h"
#include "masterdata/ui/TfchProdDlg.h"
#include "masterdata/ui/TfchUsrDlg.h"
#include "masterdata/ui/TlstEmp.h"
#include "masterdata/ui/TlstForn.h"
#include "masterdata/ui/TlstGrpNutr.h"
#include "masterdata/ui/TlstProd.h"

void RegistrarCadastros()
{
    // registrar ties the window class to the record class for this type; the list action is
    // registered separately under the class name.
    TNdlgFicha::registrar<TfchNutrDlg, TfchNutr>(TfchNutrTipo::instancia());
    // The lambda receives the registered type and passes it on to the list as its record type.
    TNFichaTipo::registrarLista(TfchNutrTipo::instancia().nomeClasse(), [](const TNFichaTipo& tipo) {
        TNdlgLista::exbModal(Tdtm::instancia()->sqlCon(), TfchNutrTipo::CaptionLista, TfchNutrTipo::SqlLista, &tipo,
                             Tdtm::DicPadrao(), QStringLiteral("Nutr_Id"));
    });

    TNdlgFicha::registrar<TfchGrpNutrDlg, TfchGrpNutr>(TfchGrpNutrTipo::instancia());
    TNFichaTipo::registrarLista(TfchGrpNutrTipo::instancia().nomeClasse(), [](const TNFichaTipo& tipo) {
        TNdlgLista::exbModal<TlstGrpNutr>(tipo, QStringLiteral("GrpNutr_Id"));
    });

    TNdlgFicha::registrar<TfchGrpProdDlg, TfchGrpProd>(TfchGrpProdTipo::instancia());
    TNFichaTipo::registrarLista(TfchGrpProdTipo::instancia().nomeClasse(), [](const TNFichaTipo& tipo) {
        TNdlgLista::exbModal(Tdtm::instancia()->sqlCon(), TfchGrpProdTipo::CaptionLista, TfchGrpProdTipo::SqlLista,
                             &tipo, Tdtm::DicPadrao(), QStringLiteral("GrpProd_Id"));
    });

    TNdlgFicha::registrar<TfchProdDlg, TfchProd>(TfchProdTipo::instancia());
    TNFichaTipo::registrarLista(TfchProdTipo::instancia().nomeClasse(), [](const TNFichaTipo& tipo) {
        TNdlgLista::exbModal<TlstProd>(tipo, QStringLiteral("Prod_Id"));
    });

    TNdlgFicha::registrar<TfchFornDlg, TfchForn>(TfchFornTipo::instancia());
    TNFichaTipo::registrarLista(TfchFornTipo::instancia().nomeClasse(), [](const TNFichaTipo& tipo) {
        TNdlgLista::exbModal<TlstForn>(tipo, QStringLiteral("Forn_Id"));
    });

    TNdlgFicha::registrar<TfchEmpDlg, TfchEmp>(TfchEmpTipo::instancia());
    TNFichaTipo::registrarLista(TfchEmpTipo::instancia().nomeClasse(), [](const TNFichaTipo& tipo) {
        // Runs once the modal list returns, whether or not a company was changed, and only when a
        // handler is set.
        TNdlgLista::exbModal<TlstEmp>(tipo, QStringLiteral("Emp_Id"));
        if (TfchEmp::AoAlterar)
            TfchEmp::AoAlterar();
    });

    TNdlgFicha::registrar<TfchUsrDlg, TfchUsr>(TfchUsrTipo::instancia());
    TNFichaTipo::registrarLista(TfchUsrTipo::instancia().nomeClasse(), [](const TNFichaTipo& tipo) {
        TNdlgLista::exbModal(Tdtm::instancia()->sqlCon(), TfchUsrTipo::CaptionLista, TfchUsrTipo::SqlLista, &tipo,
                             Tdtm::DicPadrao(), QStringLiteral("Usr_Id"));
    });
}
