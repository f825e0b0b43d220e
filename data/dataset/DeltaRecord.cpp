/*
 * Stores one change-log record and returns its old and new values by position or by field name.
 * Names are looked up in the owning dataset's fields, and a name that matches nothing throws
 * fb::Error.
 */
#include "data/dataset/DeltaRecord.h"

#include "data/dataset/DataSet.h"
#include "data/firebird/FbError.h"

namespace ds {

DeltaRecord::DeltaRecord(const DataSet& dataSet, UpdateKind kind, QVector<DeltaValue> oldValues,
                         QVector<DeltaValue> newValues)
    : m_dataSet(&dataSet), m_kind(kind), m_old(std::move(oldValues)), m_new(std::move(newValues))
{
}

const Field& DeltaRecord::field(int i) const
{
    return m_dataSet->field(i);
}

int DeltaRecord::indexOf(const QString& fieldName) const
{
    const Field* f = m_dataSet->findField(fieldName);
    // The dataset index is accepted only if it falls inside this record's arrays, so a field that
    // exists in the dataset but not in the logged values also gives -1.
    return f && f->index() < m_old.size() ? f->index() : -1;
}

const DeltaValue& DeltaRecord::oldValue(const QString& fieldName) const
{
    return m_old.at(exigirIndice(fieldName));
}

const DeltaValue& DeltaRecord::newValue(const QString& fieldName) const
{
    return m_new.at(exigirIndice(fieldName));
}

// Both name-based getters use this, so an unknown name fails the same way for old and new values.
int DeltaRecord::exigirIndice(const QString& fieldName) const
{
    const int i = indexOf(fieldName);
    if (i < 0)
        throw fb::Error(QStringLiteral("Campo %1 não encontrado.").arg(fieldName));
    return i;
}

}  // namespace ds
