#pragma once

#include <QString>

namespace Firebird { class ITransaction; }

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
