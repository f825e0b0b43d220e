#include "formulation/ui/TlstForm.h"

#include "formulation/TfchForm.h"
#include "formulation/ui/TdlgCopiarForm.h"

#include "data/Tdtm.h"
#include "data/dataset/Field.h"
#include "data/dataset/ReabrirLocalizar.h"
#include "data/dataset/TNSimpleDataSet.h"
#include "ui/TratadorErros.h"
#include "ui/controls/TNBitBtn.h"

#include <QFrame>

// Formulation list window whose per-row "Clonar" passes the current FORM_ID to the copy dialog and
// reloads the list with the copy's id.
TlstForm::TlstForm(QWidget* parent) : TNdlgLista(Tdtm::instancia()->sqlCon(), parent)
{
    setWindowTitle(TfchFormTipo::CaptionLista);
    setSQL(TfchFormTipo::SqlLista);
    Dic = Tdtm::DicPadrao();
    btnClonar = adicionarComandoDaLinha(QStringLiteral("Clonar"), QStringLiteral("btnClonar"));
    // The clone runs inside TratadorErros::executar.
    connect(btnClonar, &QAbstractButton::clicked, this, [this] { TratadorErros::executar([this] { clonar(); }); });
}

void TlstForm::clonar()
{
    ds::DataSet& d = cdsMestre();
    // With no rows there is no FORM_ID to read, so the command does nothing.
    if (d.isEmpty())
        return;
    const int novo = TdlgCopiarForm::Exb(d.fieldByName(QStringLiteral("FORM_ID")).asInteger(), this);
    // A returned id of zero is taken to mean no copy, and the list is left as it is.
    if (novo != 0)
        ReabrirLocalizar(d, TCadRet{faInc, QString(), QVariant(), QStringLiteral("Form_Id"), novo});
}
