#pragma once

class ClpSimplex;

// CLP's default LU factorization allocates about 1 MB on every solve, which
// costs more than the whole solve of a formulation-sized model; the small
// factorization does the same job in a fraction of the time. Larger models
// keep the default.
void UseSmallFactorization(ClpSimplex& modelo);
