#pragma once

#include "data/dataset/DataSetTypes.h"

#include <QVariant>

class QCollator;

namespace ds {

// Orders two values of a field of the given type: NULL before any value,
// numbers by value (exact for integers and decimals), texts with the
// collator when one is given (sorting), else code by code.
int compararValores(FieldType tipo, const QVariant& a, const QVariant& b, Qt::CaseSensitivity cs = Qt::CaseSensitive,
                    const QCollator* collator = nullptr);

bool valoresIguais(FieldType tipo, const QVariant& a, const QVariant& b);

// Numbers of any kind the dataset stores (int, qlonglong, double, fb::Decimal).
int compararNumeros(const QVariant& a, const QVariant& b);

}  // namespace ds
