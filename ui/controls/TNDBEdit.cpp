#include "ui/controls/TNDBEdit.h"

#include "data/dataset/DataSet.h"
#include "data/dataset/Field.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QTimer>

TNDBEdit::TNDBEdit(QWidget* parent) : QLineEdit(parent)
{
    connect(&m_link, &TNFieldDataLink::registroTrocou, this, [this] {
        m_modificado = false;
        carregar();
        atualizarSomenteLeitura();
    });
    connect(&m_link, &TNFieldDataLink::dadosMudaram, this, [this] {
        if (!m_modificado)
            carregar();
    });
    connect(&m_link, &TNFieldDataLink::estadoMudou, this, &TNDBEdit::aoMudarEstado);
    connect(this, &QLineEdit::textEdited, this, &TNDBEdit::aoEditarTexto);
    m_link.aoGravarPendente = [this] { return gravar(); };
    atualizarSomenteLeitura();
}

void TNDBEdit::setSomenteLeitura(bool on)
{
    m_somenteLeitura = on;
    atualizarSomenteLeitura();
}

void TNDBEdit::atualizarSomenteLeitura()
{
    setReadOnly(m_somenteLeitura || !m_link.podeModificar());
}

void TNDBEdit::aoMudarEstado()
{
    atualizarSomenteLeitura();
    // Posted or cancelled elsewhere: what was typed no longer belongs to a record.
    if (!m_link.editando())
        m_modificado = false;
    if (!m_modificado)
        carregar();
}

void TNDBEdit::carregar()
{
    const ds::Field* f = m_link.field();
    if (f != m_campoAnterior) {
        // Once per field, so that a limit the dialog sets afterwards stays.
        m_campoAnterior = f;
        if (f && f->type() == ds::FieldType::String && f->size() > 0)
            setMaxLength(f->size());
    }
    if (f)
        setAlignment((f->alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter);
    const QString t = hasFocus() && m_link.podeModificar() ? m_link.texto() : m_link.textoExibicao();
    if (t != text())
        setText(t);
}

void TNDBEdit::aoEditarTexto()
{
    if (m_modificado)
        return;
    // Set first: starting the edit reloads the box unless it knows a text was typed.
    m_modificado = true;
    bool editando = false;
    try {
        editando = !m_somenteLeitura && m_link.editar();
    } catch (const ds::Abort&) {
    } catch (const std::exception& e) {
        MostrarErroControle(this, MensagemErroControle(e), OnErro);
    }
    if (!editando) {
        m_modificado = false;
        carregar();
    }
}

bool TNDBEdit::gravar()
{
    if (!m_modificado || m_gravando)
        return !m_modificado;
    m_gravando = true;
    bool ok = false;
    try {
        m_link.gravarTexto(text());
        ok = true;
    } catch (const ds::Abort&) {
    } catch (const std::exception& e) {
        MostrarErroControle(this, MensagemErroControle(e), OnErro);
    }
    m_gravando = false;
    if (ok) {
        m_modificado = false;
        carregar();
    } else {
        selectAll();
    }
    return ok;
}

void TNDBEdit::keyPressEvent(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Escape:
        if (m_modificado) {
            m_modificado = false;
            carregar();
            selectAll();
            e->accept();
            return;
        }
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Written before the dialog's default button sees the key.
        if (m_modificado && !gravar()) {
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
    if (!m_modificado)
        carregar();
    QLineEdit::focusInEvent(e);
}

void TNDBEdit::focusOutEvent(QFocusEvent* e)
{
    // A menu or another window taking the focus is not leaving the box.
    const bool saindo = e->reason() != Qt::PopupFocusReason && e->reason() != Qt::ActiveWindowFocusReason;
    if (saindo && m_modificado && !m_gravando && !gravar()) {
        QLineEdit::focusOutEvent(e);
        QTimer::singleShot(0, this, [this] {
            setFocus(Qt::OtherFocusReason);
            selectAll();
        });
        return;
    }
    QLineEdit::focusOutEvent(e);
    if (!m_modificado)
        carregar();
}
