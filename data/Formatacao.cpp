/*
 * Shared helpers for coded columns, money, units, text and variants. Coded values pass through
 * inteiroDe, which accepts only whole numbers inside int range, before they index a table. A bad
 * code becomes an "Erro: idx(...)" text for display, but an EUserException in unit conversions.
 * Translatable tables are looked up through QCoreApplication::translate in the "Kavenor" context
 * in both directions.
 */
#include "data/Formatacao.h"

#include "data/EUserException.h"
#include "data/FormatoNumero.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace {

const FormatoNumero& formatoValor()
{
    static const FormatoNumero f(QStringLiteral("#,###,##0.00"));
    return f;
}

// A code must be a whole number: 1.5 or "abc" are corrupt data, not code 2.
std::optional<int> inteiroDe(const QVariant& v)
{
    if (v.isNull())
        return std::nullopt;
    constexpr qlonglong menor = std::numeric_limits<int>::min();
    constexpr qlonglong maior = std::numeric_limits<int>::max();
    // Cases by stored type: a bool counts as 0 or 1, integers must fit int, a double must be
    // finite and whole (2.0 gives 2; 2.5 and 3e9 give none), a text must parse as a base-10 int
    // after trimming, and any other type gives none.
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool() ? 1 : 0;
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Char:
    case QMetaType::SChar: {
        const qlonglong n = v.toLongLong();
        if (n < menor || n > maior)
            return std::nullopt;
        return int(n);
    }
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::UChar: {
        const qulonglong n = v.toULongLong();
        if (n > qulonglong(maior))
            return std::nullopt;
        return int(n);
    }
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = v.toDouble();
        if (!std::isfinite(d) || d != std::trunc(d) || d < double(menor) || d > double(maior))
            return std::nullopt;
        return int(d);
    }
    case QMetaType::QString:
    case QMetaType::QByteArray: {
        bool ok = false;
        // "1.5" and "abc" fail toInt, so a text code is never rounded.
        const int n = v.toString().trimmed().toInt(&ok);
        if (!ok)
            return std::nullopt;
        return n;
    }
    default:
        return std::nullopt;
    }
}

QString textoDeErro(const QVariant& valor)
{
    return QStringLiteral("Erro: idx(") + valor.toString() + u')';
}

QString traduzido(const char* texto)
{
    // When no translation is installed for the text, translate returns the source text itself.
    return QCoreApplication::translate("Kavenor", texto);
}

void exigirUnidade(int codigo, std::size_t tamanho, const QString& mensagem)
{
    if (codigo < 0 || std::size_t(codigo) >= tamanho)
        throw EUserException(mensagem.arg(codigo));
}

}  // namespace

// Money and units -----------------------------------------------------------------

QString FormatarFloat(const QString& formato, double valor, const QLocale& locale)
{
    return FormatoNumero(formato).formatar(valor, locale);
}

QString FormatarMoeda(const QVariant& moeda, double valor)
{
    static const FormatoNumero real(QStringLiteral("R$ #,###,##0.00"));
    static const FormatoNumero dolar(QStringLiteral("US$ #,###,##0.00"));
    static const FormatoNumero outra(QStringLiteral("$ #,###,##0.00"));
    // A NULL or non-integer code gives no value, which compares unequal to 0 and 1 and so falls to
    // the "$" pattern.
    const std::optional<int> codigo = inteiroDe(moeda);
    if (codigo == 0)
        return real.formatar(valor);
    if (codigo == 1)
        return dolar.formatar(valor);
    return outra.formatar(valor);
}

double ConverterPeso(int de, int para, double x)
{
    const QString msg = QStringLiteral("Unidade de peso inválida: %1.");
    exigirUnidade(de, FatorPeso.size(), msg);
    exigirUnidade(para, FatorPeso.size(), msg);
    // Through kilograms: 500 g to Kg is 500 × 0.001 / 1.0 = 0.5.
    return x * FatorPeso[de] / FatorPeso[para];
}

double ConverterProp(int de, int para, double x)
{
    const QString msg = QStringLiteral("Unidade de teor inválida: %1.");
    exigirUnidade(de, FatorProp.size(), msg);
    exigirUnidade(para, FatorProp.size(), msg);
    // Through the fraction of the whole: 5 % to mg/Kg is 5 × 0.01 / 0.000001 = 50000.
    return x * FatorProp[de] / FatorProp[para];
}

