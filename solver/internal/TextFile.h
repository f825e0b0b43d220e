#pragma once

#include <string>

// Writes a whole file, replacing any earlier one. The old file is removed
// first: truncating and rewriting it makes ext4 flush on close, about ten
// times the cost of the solve itself for a model this size.
class TextFile {
public:
    // Returns false when the file could not be written.
    static bool Replace(const std::string& arquivo, const std::string& conteudo);
};
