/*
 * Runs the update writers of one change and, when asked, wraps them in a transaction scope of the
 * first writer's connection; the single-writer form is the list form with one entry.
 */
#include "data/dataset/AplicarSQLUpdate.h"

#include "data/dataset/TNSQLUpdate.h"
#include "data/firebird/FbConnection.h"
#include "data/firebird/FbTransaction.h"

#include <algorithm>
#include <memory>

void AplicarSQLUpdate(ds::UpdateKind kind, const ds::DeltaRecord& delta, TNSQLUpdate& writer, bool useTransaction)
{
    AplicarSQLUpdates(kind, delta, {&writer}, useTransaction);
}

void AplicarSQLUpdates(ds::UpdateKind kind, const ds::DeltaRecord& delta, const QList<TNSQLUpdate*>& writers,
                       bool useTransaction)
{
    // An empty list does nothing, not even open a transaction.
    if (writers.isEmpty())
        return;
    QList<TNSQLUpdate*> ordem = writers;
    if (kind == ds::UpdateKind::Delete)
        std::reverse(ordem.begin(), ordem.end());

    // Without a connection there is no transaction to open: Apply reports it.
    std::unique_ptr<fb::TransactionScope> escopo;
    if (useTransaction) {
        if (fb::Connection* con = writers.first()->SQLConnection())
            escopo = std::make_unique<fb::TransactionScope>(*con);
    }
    // An Apply that throws skips the commit, so the scope ends uncommitted as the exception
    // unwinds.
    for (TNSQLUpdate* w : ordem)
        w->Apply(kind, delta);
    if (escopo)
        escopo->commit();
}
