/*
 * Wraps one engine transaction handle and lets scopes nest over it. A Transaction starts its
 * handle when built and clears m_tra when it ends, so handle() throws afterwards and the
 * destructor rolls back only a live one. A TransactionScope either owns a new Transaction and
 * publishes it as the connection's ambient one, or, when one is already ambient, sets a numbered
 * savepoint in it. Its destructor undoes uncommitted work, and only the owning scope resets the
 * connection's ambient pointer and savepoint counter.
 */
#include "data/firebird/FbTransaction.h"

#include "data/firebird/FbApi.h"
#include "data/firebird/FbConnection.h"

namespace fb {

using namespace Firebird;

Transaction::Transaction(Connection& connection) : m_con(connection)
{
    // Read committed with record versions: reads take the last committed version instead of
    // waiting on an uncommitted writer, while conflicting writes wait for the lock instead of
    // failing at once.
    static const unsigned char tpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed, isc_tpb_rec_version,
                                        isc_tpb_wait};
    IAttachment* att = m_con.handle();
    m_tra = chamar([&](ThrowStatusWrapper* st) { return att->startTransaction(st, sizeof tpb, tpb); });
}

Transaction::~Transaction()
{
    if (!m_tra)
        return;
    try {
        rollback();
    } catch (...) {
        // Nothing sensible to do in a destructor; the engine rolls back on detach.
    }
}

void Transaction::commit()
{
    ITransaction* tra = handle();
    chamar([&](ThrowStatusWrapper* st) { tra->commit(st); });  // frees the handle on success
    // Cleared only after the commit succeeds, so a failed commit leaves the transaction live for
    // the destructor to roll back.
    m_tra = nullptr;
    m_con.trace(QStringLiteral("COMMIT"));
}

void Transaction::rollback()
{
    ITransaction* tra = handle();
    // Cleared before the call, so the transaction counts as ended even when the rollback fails;
    // the handle is then released below.
    m_tra = nullptr;
    m_con.trace(QStringLiteral("ROLLBACK"));
    try {
        chamar([&](ThrowStatusWrapper* st) { tra->rollback(st); });
    } catch (const Error&) {
        tra->release();
        throw;
    }
}

void Transaction::executeImmediate(const QString& sql)
{
    m_con.trace(sql);
    const QByteArray texto = sql.toUtf8();
    IAttachment* att = m_con.handle();
    ITransaction* tra = handle();
    chamar([&](ThrowStatusWrapper* st) {
        // The 3 is the SQL dialect; no input or output message is passed.
        att->execute(st, tra, texto.size(), texto.constData(), 3, nullptr, nullptr, nullptr, nullptr);
    });
}

ITransaction* Transaction::handle() const
{
    if (!m_tra)
        throw Error(QStringLiteral("A transação já foi encerrada."));
    return m_tra;
}

}  // namespace fb

namespace fb {

TransactionScope::TransactionScope(Connection& connection) : m_con(connection)
{
    if (Transaction* externa = m_con.m_ambient) {
        m_tr = externa;
        // Numbered per connection: the first nested scope gets KV_SP1, the next KV_SP2, and the
        // counter restarts when the outermost scope ends.
        m_savepoint = QStringLiteral("KV_SP%1").arg(++m_con.m_savepoints);
        m_tr->executeImmediate(QStringLiteral("SAVEPOINT ") + m_savepoint);
    } else {
        m_proprio = std::make_unique<Transaction>(m_con);
        m_tr = m_proprio.get();
        m_con.m_ambient = m_tr;
    }
}

TransactionScope::~TransactionScope()
{
    if (!m_encerrado) {
        try {
            if (m_proprio)
                m_proprio->rollback();
            else
                m_tr->executeImmediate(QStringLiteral("ROLLBACK TO SAVEPOINT ") + m_savepoint);
        } catch (...) {
        }
    }
    // A nested scope leaves the ambient transaction in place for its outer scope.
    if (m_proprio) {
        m_con.m_ambient = nullptr;
        m_con.m_savepoints = 0;
    }
}

void TransactionScope::commit()
{
    if (m_encerrado)
        return;
    if (m_proprio)
        m_proprio->commit();
    else
        m_tr->executeImmediate(QStringLiteral("RELEASE SAVEPOINT ") + m_savepoint);
    // Set only after the commit or release succeeds, so after a failure the destructor still rolls
    // back.
    m_encerrado = true;
}

}  // namespace fb
