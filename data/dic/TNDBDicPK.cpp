/*
 * A primary key whose insert and update messages both say that another record of the table already
 * has the same primary identification. A null table gives empty messages.
 */
#include "data/dic/TNDBDicPK.h"

#include "data/dic/TNDBDicTable.h"

TNDBDicPK::TNDBDicPK(const QString& PKName, const TNDBDicTable* Table) : TNDBDicRecRestr(PKName, PKName), FTable(Table)
{
    PreencherMensagens();
}

QString TNDBDicPK::GetAutoMsgErrInsert() const
{
    if (!FTable)
        return {};
    // PK_CLI yields "Já existe um outro registro de Cliente / Grupo de Soluções, com a mesma
    // identificação primária."
    return QStringLiteral("Já existe um outro registro de %1, com a mesma identificação primária.")
        .arg(FTable->Entity());
}

QString TNDBDicPK::GetAutoMsgErrUpdate() const
{
    return GetAutoMsgErrInsert();
}
