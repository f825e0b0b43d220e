#pragma once

#include "data/dataset/DataSetTypes.h"

#include <QString>
#include <QVector>

namespace ds {

class DataSet;
class Field;

// One record of a dataset's change log as the resolvers see it: the kind of
// change and, per field of the dataset, the old and the new value.
//  - Modify: old = the values before the change; new = the value of each
//    changed field, empty for the unchanged ones.
//  - Insert: old empty; new = every value assigned since the insert.
//  - Delete: old = the values of the deleted record; new empty.
class DeltaRecord {
public:
    DeltaRecord(const DataSet& dataSet, UpdateKind kind, QVector<DeltaValue> oldValues, QVector<DeltaValue> newValues);

    const DataSet& dataSet() const { return *m_dataSet; }
    UpdateKind kind() const { return m_kind; }
    int fieldCount() const { return m_old.size(); }
    const Field& field(int i) const;
    int indexOf(const QString& fieldName) const;  // case-insensitive, -1 when absent

    const DeltaValue& oldValue(int i) const { return m_old.at(i); }
    const DeltaValue& newValue(int i) const { return m_new.at(i); }
    // By name; throws fb::Error when the dataset has no such field.
    const DeltaValue& oldValue(const QString& fieldName) const;
    const DeltaValue& newValue(const QString& fieldName) const;

private:
    int exigirIndice(const QString& fieldName) const;

    const DataSet* m_dataSet;
    UpdateKind m_kind;
    QVector<DeltaValue> m_old;
    QVector<DeltaValue> m_new;
};

}  // namespace ds
