#pragma once

#include "data/dic/TNDBDicRecRestr.h"

class TNDBDicTable;

// A foreign key of Table referring to FKTable: a record that refers to a
// missing one, or the delete of a record that others still refer to.
class TNDBDicFK : public TNDBDicRecRestr {
public:
    // Either table may be null: the messages that need it are then empty.
    TNDBDicFK(const QString& FKName, const TNDBDicTable* Table, const TNDBDicTable* FKTable);

    const TNDBDicTable* Table() const { return FTable; }
    const TNDBDicTable* FKTable() const { return FFKTable; }

    QString GetAutoMsgErrInsert() const override;
    QString GetAutoMsgErrUpdate() const override;
    QString GetAutoMsgErrDelete() const override;

private:
    const TNDBDicTable* FTable;
    const TNDBDicTable* FFKTable;
};
