#pragma once

#include "ui/controls/ErroControle.h"

#include <QObject>
#include <QString>

#include <functional>

class QFocusEvent;
class QWidget;
class TNFieldDataLink;

// The text a control of one field holds that is not yet written. The first
// change starts the record's edit (or, where it cannot start, shows the field
// again); writing goes through the field's text and tells the user when the
// field refuses it. Another record, or an edit posted or cancelled
// elsewhere, forgets what was typed.
class TNTextoPendente : public QObject {
    Q_OBJECT

public:
    // What each control does its own way.
    struct Acoes {
        std::function<void()> carregar;  // show the field's value
        std::function<void(bool)> bloquear;  // make the control read-only or not
        std::function<QString()> texto;  // what it holds now
        std::function<void()> aoRecusar = nullptr;  // optional, after a refused write
    };

    // `onErro` is the control's own handler, read each time an error is shown.
    TNTextoPendente(QWidget* controle, TNFieldDataLink& link, const TratadorErroControle& onErro, Acoes acoes);
    ~TNTextoPendente() override;

    // Read-only by the dialog's choice, on top of what the record allows.
    void setSomenteLeitura(bool on);
    bool somenteLeitura() const { return m_somenteLeitura; }
    bool bloqueado() const;
    void atualizarSomenteLeitura();

    bool modificado() const { return m_modificado; }
    // The control's text changed by the user's hand.
    void aoDigitar();
    // Writes the typed text; false when the field refused it (the user was told).
    bool gravar();
    // Focus leaving the control writes; false when that was refused.
    bool gravarAoSair(const QFocusEvent* e);
    // Drops the typed text and shows the field; false when nothing was typed.
    bool desfazer();
    // Writes a text chosen whole (a list's item) in place of anything typed.
    bool substituir(const QString& texto);

private:
    bool escrever(const QString& texto);
    bool executar(const std::function<void()>& acao);

    QWidget* m_controle;
    TNFieldDataLink& m_link;
    const TratadorErroControle& m_onErro;
    Acoes m_acoes;
    bool m_somenteLeitura = false;
    bool m_modificado = false;
    bool m_gravando = false;
};
