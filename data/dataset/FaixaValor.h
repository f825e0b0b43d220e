#pragma once

namespace ds {
class Field;
}

// A number field that refuses a value outside [min, max] with a message
// naming the field and the range, instead of storing it or clamping it.
void ExigirFaixa(ds::Field& campo, double min, double max);
// The same for a field with no upper bound (costs, contents).
void ExigirNaoNegativo(ds::Field& campo);
