#pragma once

#include "data/dataset/DataSet.h"
#include "data/dataset/Provider.h"

#include <initializer_list>
#include <utility>

namespace fb {
class Connection;
}

// A dataset that brings its own query and provider: the form sets the
// statement, the parameters and, through DataSetProvider(), the update mode
// and the before/after-update-record handlers, all on one object.
class TNSimpleDataSet : public ds::DataSet {
    Q_OBJECT

public:
    explicit TNSimpleDataSet(fb::Connection& connection, QObject* parent = nullptr);
    ~TNSimpleDataSet() override;

    ds::Provider& DataSetProvider() { return m_provider; }
    const ds::Provider& DataSetProvider() const { return m_provider; }

    fb::Connection& connection() const { return m_provider.connection(); }

    // The query; its ":Name" parameters are set with setParam().
    const QString& commandText() const { return m_provider.sql(); }
    void setCommandText(const QString& sql) { m_provider.setSql(sql); }

    // Reads the rows again for other parameter values: closes, sets each
    // parameter given and opens.
    void reabrir(std::initializer_list<std::pair<QString, QVariant>> parametros);

private:
    ds::Provider m_provider;
};
