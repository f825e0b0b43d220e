#pragma once

#include "data/dic/TNDBDicDomain.h"

#include <QString>

// One described column. It starts as a copy of its domain's display
// settings; a form may change them afterwards (Visible, for one listing).
class TNDBDicField {
public:
    TNDBDicField(const QString& FieldName, const TNDBDicDomain& Domain);

    const QString& FieldName() const { return FFieldName; }
    const TNDBDicDomain& Domain() const { return *FDomain; }
    // Taking another domain copies its settings again, dropping the
    // field's own label and width.
    void SetDomain(const TNDBDicDomain& Domain);

    // The label to show: the string-table one first, else the text.
    QString Label() const { return DisplayLabelPtr ? DisplayLabelPtr.texto() : DisplayLabel; }

    QString DisplayLabel;
    TextoRes DisplayLabelPtr;
    QString DisplayFormat;
    int DisplayWidth = 0;
    bool Currency = false;
    bool Visible = true;

private:
    void CopiarDominio();

    const TNDBDicDomain* FDomain;
    QString FFieldName;
};
