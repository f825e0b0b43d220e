/*
 * A described column holds a pointer to its domain and its own copy of the domain's display
 * settings, which is refreshed on construction and when the domain changes.
 */
#include "data/dic/TNDBDicField.h"

TNDBDicField::TNDBDicField(const QString& FieldName, const TNDBDicDomain& Domain)
    : FDomain(&Domain), FFieldName(FieldName)
{
    CopiarDominio();
}

void TNDBDicField::SetDomain(const TNDBDicDomain& Domain)
{
    // Setting the same domain again returns early, so the field's own changes to label, width or
    // visibility survive.
    if (FDomain == &Domain)
        return;
    FDomain = &Domain;
    CopiarDominio();
}

void TNDBDicField::CopiarDominio()
{
    DisplayLabel = FDomain->DisplayLabel;
    DisplayLabelPtr = FDomain->DisplayLabelPtr;
    DisplayFormat = FDomain->DisplayFormat;
    Currency = FDomain->Currency;
    DisplayWidth = FDomain->DisplayWidth;
    Visible = FDomain->Visible;
}
