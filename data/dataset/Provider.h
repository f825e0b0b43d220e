#pragma once

#include "data/dataset/DataSetTypes.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>

namespace fb {
class Connection;
class Error;
class Transaction;
}  // namespace fb

namespace ds {

class DataSet;
class DeltaRecord;

// Reads a query into a DataSet and writes the DataSet's change log back to
// one table. Parameters of the query are named (":Prod_Id").
class Provider {
public:
    // Called for each change before the provider writes it; setting
    // `applied` makes the provider write nothing for it (the handler took
    // over, usually through TNSQLUpdate).
    using BeforeUpdateRecord =
        std::function<void(const DeltaRecord& delta, UpdateKind kind, fb::Transaction& tr, bool& applied)>;
    using AfterUpdateRecord = std::function<void(const DeltaRecord& delta, UpdateKind kind, fb::Transaction& tr)>;

    explicit Provider(fb::Connection& connection, const QString& sql = QString());

    fb::Connection& connection() const { return *m_con; }
    void setConnection(fb::Connection& c) { m_con = &c; }

    const QString& sql() const { return m_sql; }
    void setSql(const QString& sql);

    // Query parameters, by name (case-insensitive). Unset parameters are NULL.
    QStringList paramNames() const;  // in order of first appearance, upper case
    void setParam(const QString& name, const QVariant& value);
    QVariant param(const QString& name) const;
    void clearParams();

    // The table written to; by default the first table after FROM.
    QString updateTableName() const;
    void setUpdateTableName(const QString& table) { m_tabela = table; }

    UpdateMode updateMode() const { return m_updateMode; }
    void setUpdateMode(UpdateMode m) { m_updateMode = m; }

    BeforeUpdateRecord beforeUpdateRecord;
    AfterUpdateRecord afterUpdateRecord;

    // Runs the query and loads the rows into `dataSet`. When the dataset has
    // no data fields yet they are created from the result columns: types,
    // sizes, required (NOT NULL columns of the update table), origin, and the
    // provider flags (columns of other tables are neither updated nor in the
    // WHERE part; BLOBs are never in the WHERE part; the primary key columns
    // of the update table are in the key). Existing fields are matched by
    // name and keep their settings.
    void fetch(DataSet& dataSet);

    // Writes every pending change of `dataSet` in one transaction (the
    // connection's ambient one when a scope is open). Each failed record goes
    // to the dataset's reconcile handler. Returns the number of errors; when
    // it exceeds maxErrors (-1: no limit) everything is rolled back.
    int applyUpdates(DataSet& dataSet, int maxErrors);

    // The dataset last read or written through this provider: its fields
    // carry the provider flags an update writer on this provider reads.
    DataSet* dataSet() const;

private:
    fb::Connection* m_con;
    QString m_sql;
    QVariantMap m_params;  // upper-case names
    QString m_tabela;
    UpdateMode m_updateMode = UpdateMode::WhereAll;
    QPointer<DataSet> m_dataSet;
};

}  // namespace ds
