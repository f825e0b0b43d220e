#pragma once

#include <CoinTypes.hpp>

#include <string>
#include <vector>

// One model in the column form CBC/CLP take. A missing bound is +/-infinity
// (the bridge's +/-1.0E+30 becomes +/-DBL_MAX, the solvers' infinity).
struct ModelData {
    int numRows = 0;
    int numCols = 0;
    std::vector<double> rowLower, rowUpper;
    std::vector<double> colLower, colUpper, objective;
    // Column-major matrix: the entries of column j are start[j] .. start[j+1]-1.
    std::vector<CoinBigIndex> start;
    std::vector<int> index;
    std::vector<double> value;
    std::vector<char> isInteger;
    std::vector<std::string> rowNames, colNames;

    bool HasIntegers() const
    {
        for (char c : isInteger)
            if (c)
                return true;
        return false;
    }
};
