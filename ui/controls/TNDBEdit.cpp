/*
 * Ties a QLineEdit to one field, with m_pendente holding typed text until it is written through
 * the link. carregar picks the edit text (m_link.texto) while the box has the focus and the record
 * can change, and the display text otherwise. Entering the box reloads it unless typing is
 * pending, so the display form turns into the edit form. Leaving writes through gravarAoSair; a
 * refused text stays selected and the focus comes back on the next event-loop pass.
 */
#include "ui/controls/TNDBEdit.h"

#include "data/dataset/DataSet.h"
#include "data/dataset/Field.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QTimer>

TNDBEdit::TNDBEdit(QWidget* parent)
    : QLineEdit(parent), m_pendente(this, m_link, OnErro,
                                    {.carregar = [this] { carregar(); },
                                     .bloquear = [this](bool on) { setReadOnly(on); },
                                     .texto = [this] { return text(); },
                                     .aoRecusar = [this] { selectAll(); }})
{
    connect(this, &QLineEdit::textEdited, &m_pendente, &TNTextoPendente::aoDigitar);
    m_pendente.atualizarSomenteLeitura();
}

void TNDBEdit::carregar()
{
    const ds::Field* f = m_link.field();
    if (f != m_campoAnterior) {
        // Once per field, so that a limit the dialog sets afterwards stays.
        m_campoAnterior = f;
        // A size of 0 or less sets no limit, and non-String fields keep whatever limit the box
        // already has.
        if (f && f->type() == ds::FieldType::String && f->size() > 0)
            setMaxLength(f->size());
    }
    if (f)
        setAlignment((f->alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter);
    const QString t = hasFocus() && m_link.podeModificar() ? m_link.texto() : m_link.textoExibicao();
    // Equal text is not set again, so the cursor and selection are kept.
    if (t != text())
        setText(t);
}

void TNDBEdit::keyPressEvent(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Escape:
        if (m_pendente.desfazer()) {
            selectAll();
            e->accept();
            return;
        }
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Written before the dialog's default button sees the key.
        if (m_pendente.modificado() && !gravar()) {
            e->accept();
            return;
        }
        break;
    default:
        break;
    }
    QLineEdit::keyPressEvent(e);
}

void TNDBEdit::focusInEvent(QFocusEvent* e)
{
    // Pending typing is kept, so the reload would only replace it.
    if (!m_pendente.modificado())
        carregar();
    QLineEdit::focusInEvent(e);
}

void TNDBEdit::focusOutEvent(QFocusEvent* e)
{
    if (!m_pendente.gravarAoSair(e)) {
        QLineEdit::focusOutEvent(e);
        QTimer::singleShot(0, this, [this] {
            setFocus(Qt::OtherFocusReason);
            selectAll();
        });
        return;
    }
    QLineEdit::focusOutEvent(e);
    // After a write, the field's display text replaces what was typed.
    if (!m_pendente.modificado())
        carregar();
}
