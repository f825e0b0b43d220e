#pragma once

#include <QString>
#include <QVariant>

// The mode a record is opened for, and what happened to it.
enum TDBFormAction { faInc = 0, faEdt = 1, faExc = 2, faCon = 3, faErr = 4 };

// What every record entry point returns.
struct TCadRet {
    TDBFormAction DBAction = faCon;
    QString KeyFields;  // ";"-separated key field names it was opened with
    QVariant KeyValues;  // the key values; after a stored insert or edit, the record's current key
    QString Fields;  // the caller's return-field list
    QVariant FieldValues;  // after a stored insert or edit: one value, or a QVariantList for several fields
};
