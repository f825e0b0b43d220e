#pragma once

#include "data/dataset/DataSetTypes.h"

#include <QList>

namespace ds {
class DeltaRecord;
}
class TNSQLUpdate;

// Runs one update writer for a change. With useTransaction the writes are
// one unit: a transaction of the writer's connection, or a savepoint of the
// one already open there, undone when the writer fails (the error goes on).
void AplicarSQLUpdate(ds::UpdateKind kind, const ds::DeltaRecord& delta, TNSQLUpdate& writer,
                      bool useTransaction = true);

// The same for several writers of one change, all in one unit: in list order
// for modify and insert, in reverse order for delete (details go first).
void AplicarSQLUpdates(ds::UpdateKind kind, const ds::DeltaRecord& delta, const QList<TNSQLUpdate*>& writers,
                       bool useTransaction = true);
