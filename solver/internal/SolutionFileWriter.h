#pragma once

#include "solver/internal/ModelData.h"
#include "solver/internal/SolveOutcome.h"

#include <string>

// The solution file written next to the model file: status, objective values,
// each variable with value and reduced cost, each row with activity and dual.
class SolutionFileWriter {
public:
    // Returns false when the file could not be written.
    static bool Write(const ModelData& modelo, const SolveOutcome& r, const std::string& arquivo);
};
