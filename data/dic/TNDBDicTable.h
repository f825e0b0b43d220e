#pragma once

#include "data/dic/TNDBDicDomain.h"
#include "data/dic/TNDBDicField.h"

#include <QString>

#include <memory>
#include <vector>

// One described table: what one of its rows is called in messages, and its
// columns.
class TNDBDicTable {
public:
    TNDBDicTable(const QString& TableName, const QString& Entity, const QString& EntityPl);
    TNDBDicTable(const QString& TableName, TextoRes EntityPtr, TextoRes EntityPlPtr);
    TNDBDicTable(const TNDBDicTable&) = delete;
    TNDBDicTable& operator=(const TNDBDicTable&) = delete;

    const QString& TableName() const { return FTableName; }
    // Singular and plural name of a row; the string-table texts when given.
    QString Entity() const { return FEntityPtr ? FEntityPtr.texto() : FEntity; }
    QString EntityPl() const { return FEntityPlPtr ? FEntityPlPtr.texto() : FEntityPl; }

    // An empty label or a width of 0 keeps the domain's.
    TNDBDicField* AddField(const QString& FieldName, const TNDBDicDomain& Domain, const QString& DisplayLabel = {},
                           int DisplayWidth = 0);
    TNDBDicField* AddField(const QString& FieldName, const TNDBDicDomain& Domain, TextoRes DisplayLabelPtr,
                           int DisplayWidth = 0);

    int FieldCount() const { return int(LstFields.size()); }
    TNDBDicField& Fields(int Index) const { return *LstFields.at(Index); }
    // The first field of that name, ignoring case; null when none.
    TNDBDicField* FindField(const QString& FieldName) const;

private:
    TNDBDicField* Acrescentar(const QString& FieldName, const TNDBDicDomain& Domain, int DisplayWidth);

    QString FTableName;
    QString FEntity;
    QString FEntityPl;
    TextoRes FEntityPtr;
    TextoRes FEntityPlPtr;
    std::vector<std::unique_ptr<TNDBDicField>> LstFields;
};
