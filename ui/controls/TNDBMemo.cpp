#include "ui/controls/TNDBMemo.h"

#include "data/dataset/DataSet.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QTimer>

TNDBMemo::TNDBMemo(QWidget* parent) : QPlainTextEdit(parent)
{
    setTabChangesFocus(true);
    connect(&m_link, &TNFieldDataLink::registroTrocou, this, [this] {
        m_modificado = false;
        carregar();
        atualizarSomenteLeitura();
    });
    connect(&m_link, &TNFieldDataLink::dadosMudaram, this, [this] {
        if (!m_modificado)
            carregar();
    });
    connect(&m_link, &TNFieldDataLink::estadoMudou, this, &TNDBMemo::aoMudarEstado);
    connect(this, &QPlainTextEdit::textChanged, this, &TNDBMemo::aoMudarTexto);
    m_link.aoGravarPendente = [this] { return gravar(); };
    atualizarSomenteLeitura();
}

void TNDBMemo::setSomenteLeitura(bool on)
{
    m_somenteLeitura = on;
    atualizarSomenteLeitura();
}

void TNDBMemo::atualizarSomenteLeitura()
{
    setReadOnly(m_somenteLeitura || !m_link.podeModificar());
}

void TNDBMemo::aoMudarEstado()
{
    atualizarSomenteLeitura();
    if (!m_link.editando())
        m_modificado = false;
    if (!m_modificado)
        carregar();
}

void TNDBMemo::carregar()
{
    const QString t = m_link.texto();
    if (t == toPlainText())
        return;
    m_carregando = true;
    setPlainText(t);
    m_carregando = false;
}

void TNDBMemo::aoMudarTexto()
{
    if (m_carregando || m_modificado)
        return;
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

bool TNDBMemo::gravar()
{
    if (!m_modificado || m_gravando)
        return !m_modificado;
    m_gravando = true;
    bool ok = false;
    try {
        m_link.gravarTexto(toPlainText());
        ok = true;
    } catch (const ds::Abort&) {
    } catch (const std::exception& e) {
        MostrarErroControle(this, MensagemErroControle(e), OnErro);
    }
    m_gravando = false;
    if (ok) {
        m_modificado = false;
        carregar();
    }
    return ok;
}

void TNDBMemo::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape && m_modificado) {
        m_modificado = false;
        carregar();
        e->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(e);
}

void TNDBMemo::focusOutEvent(QFocusEvent* e)
{
    const bool saindo = e->reason() != Qt::PopupFocusReason && e->reason() != Qt::ActiveWindowFocusReason;
    QPlainTextEdit::focusOutEvent(e);
    if (saindo && m_modificado && !m_gravando && !gravar())
        QTimer::singleShot(0, this, [this] { setFocus(Qt::OtherFocusReason); });
}
