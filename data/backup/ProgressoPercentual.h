#pragma once

#include "data/backup/ArquivoKv1dbz.h"

#include <functional>

// The percentage a backup or restore shows (0 to 100), told to `funcao` only
// when it changes. The work runs in steps, each a share of the whole.
class ProgressoPercentual {
public:
    using Funcao = std::function<void(int)>;

    explicit ProgressoPercentual(Funcao funcao = {}) : m_funcao(std::move(funcao)) {}

    void informar(int percentual);
    // The bytes of a step that runs from `de` to `ate` percent.
    ProgressoBytes etapa(int de, int ate);

private:
    Funcao m_funcao;
    int m_ultimo = -1;
};
