#pragma once

#include <QString>

#include <memory>

namespace Firebird {
class ITransaction;
}

namespace fb {

class Connection;

// A read-committed transaction that waits on locks. Rolled back on
// destruction unless committed, so an exception leaves nothing half written.
class Transaction {
public:
    explicit Transaction(Connection& connection);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();
    void rollback();
    bool isActive() const { return m_tra != nullptr; }

    // Runs a statement that needs no parameters and returns no rows (DDL, PSQL blocks).
    void executeImmediate(const QString& sql);

    Connection& connection() const { return m_con; }
    Firebird::ITransaction* handle() const;

private:
    Connection& m_con;
    Firebird::ITransaction* m_tra = nullptr;
};

}  // namespace fb

namespace fb {

// Work that is stored all or nothing. While a scope is open, everything run
// through Connection::run joins its transaction. A scope opened inside
// another becomes a savepoint of it: its failure undoes only its own work.
// Not committing (an exception) rolls back.
class TransactionScope {
public:
    explicit TransactionScope(Connection& connection);
    ~TransactionScope();
    TransactionScope(const TransactionScope&) = delete;
    TransactionScope& operator=(const TransactionScope&) = delete;

    void commit();
    Transaction& transaction() const { return *m_tr; }

private:
    Connection& m_con;
    std::unique_ptr<Transaction> m_proprio;  // outermost scope only
    Transaction* m_tr;
    QString m_savepoint;  // nested scopes only
    bool m_encerrado = false;
};

}  // namespace fb