double PercParaFracao(double x)
{
    return x / 100.0;
}

QString FormatarPeso(int de, int para, double x)
{
    // ConverterPeso has already rejected a bad `para`, so at() stays in range as long as NomePeso
    // keeps the length of FatorPeso.
    return formatoValor().formatar(ConverterPeso(de, para, x)) + u' ' + NomePeso.at(para);
}

QString FormatarProp(int de, int para, double x)
{
    return formatoValor().formatar(ConverterProp(de, para, x)) + u' ' + NomeProp.at(para);
}

// Codes and texts -------------------------------------------------------------------

QString TextoDoIndice(const QVariant& valor, const QStringList& tabela)
{
    if (valor.isNull())
        return {};
    const std::optional<int> i = inteiroDe(valor);
    if (!i || *i < 0 || *i >= tabela.size())
        return textoDeErro(valor);
    return tabela.at(*i);
}

QString TextoDoIndiceRes(const QVariant& valor, TabelaRes tabela)
{
    if (valor.isNull())
        return {};
    const std::optional<int> i = inteiroDe(valor);
    if (!i || *i < 0 || std::size_t(*i) >= tabela.size())
        return textoDeErro(valor);
    return traduzido(tabela[*i]);
}

QVariant IndiceDoTexto(const QStringList& tabela, const QString& texto)
{
    // Both sides go through toUpper, so "sim" finds "Sim"; a missing text returns a null QVariant.
    const QString procurado = texto.toUpper();
    for (qsizetype i = 0; i < tabela.size(); ++i)
        if (tabela.at(i).toUpper() == procurado)
            return int(i);
    return {};
}

QVariant IndiceDoTextoRes(TabelaRes tabela, const QString& texto)
{
    const QString procurado = texto.toUpper();
    for (std::size_t i = 0; i < tabela.size(); ++i)
        if (traduzido(tabela[i]).toUpper() == procurado)
            return int(i);
    return {};
}

QString TraduzirTexto(const QString& texto, const QStringList& de, const QStringList& para)
{
    // A text not found gives a null QVariant, which TextoDoIndice turns into an empty text rather
    // than an error.
    return TextoDoIndice(IndiceDoTexto(de, texto), para);
}

void PreencherLista(QStringList& lista, const QStringList& tabela)
{
    lista = tabela;
}

void PreencherListaIndices(QStringList& lista, const QStringList& tabela, const QList<int>& indices)
{
    lista.clear();
    // Each int becomes a QVariant of type Int, so an index outside the table gives "Erro: idx(n)".
    for (int i : indices)
        lista.append(TextoDoIndice(i, tabela));
}

// Text clean-up -------------------------------------------------------------------------

QString RemoverBrancos(const QString& texto)
{
    QString r;
    r.reserve(texto.size());
    for (QChar c : texto)
        if (c.unicode() > 32)
            r += c;
    return r;
}

