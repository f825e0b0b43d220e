/*
 * Writes every interaction to the terminal: questions, warnings and errors go to stderr,
 * information goes to stdout. Every question gets the negative answer (Nao, or false from
 * confirmar), so a run never waits for input.
 */
#include "app/cli/InteracaoTerminal.h"

#include <cstdio>

namespace {

void escrever(std::FILE* destino, const QString& texto)
{
    std::fprintf(destino, "%s\n", texto.toUtf8().constData());
    // Flushed after each message, so messages keep their order relative to the other output.
    std::fflush(destino);
}

}  // namespace

Interacao::Resposta InteracaoTerminal::perguntar(const QString& texto, bool)
{
    escrever(stderr, texto + QStringLiteral("\n(resposta automática: Não)"));
    return Resposta::Nao;
}

bool InteracaoTerminal::confirmar(const QString& texto)
{
    escrever(stderr, texto + QStringLiteral("\n(resposta automática: Cancelar)"));
    return false;
}

void InteracaoTerminal::informar(const QString& texto)
{
    escrever(stdout, texto);
}

void InteracaoTerminal::avisar(const QString& texto)
{
    escrever(stderr, QStringLiteral("Aviso: ") + texto);
}

void InteracaoTerminal::erro(const QString& texto)
{
    escrever(stderr, QStringLiteral("Erro: ") + texto);
}
