/*
 * Converts stored colour integers to hexadecimal text and back, and to and from QColor, with red
 * read from the low byte.
 */
#include "masterdata/TextoCor.h"

#include "data/EUserException.h"

#include <limits>

QString TextoCor(qint64 valor)
{
    // Only the low 32 bits are shown, and six digits is a minimum width: -1 becomes "$FFFFFFFF".
    const quint32 bits = static_cast<quint32>(valor);
    return QLatin1Char('$') + QStringLiteral("%1").arg(bits, 6, 16, QLatin1Char('0')).toUpper();
}

qint64 CorDoTexto(const QString& texto)
{
    const QString t = texto.trimmed();
    bool ok = false;
    qint64 v = 0;
    if (t.startsWith(QLatin1Char('$')))
        v = t.mid(1).toLongLong(&ok, 16);
    else if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        v = t.mid(2).toLongLong(&ok, 16);
    else
        v = t.toLongLong(&ok, 10);
    // Hexadecimal texts may use all 32 bits, as the stored integer does.
    const bool hexa = !t.isEmpty() && !t.at(0).isDigit() && t.at(0) != QLatin1Char('-') && t.at(0) != QLatin1Char('+');
    const qint64 minimo = std::numeric_limits<qint32>::min();
    // A text starting with "$" may reach 4294967295 ($FFFFFFFF); a text starting with a digit or
    // sign is limited to 2147483647.
    const qint64 maximo = hexa ? std::numeric_limits<quint32>::max() : std::numeric_limits<qint32>::max();
    if (!ok || v < minimo || v > maximo || (hexa && t.contains(QLatin1Char('-'))))
        throw EUserException(QStringLiteral("'%1' não é um valor inteiro válido.").arg(texto));
    // Values above the signed range wrap through 32 bits, so "$FFFFFFFF" returns -1.
    return static_cast<qint32>(static_cast<quint32>(v));
}

QColor CorQt(qint64 valor)
{
    const quint32 bits = static_cast<quint32>(valor);
    // Example: 255 gives QColor(255, 0, 0), which is red.
    return QColor(bits & 0xFF, (bits >> 8) & 0xFF, (bits >> 16) & 0xFF);
}

qint64 ValorCor(const QColor& cor)
{
    // The inverse of CorQt: red 255, green 0, blue 0 gives 255.
    return cor.red() | (cor.green() << 8) | (cor.blue() << 16);
}
