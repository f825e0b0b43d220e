#pragma once

#include "data/dataset/DataSetTypes.h"
#include "data/dic/TNDBDicDomain.h"
#include "data/dic/TNDBDicFK.h"
#include "data/dic/TNDBDicField.h"
#include "data/dic/TNDBDicPK.h"
#include "data/dic/TNDBDicRestr.h"
#include "data/dic/TNDBDicTable.h"
#include "data/dic/TNDBDicUQ.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace ds {
class Field;
}

// What the user interface knows about the database: how to show its columns
// and how to explain a refused change. The dictionary owns every entry.
//
// Names are compared ignoring case, and the first entry of a name wins.
class TNDBDic {
public:
    TNDBDic();
    ~TNDBDic();
    TNDBDic(const TNDBDic&) = delete;
    TNDBDic& operator=(const TNDBDic&) = delete;

    // Building. A null table makes the messages that need it empty.
    TNDBDicTable* AddTable(const QString& TableName, const QString& Entity, const QString& EntityPl);
    TNDBDicTable* AddTable(const QString& TableName, TextoRes EntityPtr, TextoRes EntityPlPtr);
    TNDBDicRestr* AddRestr(const QString& RestrName, const QString& Descr);
    TNDBDicUQ* AddUQ(const QString& IndexName, const TNDBDicTable* Table, const QStringList& FieldLabels);
    // Table holds the foreign key; FKTable is the table it refers to.
    TNDBDicFK* AddFK(const QString& FKName, const TNDBDicTable* Table, const TNDBDicTable* FKTable);
    TNDBDicPK* AddPK(const QString& PKName, const TNDBDicTable* Table);

    int TableCount() const { return int(LstTable.size()); }
    int RestrCount() const { return int(LstRestr.size()); }
    int UQCount() const { return int(LstUQ.size()); }
    int FKCount() const { return int(LstFK.size()); }
    int PKCount() const { return int(LstPK.size()); }
    TNDBDicTable& Tables(int Index) const { return *LstTable.at(Index); }
    TNDBDicRestr& Restr(int Index) const { return *LstRestr.at(Index); }
    TNDBDicUQ& UQ(int Index) const { return *LstUQ.at(Index); }
    TNDBDicFK& FK(int Index) const { return *LstFK.at(Index); }
    TNDBDicPK& PK(int Index) const { return *LstPK.at(Index); }

    // Lookups by name; null when none.
    TNDBDicTable* FindTable(const QString& TableName) const;
    TNDBDicRestr* FindRestr(const QString& RestrName) const;
    TNDBDicUQ* FindUQ(const QString& UQName) const;
    TNDBDicFK* FindFK(const QString& FKName) const;
    TNDBDicPK* FindPK(const QString& PKName) const;
    // The first field of that name in any table, tables in order.
    TNDBDicField* FindField(const QString& FieldName) const;
    TNDBDicField* FindField(const QString& FieldName, const QString& TableName) const;
    // Empty when the field is not described.
    QString GetFieldDisplayLabel(const QString& FieldName) const;

    // The constraint an engine message names. Keys and unique constraints
    // must appear between double quotes, as the engine writes them, so that
    // UQ_CLI_NOME is not taken for UQ_CLI_NOME_X; restrictions anywhere.
    TNDBDicUQ* FindUQInMsg(const QString& Msg) const;
    TNDBDicFK* FindFKInMsg(const QString& Msg) const;
    TNDBDicPK* FindPKInMsg(const QString& Msg) const;
    TNDBDicRestr* FindRestrInMsg(const QString& Msg) const;

    // The sentence for the user about a refused change; the engine's message
    // unchanged when it names no known constraint. Empty when the constraint
    // has no message for this kind of change.
    QString GetErrMsg(const QString& ExceptMsg, ds::UpdateKind UpdateKind) const;

    // Gives a result-set field the display settings of its column, and keeps
    // the dictionary field in the field's tag (null when not described).
    void FormatField(ds::Field& Field) const;
    // The dictionary field FormatField left in the tag, or null.
    static const TNDBDicField* CampoDic(const ds::Field& Field);
    // After FormatField: a described field without a display-text handler of
    // its own gets its domain's texts (handler, else texts by code). Integer
    // fields shown through a handler are aligned left, like text.
    static void AplicarTextoExibicao(ds::Field& Field);

private:
    std::vector<std::unique_ptr<TNDBDicTable>> LstTable;
    std::vector<std::unique_ptr<TNDBDicRestr>> LstRestr;
    std::vector<std::unique_ptr<TNDBDicUQ>> LstUQ;
    std::vector<std::unique_ptr<TNDBDicFK>> LstFK;
    std::vector<std::unique_ptr<TNDBDicPK>> LstPK;
};
