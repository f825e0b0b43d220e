/*
 * Client list window on the shared connection, with a per-row "Clonar" command and a replacement
 * for the delete button. Cloning asks for a name, copies the client and its formulations through
 * TfchCliTipo::Clonar, then hands the new id to ReabrirLocalizar. Deletion goes through
 * ExcluirComDependencias and, on success, hands the removed id to ReabrirLocalizar.
 */
#include "formulation/ui/TlstCli.h"

#include "formulation/TfchCli.h"

#include "data/EUserException.h"
#include "data/Interacao.h"
#include "data/Tdtm.h"
#include "data/dataset/Field.h"
#include "data/dataset/ReabrirLocalizar.h"
#include "data/dataset/TNSimpleDataSet.h"
#include "ui/TratadorErros.h"
#include "ui/controls/TNBitBtn.h"

#include <QInputDialog>

const QString TlstCli::TituloClonar = QStringLiteral("Clonar Cliente e Formulações");
const QString TlstCli::RotuloClonar = QStringLiteral("Digite o novo nome de Cliente");

TlstCli::TlstCli(QWidget* parent) : TNdlgLista(Tdtm::instancia()->sqlCon(), parent)
{
    setWindowTitle(TfchCliTipo::CaptionLista);
    setSQL(TfchCliTipo::SqlLista);
    Dic = Tdtm::DicPadrao();
    btnClonar = adicionarComandoDaLinha(QStringLiteral("Clonar"), QStringLiteral("btnClonar"));
    connect(btnClonar, &QAbstractButton::clicked, this, &TlstCli::clonar);
    // The list is reloaded only when ExcluirComDependencias returns true; aplicado carries the
    // dependencias flag it set, not the outcome of the deletion.
    evtBtnExc = [](TNdlgLista& lista, ds::DataSet& d, bool& aplicado) {
        const int id = d.fieldByName(QStringLiteral("CLI_ID")).asInteger();
        bool dependencias = false;
        if (TfchCliTipo::ExcluirComDependencias(id, d.fieldByName(QStringLiteral("CLI_NOME")).asString(), dependencias))
            ReabrirLocalizar(lista.cdsMestre(), TCadRet{faExc, QStringLiteral("Cli_Id"), id, QString(), QVariant()});
        aplicado = dependencias;
    };
    AtualizarBotoes();
}

void TlstCli::clonar()
{
    ds::DataSet& d = cdsMestre();
    const int origem = d.fieldByName(QStringLiteral("CLI_ID")).asInteger();
    // The first suggestion comes from NomeClone; each later round starts from the text the user
    // last typed.
    QString nome = TfchCliTipo::NomeClone(d.fieldByName(QStringLiteral("CLI_NOME")).asString());
    // Repeats until the clone succeeds or the prompt is cancelled. A refused name (EUserException)
    // shows its message and asks again; any other error goes to TratadorErros and ends the
    // command.
    for (;;) {
        bool ok = false;
        nome = QInputDialog::getText(this, TituloClonar, RotuloClonar, QLineEdit::Normal, nome, &ok);
        if (!ok)
            return;
        try {
            const int novo = TfchCliTipo::Clonar(origem, nome);
            ReabrirLocalizar(d, TCadRet{faInc, QString(), QVariant(), QStringLiteral("Cli_Id"), novo});
            return;
        } catch (const EUserException& e) {
            Tdtm::instancia()->interacao().informar(e.mensagem());
        } catch (...) {
            TratadorErros::tratar(std::current_exception());
            return;
        }
    }
}
