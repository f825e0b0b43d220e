#pragma once

#include <stdexcept>
#include <string>

// Error of the optimiser bridge. what() is the established message
// "Erro no otimizador número %d"; Detalhe() says, in Portuguese, what was
// wrong when the bridge knows it.
class EOtimizador : public std::runtime_error {
public:
    explicit EOtimizador(int codigo, std::string detalhe = {});

    int Codigo() const { return FCodigo; }
    const std::string& Detalhe() const { return FDetalhe; }

private:
    int FCodigo;
    std::string FDetalhe;
};
