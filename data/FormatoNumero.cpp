/*
 * Renders a double through a spreadsheet-style pattern. The constructor splits the pattern at each
 * unquoted ';' into sections for positive, negative and zero values. lerSecao reads each section
 * into a literal prefix and suffix, digit counts and a grouping flag. formatar rounds the value as
 * decimal text and picks a section; formatarSecao then adds the locale's sign, decimal point and
 * group separator.
 */
#include "data/FormatoNumero.h"

#include <charconv>
#include <cmath>
#include <utility>

namespace {

struct Marca {
    QChar c;
    bool citado;  // inside "..." or '...'
};

bool ehDigito(const Marca& m)
{
    return !m.citado && (m.c == u'0' || m.c == u'#');
}

// |valor| in decimal, rounded half away from zero to `casas` decimals.
// The shortest form that reads back as the same double is the number the
// user typed or saw, so 2.675 rounds up as they expect.
std::pair<QString, QString> digitosArredondados(double valor, int casas)
{
    char buf[512];
    // Fixed notation in the shortest form that reads back exactly; a conversion failure leaves the
    // text "0".
    const auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(valor), std::chars_format::fixed);
    QString texto = QString::fromLatin1(buf, r.ec == std::errc() ? r.ptr - buf : 0);
    if (texto.isEmpty())
        texto = QStringLiteral("0");

    const qsizetype ponto = texto.indexOf(u'.');
    QString inteiros = ponto < 0 ? texto : texto.left(ponto);
    QString decimais = ponto < 0 ? QString() : texto.mid(ponto + 1);

    bool subir = false;
    if (decimais.size() > casas) {
        // Half away from zero on the magnitude: 2.675 keeps "67" and rounds up because the next
        // digit is 5.
        subir = decimais.at(casas) >= u'5';
        decimais.truncate(casas);
    } else {
        decimais = decimais.leftJustified(casas, u'0');
    }

    // The carry runs over integer and decimal digits together: 9.995 at 2 decimals gives "999",
    // every nine turns to zero, a leading 1 is added, and the split gives "10" and "00".
    if (subir) {
        QString numero = inteiros + decimais;
        qsizetype i = numero.size() - 1;
        for (; i >= 0; --i) {
            if (numero.at(i) == u'9') {
                numero[i] = u'0';
            } else {
                numero[i] = QChar(numero.at(i).unicode() + 1);
                break;
            }
        }
        if (i < 0)
            numero.prepend(u'1');
        inteiros = numero.left(numero.size() - casas);
        decimais = numero.right(casas);
    }
    return {inteiros, decimais};
}

bool ehZero(const std::pair<QString, QString>& d)
{
    for (const QString& parte : {d.first, d.second})
        for (QChar c : parte)
            if (c != u'0')
                return false;
    return true;
}

}  // namespace

FormatoNumero::FormatoNumero(const QString& padrao) : m_padrao(padrao)
{
    if (padrao.isEmpty())
        return;
    QString atual;
    QChar aspa;
    for (QChar c : padrao) {
        // Quote characters are kept in the section text, so lerSecao sees the same quoting, and a
        // ';' inside quotes does not split.
        if (!aspa.isNull()) {
            if (c == aspa)
                aspa = QChar();
        } else if (c == u'"' || c == u'\'') {
            aspa = c;
        } else if (c == u';') {
            m_secoes.push_back(lerSecao(atual));
            atual.clear();
            continue;
        }
        atual += c;
    }
    // An empty pattern leaves no section and formatar falls back to 'g' with 15 digits; "a;;b"
    // gives an empty middle section, marked vazia and passed over.
    m_secoes.push_back(lerSecao(atual));
}

