/*
 * Builds and runs one insert, update or delete for a change record. Each listed field is matched
 * by name against both the change and the source dataset, and AtualizacaoSql builds the statement
 * for the table and update mode. BeforeExecute and AfterExecute see the result, and the connection
 * runs it. The source is a provider or a simple dataset, and the simple one is asked first.
 */
#include "data/dataset/TNSQLUpdate.h"

#include "data/dataset/DataSet.h"
#include "data/dataset/DeltaRecord.h"
#include "data/dataset/Provider.h"
#include "data/dataset/TNSimpleDataSet.h"
#include "data/dataset/ValorAtual.h"
#include "data/firebird/FbConnection.h"
#include "data/firebird/FbError.h"

void TNSQLUpdate::setFieldNames(const QString& nomes)
{
    QString limpo;
    limpo.reserve(nomes.size());
    // Every character at or below code 32 goes, spaces inside a name included, so "A; B;\n C;"
    // becomes [A, B, C].
    for (const QChar c : nomes)
        if (c.unicode() > 32)
            limpo += c;
    m_campos = limpo.split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

void TNSQLUpdate::setDataSetProvider(ds::Provider* provider)
{
    m_provider = provider;
    // Passing null clears only this source and leaves the other as it was.
    if (provider)
        m_simpleDataSet = nullptr;
}

TNSimpleDataSet* TNSQLUpdate::SimpleDataSet() const
{
    return m_simpleDataSet.data();
}

void TNSQLUpdate::setSimpleDataSet(TNSimpleDataSet* dataSet)
{
    m_simpleDataSet = dataSet;
    if (dataSet)
        m_provider = nullptr;
}

ds::DataSet* TNSQLUpdate::DataSet() const
{
    // A simple dataset destroyed elsewhere reads as null through the QPointer, so the provider is
    // tried next.
    if (m_simpleDataSet)
        return m_simpleDataSet.data();
    return m_provider ? m_provider->dataSet() : nullptr;
}

fb::Connection* TNSQLUpdate::SQLConnection() const
{
    if (m_simpleDataSet)
        return &m_simpleDataSet->connection();
    return m_provider ? &m_provider->connection() : nullptr;
}

ds::UpdateMode TNSQLUpdate::UpdateMode() const
{
    if (m_simpleDataSet)
        return m_simpleDataSet->DataSetProvider().updateMode();
    return m_provider ? m_provider->updateMode() : ds::UpdateMode::WhereAll;
}

QVector<ds::CampoAtualizacao> TNSQLUpdate::campos(const ds::DeltaRecord& delta) const
{
    // Apply checks DataSet() before this runs. Any listed name missing from the change or from the
    // dataset throws.
    const ds::DataSet& dataSet = *DataSet();
    QVector<ds::CampoAtualizacao> r;
    r.reserve(m_campos.size());
    for (const QString& nome : m_campos) {
        const int i = delta.indexOf(nome);
        const ds::Field* flags = dataSet.findField(nome);
        if (i < 0 || !flags)
            throw fb::Error(QStringLiteral("Campo %1 não encontrado.").arg(nome));
        r.append(ds::AtualizacaoSql::campo(nome, *flags, delta, i));
    }
    return r;
}

void TNSQLUpdate::Apply(ds::UpdateKind kind, const ds::DeltaRecord& delta)
{
    if (!DataSet())
        throw fb::Error(QStringLiteral("DataSet indefinido."));
    fb::Connection* con = SQLConnection();
    if (!con)
        throw fb::Error(QStringLiteral("Conexão indefinida."));

    // Cleared first so that, when campos() throws, SQL() and Params() show no statement left from
    // an earlier call.
    m_comando = ds::ComandoSql();
    m_kind = kind;
    m_linhas = 0;
    m_comando = ds::AtualizacaoSql::montar(kind, m_tabela, UpdateMode(), campos(delta));

    if (BeforeExecute)
        BeforeExecute(*this);

    if (!m_comando.sql.isEmpty()) {
        if (kind != ds::UpdateKind::Insert)
            ds::AtualizacaoSql::reescreverNulos(m_comando);
        try {
            con->run([this](fb::Transaction& tr) {
                m_linhas = static_cast<qint64>(ds::AtualizacaoSql::executar(tr, m_comando));
            });
        } catch (...) {
            // RowsAffected reads -1, and AfterExecute is not raised when execution throws.
            m_linhas = -1;
            throw;
        }
    } else {
        m_linhas = 0;
    }

    if (AfterExecute)
        AfterExecute(*this);
}

void TNSQLUpdate::ApplyValorOpcional(const ds::DeltaRecord& delta, const QString& campoValor)
{
    // 0, a value left untouched, writes nothing.
    switch (TipoAlteracao(delta, campoValor)) {
    case 2:
        Apply(ds::UpdateKind::Insert, delta);
        break;
    case 3:
        Apply(ds::UpdateKind::Delete, delta);
        break;
    case 1:
        Apply(ds::UpdateKind::Modify, delta);
        break;
    default:
        break;
    }
}
