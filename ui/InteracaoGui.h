#pragma once

#include "data/Interacao.h"

class QWidget;

// Questions and notices as message boxes over the active window.
class InteracaoGui : public Interacao {
public:
    Resposta perguntar(const QString& texto, bool comCancelar = false) override;
    bool confirmar(const QString& texto) override;
    void informar(const QString& texto) override;
    void avisar(const QString& texto) override;
    void erro(const QString& texto) override;
    void erroBanco(const ErroBanco& e) override;

private:
    static QWidget* janela();
};
