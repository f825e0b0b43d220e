#pragma once

#include "ui/controls/TNFieldDataLink.h"

// Binds a lookup box to the record it edits: the foreign key (the link's
// field) and the text field that shows the related record's name.
class TNLookupDataLink : public TNFieldDataLink {
    Q_OBJECT

public:
    explicit TNLookupDataLink(QObject* parent = nullptr);

    void setKeyField(const QString& name) { setFieldName(name); }
    const QString& keyFieldName() const { return fieldName(); }
    void setTextField(const QString& name);
    const QString& textFieldName() const { return m_textField; }
    ds::Field* textField() const;

    QVariant chave() const;
    QString texto() const;  // of the text field
    // Key, then text (when there is a text field); errors pass on.
    void gravar(const QVariant& chave, const QString& texto);

private:
    QString m_textField;
};
