#include "data/firebird/FbTransaction.h"

#include "data/firebird/FbApi.h"
#include "data/firebird/FbConnection.h"

namespace fb {

using namespace Firebird;

Transaction::Transaction(Connection& connection) : m_con(connection)
{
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
    m_tra = nullptr;
    m_con.trace(QStringLiteral("COMMIT"));
}

void Transaction::rollback()
{
    ITransaction* tra = handle();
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
