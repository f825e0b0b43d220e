/*
 * Base-class message sources return empty strings. PreencherMensagens stores their results once,
 * and GetMsg hands back the stored text for the kind of change a record had refused.
 */
#include "data/dic/TNDBDicRecRestr.h"

QString TNDBDicRecRestr::GetAutoMsgErrInsert() const
{
    return {};
}

QString TNDBDicRecRestr::GetAutoMsgErrUpdate() const
{
    return {};
}

QString TNDBDicRecRestr::GetAutoMsgErrDelete() const
{
    return {};
}

void TNDBDicRecRestr::PreencherMensagens()
{
    FMsgErrInsert = GetAutoMsgErrInsert();
    FMsgErrUpdate = GetAutoMsgErrUpdate();
    FMsgErrDelete = GetAutoMsgErrDelete();
}

QString TNDBDicRecRestr::GetMsg(ds::UpdateKind UpdateKind) const
{
    switch (UpdateKind) {
    case ds::UpdateKind::Modify:
        return FMsgErrUpdate;
    case ds::UpdateKind::Insert:
        return FMsgErrInsert;
    case ds::UpdateKind::Delete:
        return FMsgErrDelete;
    }
    // Reached only for an UpdateKind value outside the three cases; the message is then empty.
    return {};
}