QString SomenteAlfanumericos(const QString& texto)
{
    QString r;
    r.reserve(texto.size());
    for (QChar c : texto) {
        const char16_t u = c.unicode();
        if ((u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9'))
            r += c;
    }
    return r;
}

QString RemoverCaracteres(const QString& texto, const QString& conjunto)
{
    QString r;
    r.reserve(texto.size());
    for (QChar c : texto)
        if (!conjunto.contains(c))
            r += c;
    return r;
}

QString ClausulaIdentificadores(const QString& coluna, QVector<int> ids)
{
    constexpr qsizetype MaximoLista = 1500;  // the engine's limit for "in"
    constexpr int MenorFaixa = 3;  // shorter runs are shorter as a list
    // Sorting and removing duplicates put consecutive ids side by side; e.g. {9,1,5,20,21,22,5}
    // becomes {1,5,9,20,21,22}.
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    QStringList partes;
    QVector<int> soltos;
    for (qsizetype i = 0; i < ids.size();) {
        qsizetype fim = i;
        while (fim + 1 < ids.size() && ids[fim + 1] == ids[fim] + 1)
            ++fim;
        // Continuing the example, 20..22 is a run of three and becomes "col between 20 and 22",
        // while 1, 5 and 9 are kept as loose ids.
        if (fim - i + 1 >= MenorFaixa) {
            partes << QStringLiteral("%1 between %2 and %3").arg(coluna).arg(ids[i]).arg(ids[fim]);
        } else {
            for (qsizetype j = i; j <= fim; ++j)
                soltos << ids[j];
        }
        i = fim + 1;
    }
    // Loose ids go into "in" lists of at most MaximoLista each: 3200 loose ids give lists of 1500,
    // 1500 and 200.
    for (qsizetype i = 0; i < soltos.size(); i += MaximoLista)
        partes << QStringLiteral("%1 in (%2)").arg(coluna, JuntarInteiros(soltos.mid(i, MaximoLista), QStringLiteral(",")));
    if (partes.isEmpty())
        return QStringLiteral("(1 = 0)");
    // Ranges come before lists, so the example gives "(col between 20 and 22 or col in (1,5,9))".
    return QLatin1Char('(') + partes.join(QStringLiteral(" or ")) + QLatin1Char(')');
}

QString TextoVisivel(const QString& texto)
{
    QString r;
    r.reserve(texto.size());
    for (QChar c : texto) {
        const char16_t u = c.unicode();
        // Keeps everything from the space up except DEL and the C1 range 0x7F..0x9F; only those
        // and codes below the space reach the escapes.
        if (u >= 0x20 && (u < 0x7F || u > 0x9F)) {
            r += c;
            continue;
        }
        switch (u) {
        case u'\t':
            r += QStringLiteral("\\t");
            break;
        case u'\n':
            r += QStringLiteral("\\n");
            break;
        case u'\r':
            r += QStringLiteral("\\r");
            break;
        default:
            // Other controls become two uppercase hex digits, escape (0x1B) giving \x1B; no code
            // reaching here is above 0x9F, so two digits always suffice.
            r += QStringLiteral("\\x") + QString::number(u, 16).toUpper().rightJustified(2, QLatin1Char('0'));
        }
    }
    return r;
}

QString RemoverAcentos(const QString& texto)
{
    static const QString com = QStringLiteral("ÁÉÍÓÚÀÈÌÒÙÄËÏÖÜÂÊÎÔÛÃÕÇáéíóúàèìòùäëïöüâêîôûãõç");
    static const QString sem = QStringLiteral("AEIOUAEIOUAEIOUAEIOUAOCaeiouaeiouaeiouaeiouaoc");
    QString r = texto;
    for (qsizetype i = 0; i < r.size(); ++i) {
        if (r.at(i).unicode() < 0xC0)  // below every accented letter of the table
            continue;
        // Only precomposed letters are in the table; each position of `com` has its plain letter
        // at the same position of `sem`, so a separate combining accent stays in the text.
        const qsizetype k = com.indexOf(r.at(i));
        if (k >= 0)
            r[i] = sem.at(k);
    }
    return r;
}

QString SubstituirEntre(const QString& texto, const QString& novo, const QString& inicio, const QString& fim)
{
    if (inicio.isEmpty() || fim.isEmpty())
        return texto;
    const qsizetype i = texto.indexOf(inicio);
    if (i < 0)
        return texto;
    const qsizetype depoisDoInicio = i + inicio.size();
    const qsizetype j = texto.indexOf(fim, depoisDoInicio);
    if (j < 0)
        return texto;
    // The markers stay: "a[x]b" with "[", "]" and "y" keeps "a[", adds "y" and resumes at "]b",
    // giving "a[y]b".
    return texto.left(depoisDoInicio) + novo + texto.mid(j);
}

// Variants and numbers --------------------------------------------------------------------

bool FlagLigado(const QVariant& v)
{
    // Trimmed but case-sensitive: "T " is on, "t" is off.
    return v.toString().trimmed() == QLatin1String("T");
}

std::optional<double> VarToFloatOpcional(const QVariant& v)
{
    if (v.isNull())
        return std::nullopt;
    return VarToFloat0(v);
}

double VarToFloatDef(const QVariant& v, double padrao)
{
    if (v.isNull())
        return padrao;
    bool ok = false;
    double d = 0;
    if (v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray) {
        const QString texto = v.toString().trimmed();
        d = QLocale().toDouble(texto, &ok);
        if (!ok)
            d = QLocale::c().toDouble(texto, &ok);
    } else {
        d = v.toDouble(&ok);
    }
    return ok ? d : padrao;
}

double VarToFloat0(const QVariant& v)
{
    return VarToFloatDef(v, 0.0);
}

QVariant NullDef(const QVariant& v, const QVariant& padrao)
{
    return v.isNull() ? padrao : v;
}

double FloatValido(double x)
{
    return std::isfinite(x) ? x : 0.0;
}
