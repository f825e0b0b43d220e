#pragma once

#include "data/dataset/AtualizacaoSql.h"
#include "data/dataset/DataSetTypes.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

namespace fb {
class Connection;
}
namespace ds {
class DataSet;
class DeltaRecord;
class Provider;
}  // namespace ds
class TNSimpleDataSet;

// Writes one change of a dataset's change log to one table, with a field
// list of its own: how the outer-join grids store a grid row as an insert,
// update or delete of their composition table. The provider flags are read
// from the fields of DataSet() (by name); the values from the change.
class TNSQLUpdate {
public:
    using Evento = std::function<void(TNSQLUpdate& sender)>;

    TNSQLUpdate() = default;
    TNSQLUpdate(const TNSQLUpdate&) = delete;
    TNSQLUpdate& operator=(const TNSQLUpdate&) = delete;

    // Names separated by ";"; blanks and line breaks are dropped on assignment.
    QString FieldNames() const { return m_campos.join(QStringLiteral("; ")); }
    void setFieldNames(const QString& nomes);
    const QStringList& fieldList() const { return m_campos; }

    const QString& TableName() const { return m_tabela; }
    void setTableName(const QString& tabela) { m_tabela = tabela; }

    // The fields come from a provider's dataset or from a simple dataset;
    // setting one clears the other.
    ds::Provider* DataSetProvider() const { return m_provider; }
    void setDataSetProvider(ds::Provider* provider);
    TNSimpleDataSet* SimpleDataSet() const;
    void setSimpleDataSet(TNSimpleDataSet* dataSet);

    Evento BeforeExecute;
    Evento AfterExecute;

    ds::DataSet* DataSet() const;
    fb::Connection* SQLConnection() const;
    ds::UpdateMode UpdateMode() const;  // where-all when neither source is set

    // The statement of the last Apply (empty when nothing was to be done)
    // and its parameters in marker order.
    const QString& SQL() const { return m_comando.sql; }
    const QVector<ds::ParametroSql>& Params() const { return m_comando.params; }
    ds::UpdateKind UpdateKind() const { return m_kind; }
    // Rows of the last execution: 0 when nothing ran, -1 when it failed.
    qint64 RowsAffected() const { return m_linhas; }

    // Builds and runs the statement of `kind` for `delta`, in the
    // connection's open transaction or in one of its own. Errors are fb::Error.
    void Apply(ds::UpdateKind kind, const ds::DeltaRecord& delta);
    // A row of an outer-join grid, stored by its value column: a value where
    // there was none is inserted, a value cleared is deleted, any other
    // change is updated; an unchanged value writes nothing.
    void ApplyValorOpcional(const ds::DeltaRecord& delta, const QString& campoValor);

private:
    QVector<ds::CampoAtualizacao> campos(const ds::DeltaRecord& delta) const;

    QStringList m_campos;
    QString m_tabela;
    ds::Provider* m_provider = nullptr;
    QPointer<TNSimpleDataSet> m_simpleDataSet;
    ds::ComandoSql m_comando;
    ds::UpdateKind m_kind = ds::UpdateKind::Modify;
    qint64 m_linhas = 0;
};
