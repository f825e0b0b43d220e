/*
 * Lists companies through the shared connection. Incluir proceeds as usual on an empty list;
 * otherwise it shows MsgEmpresaUnica and marks the action as already applied.
 */
#include "masterdata/ui/TlstEmp.h"

#include "data/Interacao.h"
#include "data/Tdtm.h"
#include "data/dataset/TNSimpleDataSet.h"
#include "masterdata/TfchEmp.h"

TlstEmp::TlstEmp(QWidget* parent) : TNdlgLista(Tdtm::instancia()->sqlCon(), parent)
{
    setWindowTitle(TfchEmpTipo::CaptionLista);
    setSQL(TfchEmpTipo::SqlLista);
    Dic = Tdtm::DicPadrao();
    evtBtnInc = [](TNdlgLista&, ds::DataSet& d, bool& aplicado) {
        if (d.isEmpty())
            return;
        Tdtm::instancia()->interacao().avisar(TfchEmpTipo::MsgEmpresaUnica);
        aplicado = true;
    };
}
