#pragma once

#include "data/dic/TNDBDicRecRestr.h"

#include <QStringList>

class TNDBDicTable;

// A unique constraint: a second record with the same values in the
// constraint's columns, named for the user by FieldLabels.
class TNDBDicUQ : public TNDBDicRecRestr {
public:
    // Table may be null: the messages are then empty.
    TNDBDicUQ(const QString& IndexName, const TNDBDicTable* Table, const QStringList& FieldLabels);

    const TNDBDicTable* Table() const { return FTable; }
    const QStringList& FieldLabels() const { return FFieldLabels; }

    // "A", "A e B", "A B e C": blanks between the labels, " e" before the last.
    QString GetLabelFields() const;

    QString GetAutoMsgErrInsert() const override;
    QString GetAutoMsgErrUpdate() const override;
    QString GetAutoMsgErrDelete() const override;

private:
    const TNDBDicTable* FTable;
    QStringList FFieldLabels;
};
