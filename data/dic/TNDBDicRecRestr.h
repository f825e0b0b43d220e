#pragma once

#include "data/dataset/DataSetTypes.h"
#include "data/dic/TNDBDicRestr.h"

#include <QString>

// A constraint on records, with one message per kind of change that can
// break it. The messages are computed once, when the constraint is made.
class TNDBDicRecRestr : public TNDBDicRestr {
public:
    using TNDBDicRestr::TNDBDicRestr;

    // The automatic messages; empty here.
    virtual QString GetAutoMsgErrInsert() const;
    virtual QString GetAutoMsgErrUpdate() const;
    virtual QString GetAutoMsgErrDelete() const;

    QString GetMsg(ds::UpdateKind UpdateKind) const;

protected:
    // Called at the end of each derived constructor: virtual calls reach the
    // derived class only once it is constructed.
    void PreencherMensagens();

private:
    QString FMsgErrInsert;
    QString FMsgErrUpdate;
    QString FMsgErrDelete;
};
