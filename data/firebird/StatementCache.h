#pragma once

#include "data/firebird/FbQuery.h"
#include "data/firebird/FbRef.h"

#include <map>
#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>
#include <vector>

namespace fb {

// A statement prepared on a connection, with what a Query learns from it.
struct PreparedStatement {
    Ref<Firebird::IStatement> stmt;
    Ref<Firebird::IMessageMetadata> inMeta;
    Ref<Firebird::IMessageMetadata> outMeta;
    unsigned tipo = 0;
    QStringList nomes;
    QVector<Column> colunas;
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
