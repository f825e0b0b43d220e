/*
 * Holds the modified state of one field control. It reacts to the link's signals to reload and
 * relock the control, starts the record's edit on the first change, and writes the control's text
 * through gravarTexto, with errors shown by ExecutarNoControle. It also sets the link's
 * aoGravarPendente to gravar, so a post started elsewhere writes the pending text first.
 * m_gravando keeps a write from starting another one.
 */
#include "ui/controls/TNTextoPendente.h"

#include "data/dataset/DataSetTypes.h"
#include "ui/controls/TNFieldDataLink.h"
#include "ui/controls/TNGravacaoPendente.h"

#include <QApplication>
#include <QFocusEvent>

TNTextoPendente::TNTextoPendente(QWidget* controle, TNFieldDataLink& link, const TratadorErroControle& onErro,
                                 Acoes acoes)
    : m_controle(controle), m_link(link), m_onErro(onErro), m_acoes(std::move(acoes))
{
    // Another record always discards typed text.
    connect(&m_link, &TNFieldDataLink::registroTrocou, this, [this] {
        m_modificado = false;
        m_acoes.carregar();
        atualizarSomenteLeitura();
    });
    // Outside changes reload the control only when nothing was typed, so the user's text is not
    // overwritten.
    connect(&m_link, &TNFieldDataLink::dadosMudaram, this, [this] {
        if (!m_modificado)
            m_acoes.carregar();
    });
    connect(&m_link, &TNFieldDataLink::estadoMudou, this, [this] {
        atualizarSomenteLeitura();
        // Posted or cancelled elsewhere: what was typed no longer belongs to a record.
        if (!m_link.editando())
            m_modificado = false;
        if (!m_modificado)
            m_acoes.carregar();
    });
    m_link.aoGravarPendente = [this] { return gravar(); };
}

TNTextoPendente::~TNTextoPendente()
{
    // Cleared so the link's registry callback then answers true and no longer calls into this
    // destroyed object.
    m_link.aoGravarPendente = nullptr;
}

void TNTextoPendente::setSomenteLeitura(bool on)
{
    m_somenteLeitura = on;
    atualizarSomenteLeitura();
}

bool TNTextoPendente::bloqueado() const
{
    return m_somenteLeitura || !m_link.podeModificar();
}

void TNTextoPendente::atualizarSomenteLeitura()
{
    m_acoes.bloquear(bloqueado());
}

void TNTextoPendente::aoDigitar()
{
    if (m_modificado)
        return;
    // Set first: starting the edit reloads the control unless it knows a text was typed.
    m_modificado = true;
    bool editando = false;
    // Read-only by choice keeps the edit from starting even when the record allows it; a failed
    // edit is reported through executar.
    executar([&] { editando = !m_somenteLeitura && m_link.editar(); });
    // With no edit, the control shows the field again, so the typed change disappears.
    if (!editando) {
        m_modificado = false;
        m_acoes.carregar();
    }
}

bool TNTextoPendente::gravar()
{
    // Nothing pending gives true; a pending text during a running write gives false instead of
    // writing again.
    if (!m_modificado || m_gravando)
        return !m_modificado;
    // On refusal m_modificado stays set, so the text stays in the control for correction.
    if (!escrever(m_acoes.texto())) {
        if (m_acoes.aoRecusar)
            m_acoes.aoRecusar();
        return false;
    }
    m_modificado = false;
    // Reloading shows the text as the field stored it.
    m_acoes.carregar();
    return true;
}

bool TNTextoPendente::gravarAoSair(const QFocusEvent* e)
{
    // A menu or another window taking the focus is not leaving the control;
    // a button that throws the text away must not be stopped by checking it.
    const bool saindo = e->reason() != Qt::PopupFocusReason && e->reason() != Qt::ActiveWindowFocusReason;
    // During a running write, losing focus does not start another write.
    if (!saindo || !m_modificado || m_gravando || TNGravacaoPendente::descarta(QApplication::focusWidget()))
        return true;
    return gravar();
}

bool TNTextoPendente::desfazer()
{
    if (!m_modificado)
        return false;
    m_modificado = false;
    m_acoes.carregar();
    return true;
}

bool TNTextoPendente::substituir(const QString& texto)
{
    // Cleared before writing, so even a refused write drops the typed text; the control reloads
    // either way.
    m_modificado = false;
    const bool ok = escrever(texto);
    m_acoes.carregar();
    return ok;
}

bool TNTextoPendente::escrever(const QString& texto)
{
    m_gravando = true;
    const bool ok = executar([&] { m_link.gravarTexto(texto); });
    m_gravando = false;
    return ok;
}

bool TNTextoPendente::executar(const std::function<void()>& acao)
{
    // m_onErro is a reference, so the control's current handler is the one used.
    return ExecutarNoControle(m_controle, m_onErro, acao);
}
