/*
 * Watches the dataset behind a lookup list without writing to it. It relays scrolls as rolou, and
 * resets, state changes and destruction as mudou. It resolves the key and text fields by name on
 * each call. localizar and procurar move the list's current row through locate, while textoDaChave
 * reads through lookup and leaves the row in place.
 */
#include "ui/controls/TNPopupDataLink.h"

#include "data/dataset/DataSet.h"
#include "data/dataset/Field.h"

TNPopupDataLink::TNPopupDataLink(QObject* parent) : QObject(parent) {}

void TNPopupDataLink::setDataSet(ds::DataSet* dataSet)
{
    // The same dataset again neither reconnects nor emits mudou.
    if (m_dataSet == dataSet)
        return;
    for (const auto& c : std::as_const(m_conexoes))
        disconnect(c);
    m_conexoes.clear();
    m_dataSet = dataSet;
    if (m_dataSet) {
        m_conexoes << connect(m_dataSet, &ds::DataSet::scrolled, this, &TNPopupDataLink::rolou)
                   << connect(m_dataSet, &ds::DataSet::layoutReset, this, &TNPopupDataLink::mudou)
                   << connect(m_dataSet, &ds::DataSet::stateChanged, this, &TNPopupDataLink::mudou)
                   << connect(m_dataSet, &QObject::destroyed, this, &TNPopupDataLink::mudou);
    }
    // Emitted on every change of dataset, also when it is cleared to null, so the box refreshes
    // its list state.
    emit mudou();
}

ds::Field* TNPopupDataLink::keyField() const
{
    if (!m_dataSet || !m_dataSet->active() || m_keyField.isEmpty())
        return nullptr;
    return m_dataSet->findField(m_keyField);
}

ds::Field* TNPopupDataLink::textField() const
{
    if (!m_dataSet || !m_dataSet->active() || m_textField.isEmpty())
        return nullptr;
    return m_dataSet->findField(m_textField);
}

bool TNPopupDataLink::ativo() const
{
    // Only the text field is needed; without a key field, chave is null and localizar fails.
    return textField() != nullptr;
}

QVariant TNPopupDataLink::chave() const
{
    const ds::Field* f = keyField();
    // An open but empty list gives a null key here, and texto gives an empty text.
    return f && !m_dataSet->isEmpty() ? f->value() : QVariant();
}

QString TNPopupDataLink::texto() const
{
    const ds::Field* f = textField();
    return f && !m_dataSet->isEmpty() ? f->displayText() : QString();
}

bool TNPopupDataLink::localizar(const QVariant& chave)
{
    // Null or invalid keys never match, so an empty lookup box does not move the list.
    if (!keyField() || chave.isNull() || !chave.isValid())
        return false;
    return m_dataSet->locate(m_keyField, chave);
}

bool TNPopupDataLink::procurar(const QString& prefixo)
{
    // Searching by text needs the text field, which ativo checks.
    if (!ativo() || prefixo.isEmpty())
        return false;
    return m_dataSet->locate(m_textField, prefixo, true, true);
}

bool TNPopupDataLink::textoDaChave(const QVariant& chave, QString& texto) const
{
    const ds::Field* k = keyField();
    const ds::Field* t = textField();
    if (!k || !t || chave.isNull() || !chave.isValid())
        return false;
    // Asking for the key as well tells an absent row from a row without text.
    const QVariant r = m_dataSet->lookup(m_keyField, chave, m_keyField + u';' + m_textField);
    const QVariantList valores = r.toList();
    // The result is read as a list with the key first and the text second; a shorter list or a
    // null key counts as no matching row.
    if (valores.size() < 2 || valores.at(0).isNull())
        return false;
    texto = valores.at(1).toString();
    return true;
}

int TNPopupDataLink::larguraCampos() const
{
    if (!m_dataSet)
        return 0;
    int soma = 0;
    // Adds up every visible field of the list, not just key and text; widths 10 and 30 plus a
    // hidden 5 give 40.
    for (int i = 0; i < m_dataSet->fieldCount(); ++i) {
        const ds::Field& f = m_dataSet->field(i);
        if (f.visible())
            soma += f.displayWidth();
    }
    return soma;
}
