#include "solver/internal/NumberText.h"

#include <charconv>

// std::to_chars without a format gives the shortest round-trip text and ignores the locale.
std::string NumberText(double valor)
{
    if (valor == 0)
        return "0";  // also for -0
    char buffer[64];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, valor);
    return std::string(buffer, r.ptr);
}
