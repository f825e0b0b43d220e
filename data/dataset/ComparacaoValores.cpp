/*
 * Three-way comparison of field values that returns -1, 0 or 1. Nulls sort first and equal each
 * other, numbers compare exactly as decimals unless either side is a real, dates and booleans use
 * their natural order, and text uses a collator or the given case sensitivity. valoresIguais is a
 * comparison that returns zero.
 */
#include "data/dataset/ComparacaoValores.h"

#include "data/firebird/Decimal.h"

#include <QCollator>
#include <QDateTime>

#include <stdexcept>

namespace ds {

namespace {

bool ehReal(const QVariant& v)
{
    const int t = v.typeId();
    return t == QMetaType::Double || t == QMetaType::Float;
}

double paraDouble(const QVariant& v)
{
    if (v.typeId() == qMetaTypeId<fb::Decimal>())
        return v.value<fb::Decimal>().toDouble();
    return v.toDouble();
}

fb::Decimal paraDecimal(const QVariant& v)
{
    if (v.typeId() == qMetaTypeId<fb::Decimal>())
        return v.value<fb::Decimal>();
    if (v.typeId() == QMetaType::QString)
        return fb::Decimal::fromString(v.toString());
    return fb::Decimal(v.toLongLong(), 0);
}

template <typename T> int sinal(const T& a, const T& b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

}  // namespace

int compararNumeros(const QVariant& a, const QVariant& b)
{
    // Doubles call integers beyond 2^53, such as 9007199254740993 and 9007199254740992, equal, so
    // exact types take the Decimal route; a real on either side sends both values to doubles.
    if (!ehReal(a) && !ehReal(b)) {
        try {
            const fb::Decimal x = paraDecimal(a);
            const fb::Decimal y = paraDecimal(b);
            if (x == y)
                return 0;
            return x < y ? -1 : 1;
        } catch (const std::exception&) {
            // text that is no exact decimal: fall back to doubles
        }
    }
    return sinal(paraDouble(a), paraDouble(b));
}

int compararValores(FieldType tipo, const QVariant& a, const QVariant& b, Qt::CaseSensitivity cs,
                    const QCollator* collator)
{
    const bool nulaA = a.isNull();
    const bool nulaB = b.isNull();
    // For example, null against 5 gives -1, 5 against null gives 1, and null against null gives 0.
    if (nulaA || nulaB)
        return nulaA == nulaB ? 0 : (nulaA ? -1 : 1);
    switch (tipo) {
    case FieldType::Integer:
    case FieldType::LargeInt:
    case FieldType::Decimal:
    case FieldType::Float:
        return compararNumeros(a, b);
    case FieldType::DateTime:
        return sinal(a.toDateTime(), b.toDateTime());
    case FieldType::Boolean:
        return sinal(a.toBool(), b.toBool());
    case FieldType::String:
    case FieldType::Memo:
        // Strings and memos fall through to the text comparison below, whose result is clamped to
        // -1, 0 or 1 like the other branches.
        break;
    }
    const int r =
        collator ? collator->compare(a.toString(), b.toString()) : QString::compare(a.toString(), b.toString(), cs);
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

bool valoresIguais(FieldType tipo, const QVariant& a, const QVariant& b)
{
    return compararValores(tipo, a, b) == 0;
}

}  // namespace ds
