#pragma once

#include <QVariant>

#include <exception>
#include <optional>

namespace ds {

enum class FieldType {
    Integer,  // SMALLINT, INTEGER: int
    LargeInt,  // BIGINT: qlonglong
    Decimal,  // NUMERIC/DECIMAL: fb::Decimal with the field's scale (size())
    Float,  // DOUBLE PRECISION, FLOAT: double
    String,  // CHAR, VARCHAR: QString, size() characters
    Memo,  // text BLOB: QString
    DateTime,  // TIMESTAMP (and DATE/TIME): QDateTime
    Boolean,  // BOOLEAN or a calculated flag: bool
};

enum class FieldKind { Data, Calculated, InternalCalc };

// Codes of the kind of change, as the update writer and the dictionary use them.
enum class UpdateKind { Modify = 0, Insert = 1, Delete = 2 };

enum class UpdateStatus { Unmodified, Modified, Inserted, Deleted };

enum class UpdateMode { WhereAll, WhereChanged, WhereKeyOnly };

enum class DataSetState { Inactive, Browse, Edit, Insert };

enum class ReconcileAction { Skip, Cancel, Abort };

// A value of the change log: nullopt when the log holds no value for the
// field ("empty": not changed), a null QVariant for NULL.
using DeltaValue = std::optional<QVariant>;

// Thrown by a before-event handler to stop the operation silently (the
// user declined a confirmation): callers catch it and show nothing.
struct Abort : std::exception {
    const char* what() const noexcept override { return "operação cancelada"; }
};

}  // namespace ds
