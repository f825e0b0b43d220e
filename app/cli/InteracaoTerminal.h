#pragma once

#include "data/Interacao.h"

// The command line has nobody to ask: questions are printed and answered
// with No, as a dialog that is never shown would; notices go to the terminal.
class InteracaoTerminal : public Interacao {
public:
    Resposta perguntar(const QString& texto, bool comCancelar) override;
    bool confirmar(const QString& texto) override;
    void informar(const QString& texto) override;
    void avisar(const QString& texto) override;
    void erro(const QString& texto) override;
};
