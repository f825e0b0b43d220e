#pragma once

#include <QMetaType>
#include <QString>
#include <cstdint>

namespace fb {

// An exact decimal as the engine stores NUMERIC/DECIMAL columns: a 64-bit
// integer and a scale (number of decimal places). Money must never pass
// through a double on its way to or from the database.
class Decimal {
public:
    Decimal() = default;
    Decimal(std::int64_t unscaled, int scale) : m_valor(unscaled), m_escala(scale) {}

    static Decimal fromDouble(double value, int scale);
    // Accepts "-123.45", "123,45", "1e3" is refused; throws std::invalid_argument.
    static Decimal fromString(const QString& text);

    std::int64_t unscaled() const { return m_valor; }
    int scale() const { return m_escala; }

    // Rounds half away from zero when the scale shrinks; throws std::out_of_range on overflow.
    Decimal rescaled(int scale) const;
    double toDouble() const;
    QString toString() const;  // '.' as separator, all digits of the scale

    friend bool operator==(const Decimal& a, const Decimal& b);
    friend bool operator<(const Decimal& a, const Decimal& b);

    // Lets QVariant::toDouble() and toString() work on decimals.
    static void registerConverters();

private:
    std::int64_t m_valor = 0;
    int m_escala = 0;
};

}  // namespace fb

Q_DECLARE_METATYPE(fb::Decimal)
