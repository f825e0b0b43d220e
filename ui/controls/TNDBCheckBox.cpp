/*
 * A check box bound to one field through m_link. carregar derives the checked state from the field
 * whenever the record, data or state changes. nextCheckState does not toggle locally: it writes
 * the new value into the field and reloads, so the box only shows what the field holds.
 */
#include "ui/controls/TNDBCheckBox.h"

#include "data/dataset/DataSet.h"
#include "data/dataset/Field.h"
#include "ui/controls/ManterTab.h"

namespace {

QString primeiro(const QString& valores)
{
    // Value lists are separated by semicolons and the first entry is the one written, e.g. "S;s;1"
    // writes "S".
    return valores.section(u';', 0, 0);
}

bool contem(const QString& valores, const QString& texto)
{
    const QStringList lista = valores.split(u';');
    for (const QString& v : lista) {
        if (v.compare(texto, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

}  // namespace

TNDBCheckBox::TNDBCheckBox(QWidget* parent) : QCheckBox(parent)
{
    iniciar();
}

TNDBCheckBox::TNDBCheckBox(const QString& text, QWidget* parent) : QCheckBox(text, parent)
{
    iniciar();
}

void TNDBCheckBox::iniciar()
{
    connect(&m_link, &TNFieldDataLink::registroTrocou, this, &TNDBCheckBox::carregar);
    connect(&m_link, &TNFieldDataLink::dadosMudaram, this, &TNDBCheckBox::carregar);
    connect(&m_link, &TNFieldDataLink::estadoMudou, this, &TNDBCheckBox::carregar);
}

void TNDBCheckBox::setValueChecked(const QString& v)
{
    m_valueChecked = v;
    carregar();
}

void TNDBCheckBox::setValueUnchecked(const QString& v)
{
    m_valueUnchecked = v;
    carregar();
}

void TNDBCheckBox::carregar()
{
    bool marcado = false;
    // A missing or null field reads as unchecked; a non-boolean field is checked when its text
    // equals any listed checked value, ignoring case.
    if (const ds::Field* f = m_link.field(); f && !f->isNull()) {
        if (f->type() == ds::FieldType::Boolean)
            marcado = f->asBoolean();
        else
            marcado = contem(m_valueChecked, f->text());
    }
    setChecked(marcado);
}

void TNDBCheckBox::nextCheckState()
{
    // The state follows the field: it changes only when the value was written.
    if (m_somenteLeitura)
        return;
    const ds::Field* f = m_link.field();
    if (!f)
        return;
    const bool marcar = !isChecked();
    QVariant valor;
    if (f->type() == ds::FieldType::Boolean)
        valor = marcar;
    else
        valor = primeiro(marcar ? m_valueChecked : m_valueUnchecked);
    // A refused write is reported, and the reload below puts the box back to the field's value.
    ExecutarNoControle(this, OnErro, [&] {
        if (m_link.editar())
            m_link.gravar(valor);
    });
    carregar();
}

bool TNDBCheckBox::event(QEvent* e)
{
    if (ManterTab(e, m_wantTabs, [this](QKeyEvent* k) { keyPressEvent(k); }))
        return true;
    return QCheckBox::event(e);
}
