/*
 * Lays out a client contact's record: editors bound to master-dataset fields in a form layout,
 * plus a client lookup limited to the values in its list. The client list comes from the record
 * object, which opens it both on demand and once while the dialog is built.
 */
#include "formulation/ui/TfchCliContDlg.h"

#include "ui/TratadorErros.h"
#include "ui/controls/TNDBEdit.h"
#include "ui/controls/TNDBLookupComboBox.h"
#include "ui/controls/TNDBMemo.h"
#include "ui/framework/ControlesFicha.h"

#include <QFormLayout>

TfchCliContDlg::TfchCliContDlg(const TNFichaTipo& tipo, TfchCliCont& ficha, QWidget* parent)
    : TNdlgFicha(tipo, ficha, parent)
{
    setWindowTitle(TfchCliContTipo::Caption);
    ds::DataSet* m = &mestre();
    const ControlesFicha c(areaMestre(), m);
    edtNome = c.editor("edtNome", "CLICONT_NOME");
    // The lookup shows CLI_NOME from the record's client list and stores CLI_ID. The callback is
    // how the lookup opens that list.
    lkpCli = c.lookup("lkpCli", "CLI_ID", "CLI_NOME", ficha.listaClientes(), [&ficha] { ficha.abrirListaClientes(); });
    // Only values from the list are accepted, and the lookup's second button is hidden.
    lkpCli->setSomenteLista(true);
    lkpCli->setSpdBtn2Visible(false);
    // The list is opened up front as well as through the callback, inside the error handler.
    TratadorErros::executar([&ficha] { ficha.abrirListaClientes(); });

    auto* form = new QFormLayout(areaMestre());
    form->setContentsMargins(12, 12, 12, 12);
    form->addRow(QStringLiteral("Contato"), edtNome);
    form->addRow(QStringLiteral("Fone"), c.editor("edtFone", "CLICONT_FONE"));
    form->addRow(QStringLiteral("Celular"), c.editor("edtCel", "CLICONT_CEL"));
    form->addRow(QStringLiteral("e-mail"), c.editor("edtEmail", "CLICONT_EMAIL"));
    form->addRow(QStringLiteral("Observações"), c.memo("memoObs", "CLICONT_OBS"));
    form->addRow(QStringLiteral("Cliente"), lkpCli);
    edtNome->setMinimumWidth(320);
}
