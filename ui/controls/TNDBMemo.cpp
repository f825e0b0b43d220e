/*
 * Multi-line edit box bound to one field through a TNFieldDataLink, with a TNTextoPendente that
 * tracks typed but unwritten text. The widget supplies how to load, lock and read itself, and it
 * passes typing, Escape and focus loss on to that object.
 */
#include "ui/controls/TNDBMemo.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QTimer>

TNDBMemo::TNDBMemo(QWidget* parent)
    : QPlainTextEdit(parent), m_pendente(this, m_link, OnErro,
                                         {.carregar = [this] { carregar(); },
                                          .bloquear = [this](bool on) { setReadOnly(on); },
                                          .texto = [this] { return toPlainText(); }})
{
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, &TNDBMemo::aoMudarTexto);
    m_pendente.atualizarSomenteLeitura();
}

void TNDBMemo::carregar()
{
    const QString t = m_link.texto();
    // Equal text skips setPlainText, which would replace the document and emit textChanged for
    // nothing.
    if (t == toPlainText())
        return;
    m_carregando = true;
    setPlainText(t);
    m_carregando = false;
}

void TNDBMemo::aoMudarTexto()
{
    // Showing the field changes the text too.
    if (!m_carregando)
        m_pendente.aoDigitar();
}

void TNDBMemo::keyPressEvent(QKeyEvent* e)
{
    // Escape is consumed only when there was typed text to drop; otherwise the base class handles
    // the key as usual.
    if (e->key() == Qt::Key_Escape && m_pendente.desfazer()) {
        e->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(e);
}

void TNDBMemo::focusOutEvent(QFocusEvent* e)
{
    QPlainTextEdit::focusOutEvent(e);
    // After a refused write, focus comes back to the memo on the next event-loop pass, once the
    // current focus change has finished.
    if (!m_pendente.gravarAoSair(e))
        QTimer::singleShot(0, this, [this] { setFocus(Qt::OtherFocusReason); });
}
