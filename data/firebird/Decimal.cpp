#include "data/firebird/Decimal.h"

#include <QLocale>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace fb {

namespace {

// The largest scale accepted; 10^18 still fits in an int64, so potencia10 cannot overflow for any
// scale inside the range.
constexpr int kMaxEscala = 18;

std::int64_t potencia10(int n)
{
    std::int64_t p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

std::int64_t multiplicar(std::int64_t a, std::int64_t b)
{
    std::int64_t r;
    if (__builtin_mul_overflow(a, b, &r))
        throw std::out_of_range("valor decimal fora da faixa");
    return r;
}

std::int64_t somar(std::int64_t a, std::int64_t b)
{
    std::int64_t r;
    if (__builtin_add_overflow(a, b, &r))
        throw std::out_of_range("valor decimal fora da faixa");
    return r;
}

}  // namespace

Decimal Decimal::fromDouble(double value, int scale)
{
    if (!std::isfinite(value))
        throw std::out_of_range("valor decimal inválido");
    if (scale < 0 || scale > kMaxEscala)
        throw std::out_of_range("escala decimal inválida");
    // Round the shortest decimal text of the double, not its binary value:
    // 1.005 typed by a user must become 1.01, not 1.00.
    QString texto = QString::number(value, 'f', QLocale::FloatingPointShortest);
    const qsizetype ponto = texto.indexOf(u'.');
    // Keeps one digit past the scale so that rescaled can round on it. Example: 2.34567 at scale 2
    // has five decimals, more than 3, so it is cut to "2.345", read as 2345 at scale 3 and rounded
    // to 2.35; "1.005" has exactly 3 and is kept whole, becoming 1.01.
    if (ponto >= 0 && texto.size() - ponto - 1 > scale + 1)
        texto.truncate(ponto + 1 + scale + 1);  // the first dropped digit decides
    return fromString(texto).rescaled(scale);
}

Decimal Decimal::fromString(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        throw std::invalid_argument("texto vazio não é um número");
    int i = 0;
    bool negativo = false;
    // Only one leading sign is allowed. The magnitude is built positive and negated at the end, so
    // it can be at most INT64_MAX.
    if (t[0] == u'-' || t[0] == u'+') {
        negativo = t[0] == u'-';
        ++i;
    }
    std::int64_t valor = 0;
    int escala = 0;
    bool separador = false;
    bool algumDigito = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        // Only ASCII digits count. Each digit after the separator adds one to the scale, up to 18,
        // and a lone sign or separator fails for lack of digits.
        if (c.isDigit() && c.unicode() < 128) {
            algumDigito = true;
            if (separador) {
                if (escala == kMaxEscala)
                    throw std::out_of_range("casas decimais demais");
                ++escala;
            }
            valor = somar(multiplicar(valor, 10), c.unicode() - '0');
        } else if ((c == u'.' || c == u',') && !separador) {
            separador = true;
        } else {
            throw std::invalid_argument("número inválido");
        }
    }
    if (!algumDigito)
        throw std::invalid_argument("número inválido");
    return Decimal(negativo ? -valor : valor, escala);
}

Decimal Decimal::rescaled(int scale) const
{
    if (scale < 0 || scale > kMaxEscala)
        throw std::out_of_range("escala decimal inválida");
    if (scale == m_escala)
        return *this;
    if (scale > m_escala)
        return Decimal(multiplicar(m_valor, potencia10(scale - m_escala)), scale);
    const std::int64_t divisor = potencia10(m_escala - scale);
    std::int64_t q = m_valor / divisor;
    const std::int64_t r = m_valor % divisor;
    // Division truncates toward zero and the remainder keeps the sign of the value, so halves
    // round away from zero on both sides: -1005 at scale 3 to scale 2 gives q = -100 and r = -5,
    // and 10 >= 10 makes it -101, that is -1.01.
    if (r != 0 && (r < 0 ? -r : r) * 2 >= divisor)
        q += (m_valor < 0 ? -1 : 1);
    return Decimal(q, scale);
}

double Decimal::toDouble() const
{
    // Through the text: the nearest double to the exact decimal. QString
    // reads with the C locale; std::stod would follow the user's (pt_BR: ',').
    return toString().toDouble();
}

QString Decimal::toString() const
{
    const bool negativo = m_valor < 0;
    // Magnitude as unsigned so INT64_MIN prints too.
    const std::uint64_t mag =
        negativo ? (~static_cast<std::uint64_t>(m_valor) + 1) : static_cast<std::uint64_t>(m_valor);
    QString digitos = QString::number(mag);
    if (m_escala > 0) {
        // Pads with zeros so that one digit stays before the point: 5 at scale 3 becomes "0005"
        // and then "0.005".
        if (digitos.size() <= m_escala)
            digitos = QString(m_escala - digitos.size() + 1, u'0') + digitos;
        digitos.insert(digitos.size() - m_escala, u'.');
    }
    return negativo ? u'-' + digitos : digitos;
}

bool operator==(const Decimal& a, const Decimal& b)
{
    // Both values are compared at the larger scale, so 1.5 and 1.50 are equal. If either one
    // cannot be widened without overflow, the two are reported as unequal.
    const int e = std::max(a.m_escala, b.m_escala);
    try {
        return a.rescaled(e).m_valor == b.rescaled(e).m_valor;
    } catch (const std::out_of_range&) {
        return false;
    }
}

bool operator<(const Decimal& a, const Decimal& b)
{
    // When widening overflows, the order falls back to the nearest doubles.
    const int e = std::max(a.m_escala, b.m_escala);
    try {
        return a.rescaled(e).m_valor < b.rescaled(e).m_valor;
    } catch (const std::out_of_range&) {
        return a.toDouble() < b.toDouble();
    }
}

void Decimal::registerConverters()
{
    // The initializer of the static runs only on the first call, so the converters are registered
    // once.
    static const bool feito = [] {
        QMetaType::registerConverter<Decimal, double>(&Decimal::toDouble);
        QMetaType::registerConverter<Decimal, QString>(&Decimal::toString);
        return true;
    }();
    (void)feito;
}

}  // namespace fb
