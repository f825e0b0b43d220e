/*
 * Describes one column of a DataSet and converts values to and from its type. The field holds no
 * value itself: value, setValue and oldValue go to the dataset through m_index, and display
 * setters tell the dataset through exibicaoAlterada. converter turns any incoming QVariant (text,
 * numbers, dates, booleans, fb::Decimal) into the storage form for the FieldType, or throws
 * EUserException quoting the input and the field's label. The as* readers turn the stored value
 * into the requested type, with NULL giving 0, false or an empty value. Text goes through the
 * onGetText/onSetText handlers when set, and through the type's own formatting or parsing
 * otherwise.
 */
#include "data/dataset/Field.h"

#include "data/EUserException.h"
#include "data/Formatacao.h"
#include "data/FormatoNumero.h"
#include "data/dataset/DataSet.h"
#include "data/dataset/MascaraTexto.h"
#include "data/firebird/Decimal.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>

namespace ds {

namespace {

// Date format used by displayText for DateTime fields that have no displayFormat.
const QString kFormatoDataHoraPadrao = QStringLiteral("dd/MM/yyyy hh:mm");

// Result of parsing text: real is always set, while exato holds the digits exactly when the text
// is plain decimal notation.
struct NumeroLido {
    std::optional<fb::Decimal> exato;  // absent for "1e3" and other non-decimal forms
    double real = 0;
};

// The user's locale first ("1.234,56" in pt_BR), then a plain "." as the
// decimal point ("1234.56"); Qt refuses misplaced group separators, so
// "1.5" is never read as 15.
std::optional<NumeroLido> lerNumero(const QString& texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    for (const QLocale& loc : {QLocale(), QLocale::c()}) {
        bool ok = false;
        const double d = loc.toDouble(t, &ok);
        // A parse that gives infinity or NaN counts as a failure for this locale, and the next
        // locale is tried.
        if (!ok || !std::isfinite(d))
            continue;
        NumeroLido lido;
        lido.real = d;
        // Normalizes the text to C form for fb::Decimal. Group separators are removed before the
        // decimal point is replaced: in pt_BR, where "." groups, replacing "," first would turn
        // "1.234,56" into "1.234.56", and removing the dots afterwards would lose the decimal
        // point.
        QString n = t;
        n.remove(loc.groupSeparator());
        n.replace(loc.negativeSign(), QStringLiteral("-"));
        n.replace(loc.positiveSign(), QString());
        n.replace(loc.decimalPoint(), QStringLiteral("."));
        // Exponent forms keep only the double, so "1e3" is read as 1000.0 with no exact decimal.
        if (!n.contains(u'e', Qt::CaseInsensitive)) {
            try {
                lido.exato = fb::Decimal::fromString(n);
            } catch (const std::exception&) {
                // too many digits for an exact decimal: the double stays
            }
        }
        // The first locale that parses wins, and the C locale is not tried after it.
        return lido;
    }
    return std::nullopt;
}

std::optional<QDateTime> lerDataHora(const QString& texto)
{
    const QString t = texto.trimmed();
    const QLocale loc;
    // Day-first formats with the most detail first, so "5/3/2024 14:30" matches the
    // hour-and-minute format and means 5 March.
    for (const char* formato : {"d/M/yyyy H:m:s", "d/M/yyyy H:m", "d/M/yyyy", "d/M/yy"}) {
        const QDateTime dt = loc.toDateTime(t, QString::fromLatin1(formato));
        if (dt.isValid())
            return dt;
    }
    // ISO 8601 and a fixed "yyyy-MM-dd HH:mm:ss" are tried only after the locale's day-first
    // formats.
    QDateTime dt = QDateTime::fromString(t, Qt::ISODate);
    if (dt.isValid())
        return dt;
    dt = QDateTime::fromString(t, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (dt.isValid())
        return dt;
    return std::nullopt;
}

std::optional<bool> lerBooleano(const QString& texto)
{
    // The text is uppercased, so "sim", "Não" and "nao" all match. Anything else, including an
    // empty string, gives nullopt.
    const QString t = texto.trimmed().toUpper();
    static const QStringList verdadeiros{QStringLiteral("T"),   QStringLiteral("TRUE"), QStringLiteral("S"),
                                         QStringLiteral("SIM"), QStringLiteral("V"),    QStringLiteral("VERDADEIRO"),
                                         QStringLiteral("1")};
    static const QStringList falsos{QStringLiteral("F"),   QStringLiteral("FALSE"), QStringLiteral("N"),
                                    QStringLiteral("NÃO"), QStringLiteral("NAO"),   QStringLiteral("FALSO"),
                                    QStringLiteral("0")};
    if (verdadeiros.contains(t))
        return true;
    if (falsos.contains(t))
        return false;
    return std::nullopt;
}

// Bool is not listed, so callers test it on their own.
bool ehInteiro(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

bool ehReal(const QVariant& v)
{
    return v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float;
}

bool ehDecimal(const QVariant& v)
{
    return v.typeId() == qMetaTypeId<fb::Decimal>();
}

// fb::Decimal text uses "." and a leading "-", which are swapped for the locale's symbols without
// grouping: -12.5 gives "-12,5" in pt_BR.
QString textoDecimalLocal(const fb::Decimal& d)
{
    const QLocale loc;
    QString t = d.toString();
    t.replace(u'.', loc.decimalPoint());
    if (t.startsWith(u'-'))
        t.replace(0, 1, loc.negativeSign());
    return t;
}

// Uses plain notation from 1e-5 up to below 1e15 (and for zero) and scientific notation outside
// that range. It writes the shortest digits that round-trip and no group separator, so the text
// reads back through lerNumero: 0.1 gives "0,1" in pt_BR.
QString textoRealLocal(double d)
{
    QLocale loc;
    loc.setNumberOptions(QLocale::OmitGroupSeparator);
    const double a = std::fabs(d);
    if (a != 0 && (a >= 1e15 || a < 1e-5))
        return loc.toString(d, 'g', QLocale::FloatingPointShortest);
    return loc.toString(d, 'f', QLocale::FloatingPointShortest);
}

// The time, with seconds, is added only when it is not midnight, so a value that came from a DATE
// shows only the date.
QString textoDataHora(const QDateTime& dt)
{
    const QLocale loc;
    QString t = loc.toString(dt.date(), QLocale::ShortFormat);
    if (dt.time() != QTime(0, 0))
        t += u' ' + dt.time().toString(QStringLiteral("HH:mm:ss"));
    return t;
}

}  // namespace

Field::Field(DataSet& dataSet, const QString& fieldName, FieldType type, int size, FieldKind kind)
    : m_dataSet(dataSet), m_fieldName(fieldName), m_type(type), m_size(size), m_kind(kind)
{
    fb::Decimal::registerConverters();
}

bool Field::isNumeric() const
{
    switch (m_type) {
    case FieldType::Integer:
    case FieldType::LargeInt:
    case FieldType::Decimal:
    case FieldType::Float:
        return true;
    default:
        return false;
    }
}

void Field::setVisible(bool v)
{
    // Setting the same visibility does not notify the dataset. The other display setters notify it
    // on every call.
    if (m_visible == v)
        return;
    m_visible = v;
    m_dataSet.exibicaoAlterada();
}

void Field::setDisplayLabel(const QString& v)
{
    m_displayLabel = v;
    m_dataSet.exibicaoAlterada();
}

int Field::displayWidth() const
{
    // An explicit width wins. Otherwise String uses its declared size, or 20 when the size is 0 or
    // less.
    if (m_displayWidth > 0)
        return m_displayWidth;
    switch (m_type) {
    case FieldType::String:
        return m_size > 0 ? m_size : 20;
    case FieldType::Memo:
        return 10;
    case FieldType::Integer:
        return 10;
    case FieldType::LargeInt:
    case FieldType::Decimal:
        return 15;
    case FieldType::Float:
        return 10;
    case FieldType::DateTime:
        return 16;
    case FieldType::Boolean:
        return 5;
    }
    return 10;
}

void Field::setDisplayWidth(int v)
{
    m_displayWidth = v;
    m_dataSet.exibicaoAlterada();
}

void Field::setDisplayFormat(const QString& v)
{
    m_displayFormat = v;
    m_dataSet.exibicaoAlterada();
}

void Field::setCurrency(bool v)
{
    m_currency = v;
    m_dataSet.exibicaoAlterada();
}

Qt::Alignment Field::alignment() const
{
    // An explicit alignment wins. Otherwise numbers align right, booleans are centered and
    // everything else aligns left.
    if (m_alignmentSet)
        return m_alignment;
    if (isNumeric())
        return Qt::AlignRight | Qt::AlignVCenter;
    if (m_type == FieldType::Boolean)
        return Qt::AlignHCenter | Qt::AlignVCenter;
    return Qt::AlignLeft | Qt::AlignVCenter;
}

QVariant Field::value() const
{
    return m_dataSet.valorCampo(m_index);
}

void Field::setValue(const QVariant& v)
{
    m_dataSet.gravarCampo(*this, v);
}

QVariant Field::oldValue() const
{
    return m_dataSet.valorAntigo(m_index);
}

void Field::conferirLinhaUnica(const QVariant& v) const
{
    // Checks only fields marked single-line, and NULL always passes.
    if (!m_linhaUnica || v.isNull())
        return;
    const QString s = v.toString();
    // C0 controls and DEL: tabs and line breaks split the tab-separated
    // output and the one-line lists a name appears in.
    if (std::any_of(s.begin(), s.end(), [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; }))
        throw EUserException(QStringLiteral("O campo \"%1\" não pode conter tabulação, quebra de linha ou outro "
                                            "caractere de controle.")
                                 .arg(displayLabel()));
}

// Returns the storage form listed in FieldType, or a null QVariant for NULL, an invalid value, or
// blank text in a non-text field. Every rejection throws EUserException.
QVariant Field::converter(const QVariant& v) const
{
    if (!v.isValid() || v.isNull())
        return QVariant();
    const bool texto = v.typeId() == QMetaType::QString;
    const QString rotulo = displayLabel();
    // These lambdas build the exceptions only when they are thrown, and the message quotes the
    // input as the caller gave it.
    auto invalido = [&]() {
        return EUserException(
            QStringLiteral("\"%1\" não é um valor válido para o campo \"%2\".").arg(v.toString(), rotulo));
    };
    auto foraDaFaixa = [&]() {
        return EUserException(
            QStringLiteral("O valor %1 está fora da faixa do campo \"%2\".").arg(v.toString(), rotulo));
    };
    // Outside text fields a blank text is no value at all.
    if (texto && m_type != FieldType::String && m_type != FieldType::Memo && v.toString().trimmed().isEmpty())
        return QVariant();
    auto numeroDoTexto = [&]() {
        const auto lido = lerNumero(v.toString());
        if (!lido)
            throw invalido();
        return *lido;
    };

    switch (m_type) {
    case FieldType::String:
    case FieldType::Memo: {
        // A date put into a text field becomes its display text, then passes through the length
        // check again.
        if (v.typeId() == QMetaType::QDateTime)
            return converter(textoDataHora(v.toDateTime()));
        const QString s = v.toString();
        // As a client dataset does, an empty text is NULL.
        if (s.isEmpty())
            return QVariant();
        // Only String with a positive size is limited, and Memo is never limited: "abcdef" in a
        // String(5) throws.
        if (m_type == FieldType::String && m_size > 0 && s.size() > m_size)
            throw EUserException(QStringLiteral("O texto do campo \"%1\" tem %2 caracteres; o máximo é %3.")
                                     .arg(rotulo)
                                     .arg(s.size())
                                     .arg(m_size));
        return s;
    }

    case FieldType::Integer:
    case FieldType::LargeInt: {
        qlonglong n = 0;
        if (ehInteiro(v)) {
            // An unsigned value above the qlonglong maximum is refused before toLongLong could
            // wrap it to a negative number.
            if (v.typeId() == QMetaType::ULongLong
                && v.toULongLong() > qulonglong(std::numeric_limits<qlonglong>::max()))
                throw foraDaFaixa();
            n = v.toLongLong();
        } else if (v.typeId() == QMetaType::Bool) {
            n = v.toBool() ? 1 : 0;
        } else {
            std::optional<fb::Decimal> dec;
            std::optional<double> real;
            if (ehDecimal(v)) {
                dec = v.value<fb::Decimal>();
            } else if (ehReal(v)) {
                real = v.toDouble();
            } else if (texto) {
                const NumeroLido lido = numeroDoTexto();
                // The exact decimal is preferred, so "12,0" passes and "12,5" fails without any
                // double rounding error.
                if (lido.exato)
                    dec = lido.exato;
                else
                    real = lido.real;
            } else {
                throw invalido();
            }
            if (dec) {
                const fb::Decimal inteiro = dec->rescaled(0);
                // The value must be unchanged when its fraction is dropped: "12.00" becomes 12,
                // while 12.5 is refused.
                if (!(inteiro == *dec))
                    throw EUserException(QStringLiteral("\"%1\" não é um número inteiro válido para o campo \"%2\".")
                                             .arg(v.toString(), rotulo));
                n = inteiro.unscaled();
            } else {
                const double d = *real;
                // Fractional or infinite doubles are refused. The ±9.2e18 limit keeps the cast
                // inside the qlonglong range, which ends near 9.22e18.
                if (!std::isfinite(d) || d != std::trunc(d))
                    throw EUserException(QStringLiteral("\"%1\" não é um número inteiro válido para o campo \"%2\".")
                                             .arg(v.toString(), rotulo));
                if (d < -9.2e18 || d > 9.2e18)
                    throw foraDaFaixa();
                n = static_cast<qlonglong>(d);
            }
        }
        // Integer also narrows to the int range: 3000000000 throws here but is accepted for
        // LargeInt.
        if (m_type == FieldType::Integer) {
            if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
                throw foraDaFaixa();
            return QVariant(static_cast<int>(n));
        }
        return QVariant(n);
    }

    // Every input ends at the field's scale through rescaled(m_size). A std::out_of_range thrown
    // by any fb::Decimal step is reported as out of range.
    case FieldType::Decimal: {
        try {
            fb::Decimal d;
            if (ehDecimal(v)) {
                d = v.value<fb::Decimal>();
            } else if (ehReal(v)) {
                if (!std::isfinite(v.toDouble()))
                    throw invalido();
                d = fb::Decimal::fromDouble(v.toDouble(), m_size);
            } else if (ehInteiro(v)) {
                d = fb::Decimal(v.toLongLong(), 0);
            } else if (v.typeId() == QMetaType::Bool) {
                d = fb::Decimal(v.toBool() ? 1 : 0, 0);
            } else if (texto) {
                const NumeroLido lido = numeroDoTexto();
                // Exact text keeps its digits until the final rescale. The double is used only for
                // exponent forms or text with too many digits.
                d = lido.exato ? *lido.exato : fb::Decimal::fromDouble(lido.real, m_size);
            } else {
                throw invalido();
            }
            return QVariant::fromValue(d.rescaled(m_size));
        } catch (const std::out_of_range&) {
            throw foraDaFaixa();
        }
    }

    case FieldType::Float: {
        double d = 0;
        if (ehReal(v) || ehInteiro(v)) {
            d = v.toDouble();
        } else if (ehDecimal(v)) {
            d = v.value<fb::Decimal>().toDouble();
        } else if (v.typeId() == QMetaType::Bool) {
            d = v.toBool() ? 1 : 0;
        } else if (texto) {
            d = numeroDoTexto().real;
        } else {
            throw invalido();
        }
        // The result is checked after converting, so a Decimal too large for a double is also
        // refused.
        if (!std::isfinite(d))
            throw invalido();
        return QVariant(d);
    }

    case FieldType::DateTime: {
        if (v.typeId() == QMetaType::QDateTime) {
            if (!v.toDateTime().isValid())
                throw invalido();
            return v;
        }
        if (v.typeId() == QMetaType::QDate) {
            if (!v.toDate().isValid())
                throw invalido();
            // A plain date becomes the start of that day.
            return QVariant(v.toDate().startOfDay());
        }
        if (texto) {
            const auto dt = lerDataHora(v.toString());
            if (!dt)
                throw invalido();
            return QVariant(*dt);
        }
        throw invalido();
    }

    case FieldType::Boolean: {
        if (v.typeId() == QMetaType::Bool)
            return v;
        // Any nonzero integer is true. Doubles and decimals are not accepted for Boolean.
        if (ehInteiro(v))
            return QVariant(v.toLongLong() != 0);
        if (texto) {
            const auto b = lerBooleano(v.toString());
            if (!b)
                throw invalido();
            return QVariant(*b);
        }
        throw invalido();
    }
    }
    throw invalido();
}

// Unformatted text for the value, ignoring displayFormat and the edit mask. NULL gives an empty
// string.
QString Field::asString() const
{
    const QVariant v = value();
    if (v.isNull())
        return QString();
    switch (m_type) {
    case FieldType::String:
    case FieldType::Memo:
        return v.toString();
    case FieldType::Integer:
    case FieldType::LargeInt:
        return QString::number(v.toLongLong());
    case FieldType::Decimal:
        return textoDecimalLocal(v.value<fb::Decimal>());
    case FieldType::Float:
        return textoRealLocal(v.toDouble());
    case FieldType::DateTime:
        return textoDataHora(v.toDateTime());
    case FieldType::Boolean:
        // "Sim" and "Não" are also among the words lerBooleano accepts, so this text reads back
        // through setAsString.
        return v.toBool() ? QStringLiteral("Sim") : QStringLiteral("Não");
    }
    return v.toString();
}

int Field::asInteger() const
{
    // Reads the value through asLargeInt, then refuses anything outside the int range.
    const qlonglong n = asLargeInt();
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
        throw EUserException(
            QStringLiteral("O valor %1 do campo \"%2\" não cabe num inteiro.").arg(n).arg(displayLabel()));
    return static_cast<int>(n);
}

qlonglong Field::asLargeInt() const
{
    const QVariant v = value();
    if (v.isNull())
        return 0;
    const auto naoCabe = [&] {
        return EUserException(
            QStringLiteral("O valor %1 do campo \"%2\" não cabe num inteiro.").arg(asString(), displayLabel()));
    };
    switch (m_type) {
    case FieldType::Integer:
    case FieldType::LargeInt:
        return v.toLongLong();
    case FieldType::Boolean:
        return v.toBool() ? 1 : 0;
    case FieldType::Decimal:
        try {
            // A Decimal is converted to scale 0 first. A result too large for a qlonglong is
            // reported with the field's label.
            return v.value<fb::Decimal>().rescaled(0).unscaled();
        } catch (const std::out_of_range&) {
            throw naoCabe();
        }
    case FieldType::Float: {
        // Rounds to the nearest whole number, away from zero on ties: 2.5 gives 3 and -2.5 gives
        // -3.
        const double d = std::round(v.toDouble());
        if (d < -9.2e18 || d > 9.2e18)
            throw naoCabe();
        return static_cast<qlonglong>(d);
    }
    case FieldType::String:
    case FieldType::Memo:
    case FieldType::DateTime:
        break;
    }
    // Text types are parsed as a number and rounded. Text that does not parse throws.
    const auto lido = lerNumero(asString());
    if (!lido)
        throw EUserException(
            QStringLiteral("\"%1\" não é um valor inteiro válido (campo \"%2\").").arg(asString(), displayLabel()));
    if (std::fabs(lido->real) > 9.2e18)
        throw naoCabe();
    return static_cast<qlonglong>(std::round(lido->real));
}

double Field::asFloat() const
{
    const QVariant v = value();
    if (v.isNull())
        return 0;
    switch (m_type) {
    case FieldType::Integer:
    case FieldType::LargeInt:
    case FieldType::Float:
        return v.toDouble();
    case FieldType::Decimal:
        return v.value<fb::Decimal>().toDouble();
    case FieldType::Boolean:
        return v.toBool() ? 1 : 0;
    // String, Memo and DateTime parse their asString text. Text that is not a number throws
    // instead of giving 0.
    default: {
        const auto lido = lerNumero(asString());
        if (lido)
            return lido->real;
        throw EUserException(
            QStringLiteral("\"%1\" não é um número válido (campo \"%2\").").arg(asString(), displayLabel()));
    }
    }
}

bool Field::asBoolean() const
{
    const QVariant v = value();
    if (v.isNull())
        return false;
    switch (m_type) {
    case FieldType::Boolean:
        return v.toBool();
    case FieldType::String:
    case FieldType::Memo: {
        // Flags are "T"/"F"; like the grid's check boxes, only T or Y is on.
        const QString s = v.toString();
        // Only the first character counts: "Yes" and "T" are true, while "F" and "S" are false.
        return !s.isEmpty() && QStringLiteral("TtYy").contains(s.at(0));
    }
    case FieldType::DateTime:
        throw EUserException(
            QStringLiteral("O campo \"%1\" não pode ser lido como um valor lógico.").arg(displayLabel()));
    default:
        // Numeric types are true when the value is nonzero.
        return asFloat() != 0;
    }
}

QDateTime Field::asDateTime() const
{
    const QVariant v = value();
    if (v.isNull())
        return QDateTime();
    if (m_type == FieldType::DateTime)
        return v.toDateTime();
    // Text fields are parsed with the same formats that input accepts. Numbers and booleans always
    // throw.
    if (m_type == FieldType::String || m_type == FieldType::Memo) {
        if (const auto dt = lerDataHora(v.toString()))
            return *dt;
    }
    throw EUserException(
        QStringLiteral("\"%1\" não é uma data válida (campo \"%2\").").arg(asString(), displayLabel()));
}

fb::Decimal Field::asDecimal() const
{
    const QVariant v = value();
    if (v.isNull())
        return fb::Decimal(0, m_type == FieldType::Decimal ? m_size : 0);
    try {
        switch (m_type) {
        case FieldType::Decimal:
            return v.value<fb::Decimal>();
        case FieldType::Integer:
        case FieldType::LargeInt:
            return fb::Decimal(v.toLongLong(), 0);
        case FieldType::Boolean:
            return fb::Decimal(v.toBool() ? 1 : 0, 0);
        case FieldType::Float:
            // Goes through the shortest round-trip text, so 0.1 becomes the decimal 0.1 and not
            // the long binary expansion of the double.
            return fb::Decimal::fromString(QString::number(v.toDouble(), 'f', QLocale::FloatingPointShortest));
        default: {
            // Only exact decimal notation is accepted here, so a text field holding "1e3" throws.
            const auto lido = lerNumero(asString());
            if (lido && lido->exato)
                return *lido->exato;
            break;
        }
        }
    } catch (const std::exception&) {
        // falls to the message below
    }
    throw EUserException(
        QStringLiteral("\"%1\" não é um número decimal válido (campo \"%2\").").arg(asString(), displayLabel()));
}

void Field::setAsString(const QString& text)
{
    // Nothing is parsed here: the raw QString goes to setValue like any other value.
    setValue(QVariant(text));
}

QString Field::displayText() const
{
    // A handler replaces all of the formatting below. Passing true asks it for the display form.
    if (onGetText) {
        QString t;
        onGetText(*this, t, true);
        return t;
    }
    const QVariant v = value();
    if (v.isNull())
        return QString();
    if (isNumeric()) {
        // For numbers, displayFormat takes priority over the currency setting, which takes
        // priority over plain text.
        if (!m_displayFormat.isEmpty())
            return FormatoNumero(m_displayFormat).formatar(asFloat());
        if (m_currency)
            return FormatarMoeda(0, asFloat());
        return asString();
    }
    if (m_type == FieldType::DateTime)
        return QLocale().toString(v.toDateTime(), m_displayFormat.isEmpty() ? kFormatoDataHoraPadrao : m_displayFormat);
    // An edit mask is applied only to String fields.
    if (m_type == FieldType::String && !m_editMask.isEmpty())
        return AplicarMascara(m_editMask, v.toString());
    return asString();
}

QString Field::text() const
{
    // Passing false asks the handler for the editing form. Without a handler, the plain asString
    // text is what setText reads back.
    if (onGetText) {
        QString t;
        onGetText(*this, t, false);
        return t;
    }
    return asString();
}

void Field::setText(const QString& text)
{
    // A handler takes full charge of storing the value, and setAsString is not called.
    if (onSetText)
        onSetText(*this, text);
    else
        setAsString(text);
}

}  // namespace ds
