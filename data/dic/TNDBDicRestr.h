#pragma once

#include <QString>

// A named database restriction with a fixed message for the user.
class TNDBDicRestr {
public:
    TNDBDicRestr(const QString& RestrName, const QString& RestrDesc);
    virtual ~TNDBDicRestr();
    TNDBDicRestr(const TNDBDicRestr&) = delete;
    TNDBDicRestr& operator=(const TNDBDicRestr&) = delete;

    const QString& RestrName() const { return FRestrName; }
    const QString& RestrDesc() const { return FRestrDesc; }

private:
    QString FRestrName;
    QString FRestrDesc;
};
