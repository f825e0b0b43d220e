/*
 * Builds a unique constraint's user messages from the table's singular row name and the joined
 * column labels. The constructor fills the messages at once, so the table and labels must already
 * be stored by then.
 */
#include "data/dic/TNDBDicUQ.h"

#include "data/dic/TNDBDicTable.h"

TNDBDicUQ::TNDBDicUQ(const QString& IndexName, const TNDBDicTable* Table, const QStringList& FieldLabels)
    : TNDBDicRecRestr(IndexName, IndexName), FTable(Table), FFieldLabels(FieldLabels)
{
    // Runs after FTable and FFieldLabels are initialised, since the message methods read both.
    PreencherMensagens();
}

QString TNDBDicUQ::GetLabelFields() const
{
    QString texto;
    for (qsizetype i = 0; i < FFieldLabels.size(); ++i) {
        if (i > 0)
            texto += i == FFieldLabels.size() - 1 ? QStringLiteral(" e ") : QStringLiteral(" ");
        texto += FFieldLabels.at(i);
    }
    return texto;
}

QString TNDBDicUQ::GetAutoMsgErrInsert() const
{
    if (!FTable)
        return {};
    return QStringLiteral("Já existe um outro registro de %1, com os mesmos valores para %2.")
        .arg(FTable->Entity(), GetLabelFields());
}

QString TNDBDicUQ::GetAutoMsgErrUpdate() const
{
    return GetAutoMsgErrInsert();
}

QString TNDBDicUQ::GetAutoMsgErrDelete() const
{
    if (!FTable)
        return {};
    // The index is named by the restriction name, which the constructor set to IndexName.
    return QStringLiteral("Erro de exclusão de %1, com o índice %2").arg(FTable->Entity(), RestrName());
}
