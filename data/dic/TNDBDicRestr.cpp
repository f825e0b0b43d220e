/*
 * Stores the restriction's name and description, both fixed at construction.
 */
#include "data/dic/TNDBDicRestr.h"

TNDBDicRestr::TNDBDicRestr(const QString& RestrName, const QString& RestrDesc)
    : FRestrName(RestrName), FRestrDesc(RestrDesc)
{
}

TNDBDicRestr::~TNDBDicRestr() = default;
