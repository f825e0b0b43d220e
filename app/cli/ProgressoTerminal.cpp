#include "app/cli/ProgressoTerminal.h"

#include <cstdio>

void ProgressoTerminal::step(int, const QString& text)
{
    std::fprintf(stdout, "%s\n", text.toUtf8().constData());
    std::fflush(stdout);
}
