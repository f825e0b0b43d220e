#pragma once

#include <QString>
#include <QStringList>

// Questions and notices of core code. The GUI answers with message boxes; a
// hidden record, the command line and tests answer without a window.
class Interacao {
public:
    enum class Resposta { Sim, Nao, Cancelar };

    virtual ~Interacao() = default;

    // A warning with Yes and No (and Cancel when asked for).
    virtual Resposta perguntar(const QString& texto, bool comCancelar = false) = 0;
    virtual void informar(const QString& texto) = 0;
    virtual void avisar(const QString& texto) = 0;
    virtual void erro(const QString& texto) = 0;
};

// Answers every question with a fixed answer and keeps what it was told, as a
// dialog that is never shown would.
class InteracaoSilenciosa : public Interacao {
public:
    explicit InteracaoSilenciosa(Resposta resposta = Resposta::Nao) : m_resposta(resposta) {}

    Resposta perguntar(const QString& texto, bool) override
    {
        m_perguntas << texto;
        return m_resposta;
    }
    void informar(const QString& texto) override { m_mensagens << texto; }
    void avisar(const QString& texto) override { m_mensagens << texto; }
    void erro(const QString& texto) override { m_mensagens << texto; }

    void setResposta(Resposta r) { m_resposta = r; }
    const QStringList& perguntas() const { return m_perguntas; }
    const QStringList& mensagens() const { return m_mensagens; }

private:
    Resposta m_resposta;
    QStringList m_perguntas;
    QStringList m_mensagens;
};
