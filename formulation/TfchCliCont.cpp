/*
 * Sets up the contact record: one CLICONT row read together with its client's name, written back
 * to CLICONT with the provider's update mode AtualizacaoDosDigitados, plus a list of every client
 * ordered by name for choosing the owner. Labels, the key field and the update and where flags are
 * applied in afterOpen. Before each post, Tdtm::Gen_Id is called on CLICONT_ID with the generator
 * GEN_CLICONT.
 */
#include "formulation/TfchCliCont.h"

#include "data/Tdtm.h"
#include "data/dataset/Field.h"

const QString TfchCliContTipo::Caption = QStringLiteral("Contato");

const TfchCliContTipo& TfchCliContTipo::instancia()
{
    static const TfchCliContTipo tipo;
    return tipo;
}

// Both datasets run on the connection shared through Tdtm.
TfchCliCont::TfchCliCont() : sdCliCont(Tdtm::instancia()->sqlCon()), sdLkpCli(Tdtm::instancia()->sqlCon())
{
    sdCliCont.setObjectName(QStringLiteral("sdCliCont"));
    sdCliCont.setCommandText(
        QStringLiteral("select CC.*, CLI_NOME from CLICONT CC inner join Cli on (Cli.Cli_Id = CC.Cli_Id) "
                       "where CliCont_Id = :CliCont_Id"));
    sdCliCont.DataSetProvider().setUpdateTableName(QStringLiteral("CLICONT"));
    sdCliCont.DataSetProvider().setUpdateMode(AtualizacaoDosDigitados);
    // Runs on every open, because the fields only exist once the query is open. CLI_NOME comes
    // from the join with Cli, so it is kept out of the update and where clauses; otherwise the
    // write to CLICONT would name a column that table lacks.
    sdCliCont.afterOpen = [](ds::DataSet& d) {
        static const std::pair<const char*, const char*> rotulos[] = {
            {"CLICONT_NOME", "Contato"}, {"CLICONT_FONE", "Fone"},       {"CLICONT_CEL", "Celular"},
            {"CLICONT_EMAIL", "e-mail"}, {"CLICONT_OBS", "Observações"}, {"CLI_ID", "Cliente"},
            {"CLI_NOME", "Cliente"}};
        for (const auto& [campo, rotulo] : rotulos)
            d.fieldByName(QLatin1String(campo)).setDisplayLabel(QString::fromUtf8(rotulo));
        d.fieldByName(QStringLiteral("CLICONT_ID")).setInKey(true);
        ds::Field& cliNome = d.fieldByName(QStringLiteral("CLI_NOME"));
        cliNome.setInUpdate(false);
        cliNome.setInWhere(false);
    };
    sdCliCont.beforePost = [](ds::DataSet& d) {
        Tdtm::instancia()->Gen_Id(d.fieldByName(QStringLiteral("CLICONT_ID")), QStringLiteral("GEN_CLICONT"));
    };

    sdLkpCli.setObjectName(QStringLiteral("sdLkpCli"));
    sdLkpCli.setCommandText(QStringLiteral("select CLI_ID, CLI_NOME from CLI order by Cli_Nome"));
    sdLkpCli.afterOpen = [](ds::DataSet& d) {
        d.fieldByName(QStringLiteral("CLI_ID")).setVisible(false);
        d.fieldByName(QStringLiteral("CLI_NOME")).setDisplayLabel(QStringLiteral("Cliente"));
        d.fieldByName(QStringLiteral("CLI_NOME")).setDisplayWidth(40);
    };
}

// Opens the client list only once; later calls keep the rows already read and do not re-query.
void TfchCliCont::abrirListaClientes()
{
    if (!sdLkpCli.active())
        sdLkpCli.open();
}
