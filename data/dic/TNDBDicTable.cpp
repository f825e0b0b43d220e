/*
 * Builds one table's description. The table owns its fields through unique_ptrs, so the pointers
 * AddField returns stay valid while the table lives, even as the vector grows. Both AddField
 * overloads create the field through Acrescentar and then set the label; FindField searches by
 * name without regard to case.
 */
#include "data/dic/TNDBDicTable.h"

TNDBDicTable::TNDBDicTable(const QString& TableName, const QString& Entity, const QString& EntityPl)
    : FTableName(TableName), FEntity(Entity), FEntityPl(EntityPl)
{
}

TNDBDicTable::TNDBDicTable(const QString& TableName, TextoRes EntityPtr, TextoRes EntityPlPtr)
    : FTableName(TableName), FEntityPtr(EntityPtr), FEntityPlPtr(EntityPlPtr)
{
}

TNDBDicField* TNDBDicTable::Acrescentar(const QString& FieldName, const TNDBDicDomain& Domain, int DisplayWidth)
{
    // The field is built from the domain; emplace_back returns the new element, and its raw
    // pointer is taken for the caller.
    auto* campo = LstFields.emplace_back(std::make_unique<TNDBDicField>(FieldName, Domain)).get();
    // A width of 0 leaves whatever width the field took when it was built.
    if (DisplayWidth != 0)
        campo->DisplayWidth = DisplayWidth;
    return campo;
}

TNDBDicField* TNDBDicTable::AddField(const QString& FieldName, const TNDBDicDomain& Domain, const QString& DisplayLabel,
                                     int DisplayWidth)
{
    TNDBDicField* campo = Acrescentar(FieldName, Domain, DisplayWidth);
    if (!DisplayLabel.isEmpty()) {
        campo->DisplayLabel = DisplayLabel;
        // The domain's string-table label would otherwise hide the field's own.
        campo->DisplayLabelPtr = {};
    }
    return campo;
}

TNDBDicField* TNDBDicTable::AddField(const QString& FieldName, const TNDBDicDomain& Domain, TextoRes DisplayLabelPtr,
                                     int DisplayWidth)
{
    TNDBDicField* campo = Acrescentar(FieldName, Domain, DisplayWidth);
    // A null DisplayLabelPtr leaves the label the field got when it was built.
    if (DisplayLabelPtr)
        campo->DisplayLabelPtr = DisplayLabelPtr;
    return campo;
}

TNDBDicField* TNDBDicTable::FindField(const QString& FieldName) const
{
    // Linear scan in insertion order.
    for (const auto& campo : LstFields)
        if (campo->FieldName().compare(FieldName, Qt::CaseInsensitive) == 0)
            return campo.get();
    return nullptr;
}
