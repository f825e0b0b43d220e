/*
 * Prints each batch step's text as one flushed line on standard output.
 */
#include "app/cli/ProgressoTerminal.h"

#include "data/Formatacao.h"

#include <cstdio>

void ProgressoTerminal::step(int, const QString& text)
{
    std::fprintf(stdout, "%s\n", TextoVisivel(text).toUtf8().constData());
    std::fflush(stdout);
}
