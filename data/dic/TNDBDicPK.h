#pragma once

#include "data/dic/TNDBDicRecRestr.h"

class TNDBDicTable;

// A primary key: a second record with the same key.
class TNDBDicPK : public TNDBDicRecRestr {
public:
    // Table may be null: the messages are then empty.
    TNDBDicPK(const QString& PKName, const TNDBDicTable* Table);

    const TNDBDicTable* Table() const { return FTable; }

    QString GetAutoMsgErrInsert() const override;
    QString GetAutoMsgErrUpdate() const override;

private:
    const TNDBDicTable* FTable;
};
