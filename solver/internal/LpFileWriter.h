#pragma once

#include "solver/internal/ModelData.h"

#include <string>

// Writes a model in CPLEX LP format with every row and column name and every
// coefficient exactly (shortest round-trip decimal). A name the format
// cannot carry is written in a legal form, listed in a comment at the top.
class LpFileWriter {
public:
    // Returns false when the file could not be written.
    static bool Write(const ModelData& modelo, const std::string& arquivo, const std::string& titulo);
};
