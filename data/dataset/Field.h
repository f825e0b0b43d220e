#pragma once

#include "data/dataset/DataSetTypes.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <functional>

namespace fb {
class Decimal;
}

namespace ds {

class DataSet;

// One column of a DataSet: its definition, its display settings and access
// to its value in the dataset's current record (or in the record being
// edited or inserted).
class Field {
public:
    using GetTextHandler = std::function<void(const Field& field, QString& text, bool displayText)>;
    using SetTextHandler = std::function<void(Field& field, const QString& text)>;
    using FieldHandler = std::function<void(Field& field)>;

    Field(DataSet& dataSet, const QString& fieldName, FieldType type, int size = 0, FieldKind kind = FieldKind::Data);

    DataSet& dataSet() const { return m_dataSet; }
    int index() const { return m_index; }  // position among the dataset's fields

    // Definition
    const QString& fieldName() const { return m_fieldName; }  // as the query returns it (upper case)
    FieldType type() const { return m_type; }
    int size() const { return m_size; }  // characters of a String; scale of a Decimal
    FieldKind kind() const { return m_kind; }
    bool isBlob() const { return m_type == FieldType::Memo; }
    bool isNumeric() const;
    const QString& origin() const { return m_origin; }  // "TABLE.COLUMN" it was read from, empty for expressions
    void setOrigin(const QString& origin) { m_origin = origin; }

    // Constraints and display
    bool required() const { return m_required; }
    void setRequired(bool v) { m_required = v; }
    // A name or code: one line of printable text. Setting a value with a
    // tab, a line break or another control character raises EUserException.
    bool linhaUnica() const { return m_linhaUnica; }
    void setLinhaUnica(bool v) { m_linhaUnica = v; }
    bool readOnly() const { return m_readOnly; }
    void setReadOnly(bool v) { m_readOnly = v; }
    bool visible() const { return m_visible; }
    void setVisible(bool v);
    QString displayLabel() const { return m_displayLabel.isEmpty() ? m_fieldName : m_displayLabel; }
    void setDisplayLabel(const QString& v);
    int displayWidth() const;  // characters; defaults from size and type
    void setDisplayWidth(int v);
    const QString& displayFormat() const { return m_displayFormat; }  // float/date pattern
    void setDisplayFormat(const QString& v);
    const QString& editMask() const { return m_editMask; }  // text fields
    void setEditMask(const QString& v) { m_editMask = v; }
    bool currency() const { return m_currency; }
    void setCurrency(bool v);
    Qt::Alignment alignment() const;
    void setAlignment(Qt::Alignment a)
    {
        m_alignment = a;
        m_alignmentSet = true;
    }
    // Free slot for the owner (the dictionary keeps its field description here).
    const void* tag() const { return m_tag; }
    void setTag(const void* tag) { m_tag = tag; }

    // Provider flags: take part in the SET/VALUES of updates, in the WHERE
    // part, and in the key.
    bool inUpdate() const { return m_inUpdate; }
    void setInUpdate(bool v) { m_inUpdate = v; }
    bool inWhere() const { return m_inWhere; }
    void setInWhere(bool v) { m_inWhere = v; }
    bool inKey() const { return m_inKey; }
    void setInKey(bool v) { m_inKey = v; }

    // Value in the current record. Setting requires edit or insert state
    // (calculated fields: only inside the calculate event), refuses a
    // read-only field, converts to the field's type (a Decimal is rounded
    // to the field's scale; text longer than size() is refused) and runs
    // the validate and change events. Errors are EUserException.
    QVariant value() const;
    void setValue(const QVariant& v);
    bool isNull() const { return value().isNull(); }
    void clear() { setValue(QVariant()); }

    // Conversions of the current value; NULL gives 0, "" or false.
    QString asString() const;
    int asInteger() const;
    qlonglong asLargeInt() const;
    double asFloat() const;
    bool asBoolean() const;
    QDateTime asDateTime() const;
    fb::Decimal asDecimal() const;
    void setAsString(const QString& text);  // parses numbers and dates with the current locale

    // Old value: the value before the pending change of this record (the
    // value read from the database or last applied); null for an inserted record.
    QVariant oldValue() const;

    // Texts: display text (browse) and edit text. Both go through the
    // get-text handler when one is set; otherwise the display format applies.
    QString displayText() const;
    QString text() const;
    void setText(const QString& text);  // through the set-text handler, else setAsString

    // Events
    GetTextHandler onGetText;
    SetTextHandler onSetText;
    FieldHandler onValidate;  // before the value is stored; throw to refuse
    FieldHandler onChange;  // after the value is stored

    // Internal: value conversion to the field's type (throws EUserException).
    QVariant converter(const QVariant& v) const;
    // Internal: the linhaUnica rule on a converted value.
    void conferirLinhaUnica(const QVariant& v) const;

private:
    friend class DataSet;
    DataSet& m_dataSet;
    int m_index = -1;
    QString m_fieldName;
    FieldType m_type;
    int m_size;
    FieldKind m_kind;
    QString m_origin;
    bool m_required = false;
    bool m_readOnly = false;
    bool m_linhaUnica = false;
    bool m_visible = true;
    QString m_displayLabel;
    int m_displayWidth = 0;
    QString m_displayFormat;
    QString m_editMask;
    bool m_currency = false;
    Qt::Alignment m_alignment;
    bool m_alignmentSet = false;
    const void* m_tag = nullptr;
    bool m_inUpdate = true;
    bool m_inWhere = true;
    bool m_inKey = false;
};

}  // namespace ds
