/*
 * A foreign key whose automatic messages are built from the entity names of the table holding the
 * key and the table it refers to. PreencherMensagens is called in the constructor body, after the
 * member initialisers have stored both table pointers.
 */
#include "data/dic/TNDBDicFK.h"

#include "data/dic/TNDBDicTable.h"

TNDBDicFK::TNDBDicFK(const QString& FKName, const TNDBDicTable* Table, const TNDBDicTable* FKTable)
    : TNDBDicRecRestr(FKName, FKName), FTable(Table), FFKTable(FKTable)
{
    PreencherMensagens();
}

QString TNDBDicFK::GetAutoMsgErrInsert() const
{
    if (!FFKTable)
        return {};
    // Only the referred table is needed here; FK_FORM_CLI yields "A referencia de Cliente / Grupo
    // de Soluções não foi encontrada."
    return QStringLiteral("A referencia de %1 não foi encontrada.").arg(FFKTable->Entity());
}

QString TNDBDicFK::GetAutoMsgErrUpdate() const
{
    return GetAutoMsgErrInsert();
}

QString TNDBDicFK::GetAutoMsgErrDelete() const
{
    if (!FTable || !FFKTable)
        return {};
    return QStringLiteral("Exclusão não permitida. Há registros de %1 relacionados ao registro de %2")
        .arg(FTable->EntityPl(), FFKTable->Entity());
}
