/*
 * Prepares and carries out the copy of one formulation to a client. The constructor reads the
 * source's name and client, then builds an in-memory destination record whose name and client are
 * required, and appends it filled with the source's values. Copiar posts the record, which runs
 * conferirDestino as its before-post check. It then copies the formulation and rewrites the copy's
 * prices inside one transaction.
 */
#include "formulation/CopiaFormulacao.h"

#include "formulation/PrecosFormulacao.h"

#include "data/EUserException.h"
#include "data/Tdtm.h"
#include "data/firebird/FbQuery.h"

namespace {

// Gives NULL when no client row exists. It fills CLI_NOME and also serves as the check that the
// client exists.
QVariant nomeDoCliente(Tdtm& dtm, const QVariant& cliId)
{
    QVariant nome;
    dtm.executar([&](fb::Transaction& tr) {
        fb::Query q(tr, QStringLiteral("select Cli_Nome from Cli where Cli_Id = :Cli_Id"));
        q.bind(QStringLiteral("Cli_Id"), cliId);
        q.open();
        if (q.next())
            nome = q.value(0);
    });
    return nome;
}

}  // namespace

CopiaFormulacao::CopiaFormulacao(Tdtm& dtm, int origFormId) : m_dtm(dtm), m_origFormId(origFormId)
{
    bool achou = false;
    m_dtm.executar([&](fb::Transaction& tr) {
        fb::Query q(tr, QStringLiteral("select F.Form_Nome, F.Cli_Id, C.Cli_Nome from Form F "
                                       "left join Cli C on (C.Cli_Id = F.Cli_Id) where F.Form_Id = :Form_Id"));
        q.bind(QStringLiteral("Form_Id"), origFormId);
        q.open();
        if (q.next()) {
            achou = true;
            m_origFormNome = q.value(0).toString();
            // With the left join the client may be missing. A NULL Cli_Id converts to 0.
            m_origCliId = q.value(1).toInt();
            m_origCliNome = q.value(2).toString();
        }
    });
    if (!achou)
        throw EUserException(QStringLiteral("Solução de origem não encontrada."));

    ds::Field& nome = m_destino.addField(QStringLiteral("FORM_NOME"), ds::FieldType::String, 50);
    nome.setRequired(true);
    nome.setLinhaUnica(true);
    m_destino.fieldByName(QStringLiteral("FORM_NOME")).setDisplayLabel(QStringLiteral("Nome da Formulação"));
    ds::Field& cli = m_destino.addField(QStringLiteral("CLI_ID"), ds::FieldType::Integer);
    cli.setRequired(true);
    cli.setDisplayLabel(QStringLiteral("Cliente"));
    // Each change of CLI_ID, including the initial one below, looks the client's name up again.
    cli.onChange = [this](ds::Field& f) {
        m_destino.fieldByName(QStringLiteral("CLI_NOME")).setValue(nomeDoCliente(m_dtm, f.value()));
    };
    m_destino.addField(QStringLiteral("CLI_NOME"), ds::FieldType::String, 60)
        .setDisplayLabel(QStringLiteral("Cliente"));
    m_destino.beforePost = [this](ds::DataSet& d) { conferirDestino(d); };

    m_destino.open();
    m_destino.append();
    // Setting this triggers the lookup that fills CLI_NOME.
    m_destino.fieldByName(QStringLiteral("CLI_ID")).setValue(m_origCliId);
    m_destino.fieldByName(QStringLiteral("FORM_NOME")).setValue(m_origFormNome);
}

void CopiaFormulacao::conferirDestino(ds::DataSet& d)
{
    ds::Field& nome = d.fieldByName(QStringLiteral("FORM_NOME"));
    // A name of blanks would reach the copy as no name at all.
    if (!nome.isNull() && nome.asString().trimmed().isEmpty())
        nome.clear();
    const ds::Field& cli = d.fieldByName(QStringLiteral("CLI_ID"));
    if (nome.isNull() || cli.isNull())
        return;  // the post's own check names the missing field
    if (nomeDoCliente(m_dtm, cli.value()).isNull())
        throw EUserException(QStringLiteral("Cliente %1 não encontrado.").arg(cli.asInteger()));
    // Any nonzero id means the client already uses this name. For example, keeping the source's
    // name and client hits MsgNomeUsado until the name is changed.
    if (m_dtm.Get_Form_Id(nome.asString(), cli.asInteger()) != 0)
        throw EUserException(MsgNomeUsado);
}

int CopiaFormulacao::Copiar()
{
    // After an earlier successful post the record is in Browse. Editing it makes post run the
    // checks again.
    if (m_destino.state() == ds::DataSetState::Browse)
        m_destino.edit();
    m_destino.post();
    const QString nome = m_destino.fieldByName(QStringLiteral("FORM_NOME")).asString();
    const int cliId = m_destino.fieldByName(QStringLiteral("CLI_ID")).asInteger();
    // Commit is reached only when both the copy and the price rewrite succeed.
    Tdtm::Transacao tr(m_dtm);
    const int novo = m_dtm.CP_Form(m_origFormId, cliId, nome);
    // The copy's prices follow its data now, whatever the original's were.
    m_dtm.executar([novo](fb::Transaction& t) { PrecosFormulacao::Regravar(t, novo); });
    tr.commit();
    return novo;
}