FormatoNumero::Secao FormatoNumero::lerSecao(const QString& texto)
{
    Secao s;
    s.vazia = texto.isEmpty();

    std::vector<Marca> marcas;
    QChar aspa;
    for (QChar c : texto) {
        if (!aspa.isNull()) {
            if (c == aspa)
                aspa = QChar();
            else
                marcas.push_back({c, true});
        } else if (c == u'"' || c == u'\'') {
            aspa = c;
        } else {
            marcas.push_back({c, false});
        }
    }

    qsizetype primeiro = -1;
    qsizetype ultimo = -1;
    for (qsizetype i = 0; i < qsizetype(marcas.size()); ++i) {
        if (ehDigito(marcas[i])) {
            if (primeiro < 0)
                primeiro = i;
            ultimo = i;
        }
    }
    // With no unquoted 0 or #, the whole section is literal text and formatarSecao returns it
    // unchanged, e.g. a zero section holding "zero" in quotes.
    if (primeiro < 0) {
        for (const Marca& m : marcas)
            s.prefixo += m.c;
        return s;
    }
    // ".00" and ",0" start the number at the separator.
    while (primeiro > 0 && !marcas[primeiro - 1].citado
           && (marcas[primeiro - 1].c == u'.' || marcas[primeiro - 1].c == u','))
        --primeiro;

    s.temDigitos = true;
    for (qsizetype i = 0; i < primeiro; ++i)
        s.prefixo += marcas[i].c;
    for (qsizetype i = ultimo + 1; i < qsizetype(marcas.size()); ++i)
        s.sufixo += marcas[i].c;

    bool depoisDoPonto = false;
    // Only unquoted marks between the first and last digit count; any other character there is not
    // written. For "#,###,##0.00" this gives grouping, one minimum integer digit and exactly two
    // decimals.
    for (qsizetype i = primeiro; i <= ultimo; ++i) {
        const Marca& m = marcas[i];
        if (m.citado)
            continue;
        if (m.c == u'.') {
            depoisDoPonto = true;
        } else if (m.c == u',') {
            s.agrupar = true;
        } else if (m.c == u'0') {
            if (depoisDoPonto) {
                ++s.minDecimais;
                ++s.maxDecimais;
            } else {
                ++s.minInteiros;
            }
        } else if (m.c == u'#' && depoisDoPonto) {
            ++s.maxDecimais;
        }
    }
    return s;
}

QString FormatoNumero::formatar(double valor, const QLocale& locale) const
{
    if (std::isnan(valor))
        return QStringLiteral("NAN");
    if (std::isinf(valor))
        return valor < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    if (m_secoes.empty()) {
        QLocale semGrupos = locale;
        semGrupos.setNumberOptions(QLocale::OmitGroupSeparator);
        return semGrupos.toString(valor, 'g', 15);
    }

    const Secao* secao = &m_secoes[0];
    auto digitos = digitosArredondados(valor, secao->maxDecimais);
    const bool zero = ehZero(digitos);
    // The sign is decided after rounding, so -0.001 at two decimals shows as zero, with no minus.
    bool negativo = valor < 0 && !zero;

    // With a second section, e.g. "0.00;(0.00)", -1.5 is rounded again for that section and
    // written as "(1.50)" in the C locale.
    if (negativo && m_secoes.size() >= 2 && !m_secoes[1].vazia) {
        secao = &m_secoes[1];
        negativo = false;  // the section writes its own sign, if any
        digitos = digitosArredondados(valor, secao->maxDecimais);
    } else if (zero && m_secoes.size() >= 3 && !m_secoes[2].vazia) {
        secao = &m_secoes[2];
        digitos = digitosArredondados(valor, secao->maxDecimais);
    }
    return formatarSecao(*secao, digitos.first, digitos.second, negativo, locale);
}

QString FormatoNumero::formatarSecao(const Secao& secao, const QString& inteiros, const QString& decimais,
                                     bool negativo, const QLocale& locale)
{
    if (!secao.temDigitos)
        return secao.prefixo;

    QString dec = decimais;
    // Trailing zeros are trimmed down to minDecimais: "0.0#" writes 2.5 with one decimal, not
    // "2.50".
    while (dec.size() > secao.minDecimais && dec.endsWith(u'0'))
        dec.chop(1);

    QString intei = inteiros;
    // With no required integer digit, "#.00" writes 0.5 with nothing before the decimal point.
    if (intei == QLatin1String("0") && secao.minInteiros == 0)
        intei.clear();
    if (intei.size() < secao.minInteiros)
        intei = intei.rightJustified(secao.minInteiros, u'0');

    if (secao.agrupar && intei.size() > 3) {
        const QString separador = locale.groupSeparator();
        // Separators go every three digits from the right: 1234567 becomes 1.234.567 with a pt_BR
        // locale.
        for (qsizetype i = intei.size() - 3; i > 0; i -= 3)
            intei.insert(i, separador);
    }

    QString resultado = secao.prefixo;
    if (negativo)
        resultado += locale.negativeSign();
    resultado += intei;
    if (!dec.isEmpty())
        resultado += locale.decimalPoint() + dec;
    resultado += secao.sufixo;
    return resultado;
}
