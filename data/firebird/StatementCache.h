#pragma once

#include "data/firebird/FbQuery.h"

#include <map>
#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>
#include <vector>

namespace Firebird {
class IStatement;
class IMessageMetadata;
}  // namespace Firebird

namespace fb {

// A statement prepared on a connection, with what a Query learns from it.
struct PreparedStatement {
    Firebird::IStatement* stmt = nullptr;
    Firebird::IMessageMetadata* inMeta = nullptr;
    Firebird::IMessageMetadata* outMeta = nullptr;
    unsigned tipo = 0;
    QStringList nomes;
    QVector<Column> colunas;

    PreparedStatement() = default;
    PreparedStatement(const PreparedStatement&) = delete;
    PreparedStatement& operator=(const PreparedStatement&) = delete;
    ~PreparedStatement();  // frees the statement, releases the metadata
};

// Statements of one connection kept for reuse by their text: preparing costs
// about as much as running a small query, and the same few statements run
// for every formulation of a batch. Freed before the connection detaches.
class StatementCache {
public:
    std::unique_ptr<PreparedStatement> take(const QString& sql);
    void give(const QString& sql, std::unique_ptr<PreparedStatement> statement);
    void clear();

private:
    static constexpr int kLimite = 128;
    std::map<QString, std::vector<std::unique_ptr<PreparedStatement>>> m_livres;
    int m_total = 0;
};

}  // namespace fb
