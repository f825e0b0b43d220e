#pragma once

// Texts of the coded columns, money and unit formatting, unit conversions and
// the small general routines the forms and reports share.
//
// Tables are indexed by the code stored in the database, from 0. A NULL
// value is a null (or invalid) QVariant.

#include <QList>
#include <QLocale>
#include <QString>
#include <QVector>
#include <QStringList>
#include <QVariant>

#include <optional>

#include <array>
#include <concepts>
#include <ranges>
#include <span>

// Coded column texts ------------------------------------------------------

inline const QStringList NomeMoeda{QStringLiteral("Real"), QStringLiteral("Dolar")};
inline const QStringList SimboloMoeda{QStringLiteral("R$"), QStringLiteral("US$")};
inline const QStringList TextoOtimizStatus{QStringLiteral("não calculado"), QStringLiteral("atualizado"),
                                           QStringLiteral("não atualizado"), QStringLiteral("inviável")};
inline const QStringList TextoTipForm{QStringLiteral("Fórmula"), QStringLiteral("Adubação")};
inline const QStringList NomePeso{QStringLiteral("Kg"), QStringLiteral("g")};
inline const QStringList NomeProp{QStringLiteral("%"), QStringLiteral("mg/Kg"), QStringLiteral("Kg/Kg")};
// Shows a content with its unit; "%" is text here, the value is not scaled.
inline const QStringList FormatoProp{QStringLiteral("0.00 %"), QStringLiteral("0.0 \"mg/Kg\""),
                                     QStringLiteral("0.00 \"Kg/Kg\"")};
inline const QStringList BoolChar{QStringLiteral("F"), QStringLiteral("T")};
// A stored flag: "T" is on; "F", an empty text and NULL are off.
bool FlagLigado(const QVariant& v);
inline const QStringList BoolTexto{QStringLiteral("Não"), QStringLiteral("Sim")};
// FORM_CLIPRODATUAL / FORM_CLIPRODTODOS: 1 for "T", 0 for anything else.
inline const QStringList TextoCliProdAtual{QStringLiteral("não-atualizada"), QStringLiteral("atualizada")};

// Kilograms per weight unit (NomePeso).
inline constexpr std::array<double, 2> FatorPeso{1.0, 0.001};
// Fraction of the whole per content unit (NomeProp).
inline constexpr std::array<double, 3> FatorProp{0.01, 0.000001, 1.0};

// A table of translatable texts: source texts marked with
// QT_TRANSLATE_NOOP("Kavenor", ...), translated when looked up.
using TabelaRes = std::span<const char* const>;

// Money and units -----------------------------------------------------------

// A float pattern ("#,###,##0.00", "0.00 %" ...) rendered in the given
// locale; see FormatoNumero for what a pattern may contain.
QString FormatarFloat(const QString& formato, double valor, const QLocale& locale = QLocale());

// "R$ #,###,##0.00" for 0, "US$ ..." for 1, "$ ..." for NULL or any other code.
QString FormatarMoeda(const QVariant& moeda, double valor);

// A weight in unit `de` expressed in unit `para` (codes of NomePeso).
// An unknown code raises EUserException.
double ConverterPeso(int de, int para, double x);
// A content in unit `de` expressed in unit `para` (codes of NomeProp).
// An unknown code raises EUserException.
double ConverterProp(int de, int para, double x);
double PercParaFracao(double x);
QString FormatarPeso(int de, int para, double x);
QString FormatarProp(int de, int para, double x);

// Codes and texts -------------------------------------------------------------

// The entry at the integer value of `valor`; empty for NULL; "Erro: idx(v)"
// when `valor` is not an integer (1.5 and "abc" included) or is outside the
// table.
QString TextoDoIndice(const QVariant& valor, const QStringList& tabela);
QString TextoDoIndiceRes(const QVariant& valor, TabelaRes tabela);
// Index of the first entry equal to `texto` ignoring case (accented letters
// included), or NULL.
QVariant IndiceDoTexto(const QStringList& tabela, const QString& texto);
QVariant IndiceDoTextoRes(TabelaRes tabela, const QString& texto);
// "T" -> "Sim" with (BoolChar, BoolTexto); a text not in `de` gives "".
QString TraduzirTexto(const QString& texto, const QStringList& de, const QStringList& para);
void PreencherLista(QStringList& lista, const QStringList& tabela);
// Entries in the order of `indices`; an index outside the table adds the
// same "Erro: idx(n)" text as TextoDoIndice.
void PreencherListaIndices(QStringList& lista, const QStringList& tabela, const QList<int>& indices);

// Text clean-up -----------------------------------------------------------------

// Removes every character whose code is 32 or less.
QString RemoverBrancos(const QString& texto);
// Keeps only A-Z, a-z and 0-9.
QString SomenteAlfanumericos(const QString& texto);
// Removes every character that appears in `conjunto`.
QString RemoverCaracteres(const QString& texto, const QString& conjunto);
// Control characters as visible escapes (\t, \n, \r, \x1B ...), so a name
// stays on its line in a terminal and is valid in XML.
QString TextoVisivel(const QString& texto);
// Á -> A, ç -> c ...; letters outside Portuguese (ñ, å) stay as they are.
QString RemoverAcentos(const QString& texto);
// Replaces what lies between the first `inicio` and the first `fim` after it
// with `novo`; the text comes back unchanged when a marker is missing or empty.
QString SubstituirEntre(const QString& texto, const QString& novo, const QString& inicio, const QString& fim);

// "(col in (1,5,9) or col between 20 and 80)": the rows whose `coluna` is one
// of `ids`. Runs of consecutive ids become ranges and an "in" list holds at
// most the engine's 1500 values, so tens of thousands of ids make one valid
// statement. Integers only: nothing typed reaches it. No ids: no row.
QString ClausulaIdentificadores(const QString& coluna, QVector<int> ids);

// Integers joined by `separador`.
template <std::ranges::input_range R>
requires std::integral<std::ranges::range_value_t<R>> QString JuntarInteiros(const R& valores, const QString& separador)
{
    QString texto;
    bool primeiro = true;
    for (auto v : valores) {
        if (!primeiro)
            texto += separador;
        texto += QString::number(v);
        primeiro = false;
    }
    return texto;
}

// Variants and numbers ------------------------------------------------------------

// `padrao` when `v` is NULL or not a number. Texts are read in the locale
// first ("2,5" in pt_BR), then with a "." as decimal point.
double VarToFloatDef(const QVariant& v, double padrao);
double VarToFloat0(const QVariant& v);
// No value for NULL, otherwise as VarToFloat0.
std::optional<double> VarToFloatOpcional(const QVariant& v);
QVariant NullDef(const QVariant& v, const QVariant& padrao);
// `x` when it is a finite number, otherwise 0 (guards stored values against
// infinities and NaN out of a calculation).
double FloatValido(double x);
