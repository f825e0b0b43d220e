/*
 * Adds a second field to the field link, holding the related record's name. The link's own field
 * is the key, and writing sets the key first and then the text.
 */
#include "ui/controls/TNLookupDataLink.h"

#include "data/dataset/DataSet.h"
#include "data/dataset/Field.h"

TNLookupDataLink::TNLookupDataLink(QObject* parent) : TNFieldDataLink(parent) {}

void TNLookupDataLink::setTextField(const QString& name)
{
    if (m_textField == name)
        return;
    m_textField = name;
    // Only registroTrocou is emitted: the text changes what is shown, while editability still
    // depends on the key field.
    emit registroTrocou();
}

ds::Field* TNLookupDataLink::textField() const
{
    if (!dataSet() || !dataSet()->active() || m_textField.isEmpty())
        return nullptr;
    return dataSet()->findField(m_textField);
}

QVariant TNLookupDataLink::chave() const
{
    const ds::Field* f = field();
    return f ? f->value() : QVariant();
}

QString TNLookupDataLink::texto() const
{
    const ds::Field* f = textField();
    return f ? f->displayText() : QString();
}

void TNLookupDataLink::gravar(const QVariant& chave, const QString& texto)
{
    TNFieldDataLink::gravar(chave);
    // A failed key write throws before the text field is touched; an empty text is stored as null.
    if (ds::Field* f = textField())
        f->setValue(texto.isEmpty() ? QVariant() : QVariant(texto));
}
