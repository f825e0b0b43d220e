/*
 * Writes a whole file by deleting any old one and creating it anew in binary mode.
 */
#include "solver/internal/TextFile.h"

#include <filesystem>
#include <fstream>

bool TextFile::Replace(const std::string& arquivo, const std::string& conteudo)
{
    std::error_code erro;
    // The error-code form keeps a missing file or a failed removal from throwing; the open below
    // decides.
    std::filesystem::remove(arquivo, erro);
    std::ofstream out(arquivo, std::ios::binary | std::ios::trunc);
    if (!out)
        return false;
    out.write(conteudo.data(), static_cast<std::streamsize>(conteudo.size()));
    out.close();
    return static_cast<bool>(out);
}
