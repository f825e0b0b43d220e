#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// What the database-error dialog shows for a refused change: its caption,
// the translated sentence, the engine's own message and the record's values.
struct ErroBanco {
    struct Linha {
        QString campo;
        QString valorAntigo;
        QString valorNovo;
    };
    QString titulo;
    QString mensagem;
    QString mensagemOriginal;
    QVector<Linha> linhas;
};

// Questions and notices of core code. The GUI answers with message boxes; a
// hidden record, the command line and tests answer without a window.
class Interacao {
public:
    enum class Resposta { Sim, Nao, Cancelar };

    virtual ~Interacao() = default;

    // A warning with Yes and No (and Cancel when asked for).
    virtual Resposta perguntar(const QString& texto, bool comCancelar = false) = 0;
    // A confirmation with OK and Cancel; true for OK.
    virtual bool confirmar(const QString& texto) = 0;
    virtual void informar(const QString& texto) = 0;
    virtual void avisar(const QString& texto) = 0;
    virtual void erro(const QString& texto) = 0;
    virtual void erroBanco(const ErroBanco& e) { erro(e.mensagem.isEmpty() ? e.mensagemOriginal : e.mensagem); }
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
    bool confirmar(const QString& texto) override
    {
        m_perguntas << texto;
        return m_resposta == Resposta::Sim;
    }
    void informar(const QString& texto) override { m_mensagens << texto; }
    void avisar(const QString& texto) override { m_mensagens << texto; }
    void erro(const QString& texto) override { m_mensagens << texto; }
    void erroBanco(const ErroBanco& e) override
    {
        m_errosBanco << e;
        Interacao::erroBanco(e);
    }

    void setResposta(Resposta r) { m_resposta = r; }
    const QStringList& perguntas() const { return m_perguntas; }
    const QStringList& mensagens() const { return m_mensagens; }
    const QVector<ErroBanco>& errosBanco() const { return m_errosBanco; }

private:
    Resposta m_resposta;
    QStringList m_perguntas;
    QStringList m_mensagens;
    QVector<ErroBanco> m_errosBanco;
};
