/*
 * Keeps every dictionary entry in owning vectors, finds entries by name ignoring case, and turns
 * an engine error message into a sentence for the user by finding the known constraint the message
 * names. GetErrMsg tries unique constraints, then foreign keys, then primary keys, then free
 * restrictions. The first hit decides the sentence.
 */
#include "data/dic/TNDBDic.h"

namespace {

bool mesmoNome(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// A linear search in insertion order, so an entry added later under an already used name is never
// returned.
template <typename T> T* porNome(const std::vector<std::unique_ptr<T>>& lista, const QString& nome)
{
    for (const auto& item : lista)
        if (mesmoNome(item->RestrName(), nome))
            return item.get();
    return nullptr;
}

// Both sides are uppercased, so "uq_cli_nome" between quotes still matches. When a message names
// several entries, the one listed first wins, not the one that appears first in the text.
template <typename T> T* entreAspas(const std::vector<std::unique_ptr<T>>& lista, const QString& msg)
{
    const QString texto = msg.toUpper();
    for (const auto& item : lista)
        if (texto.contains(QLatin1Char('"') + item->RestrName().toUpper() + QLatin1Char('"')))
            return item.get();
    return nullptr;
}

}  // namespace

TNDBDic::TNDBDic() = default;
TNDBDic::~TNDBDic() = default;

// --- building --------------------------------------------------------------

TNDBDicTable* TNDBDic::AddTable(const QString& TableName, const QString& Entity, const QString& EntityPl)
{
    // emplace_back returns the new unique_ptr. The raw pointer stays valid when the vector grows,
    // because only the owning pointers move.
    return LstTable.emplace_back(std::make_unique<TNDBDicTable>(TableName, Entity, EntityPl)).get();
}

TNDBDicTable* TNDBDic::AddTable(const QString& TableName, TextoRes EntityPtr, TextoRes EntityPlPtr)
{
    return LstTable.emplace_back(std::make_unique<TNDBDicTable>(TableName, EntityPtr, EntityPlPtr)).get();
}

TNDBDicRestr* TNDBDic::AddRestr(const QString& RestrName, const QString& Descr)
{
    return LstRestr.emplace_back(std::make_unique<TNDBDicRestr>(RestrName, Descr)).get();
}

TNDBDicUQ* TNDBDic::AddUQ(const QString& IndexName, const TNDBDicTable* Table, const QStringList& FieldLabels)
{
    return LstUQ.emplace_back(std::make_unique<TNDBDicUQ>(IndexName, Table, FieldLabels)).get();
}

TNDBDicFK* TNDBDic::AddFK(const QString& FKName, const TNDBDicTable* Table, const TNDBDicTable* FKTable)
{
    return LstFK.emplace_back(std::make_unique<TNDBDicFK>(FKName, Table, FKTable)).get();
}

TNDBDicPK* TNDBDic::AddPK(const QString& PKName, const TNDBDicTable* Table)
{
    return LstPK.emplace_back(std::make_unique<TNDBDicPK>(PKName, Table)).get();
}

// --- lookups ---------------------------------------------------------------

TNDBDicTable* TNDBDic::FindTable(const QString& TableName) const
{
    // Tables are searched by TableName rather than RestrName, so porNome does not apply here.
    for (const auto& tabela : LstTable)
        if (mesmoNome(tabela->TableName(), TableName))
            return tabela.get();
    return nullptr;
}

TNDBDicRestr* TNDBDic::FindRestr(const QString& RestrName) const
{
    return porNome(LstRestr, RestrName);
}

TNDBDicUQ* TNDBDic::FindUQ(const QString& UQName) const
{
    return porNome(LstUQ, UQName);
}

TNDBDicFK* TNDBDic::FindFK(const QString& FKName) const
{
    return porNome(LstFK, FKName);
}

TNDBDicPK* TNDBDic::FindPK(const QString& PKName) const
{
    return porNome(LstPK, PKName);
}

TNDBDicField* TNDBDic::FindField(const QString& FieldName) const
{
    for (const auto& tabela : LstTable)
        if (TNDBDicField* campo = tabela->FindField(FieldName))
            return campo;
    return nullptr;
}

TNDBDicField* TNDBDic::FindField(const QString& FieldName, const QString& TableName) const
{
    const TNDBDicTable* tabela = FindTable(TableName);
    // An unknown table gives null; there is no fallback to the other tables.
    return tabela ? tabela->FindField(FieldName) : nullptr;
}

QString TNDBDic::GetFieldDisplayLabel(const QString& FieldName) const
{
    const TNDBDicField* campo = FindField(FieldName);
    return campo ? campo->Label() : QString();
}

TNDBDicUQ* TNDBDic::FindUQInMsg(const QString& Msg) const
{
    return entreAspas(LstUQ, Msg);
}

TNDBDicFK* TNDBDic::FindFKInMsg(const QString& Msg) const
{
    return entreAspas(LstFK, Msg);
}

TNDBDicPK* TNDBDic::FindPKInMsg(const QString& Msg) const
{
    return entreAspas(LstPK, Msg);
}

TNDBDicRestr* TNDBDic::FindRestrInMsg(const QString& Msg) const
{
    // Restriction names match as plain substrings without quotes, so a restriction named CK_VALOR
    // would also match a message containing CK_VALOR_MIN.
    const QString texto = Msg.toUpper();
    for (const auto& restr : LstRestr)
        // An empty name would be found in every message.
        if (!restr->RestrName().isEmpty() && texto.contains(restr->RestrName().toUpper()))
            return restr.get();
    return nullptr;
}

// --- error translation -----------------------------------------------------

QString TNDBDic::GetErrMsg(const QString& ExceptMsg, ds::UpdateKind UpdateKind) const
{
    // A found constraint returns its message even when that message is empty; the search does not
    // go on to later kinds or to the raw message.
    if (const TNDBDicUQ* uq = FindUQInMsg(ExceptMsg))
        return uq->GetMsg(UpdateKind);
    if (const TNDBDicFK* fk = FindFKInMsg(ExceptMsg))
        return fk->GetMsg(UpdateKind);
    if (const TNDBDicPK* pk = FindPKInMsg(ExceptMsg))
        return pk->GetMsg(UpdateKind);
    if (const TNDBDicRestr* restr = FindRestrInMsg(ExceptMsg))
        return restr->RestrDesc();
    return ExceptMsg;
}
