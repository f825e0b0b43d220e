/*
 * Qt Test suite for the data layer's formatting helpers: numeric patterns, currency, unit
 * conversion, table lookups by index and by text, text clean-up, QVariant defaults and the user
 * exception type. Most checks come in pairs, where a *_data slot declares columns and named rows
 * and the slot of the same name fetches each row and compares one call against the expected value.
 * Every expected string assumes pt-BR conventions, which init restores before each test function.
 * This matters because formatarFloatSegueOLocale changes the default locale, and that change would
 * otherwise leak into later rows.
 */
#include "data/EUserException.h"
#include "data/Formatacao.h"

#include <QDate>
#include <QtTest>

#include <cmath>
#include <limits>
#include <vector>

namespace {

// Brazilian Portuguese uses a comma as the decimal separator and a dot for grouping, which is why
// the expected strings read "2.350,50".
const QLocale PtBr(QLocale::Portuguese, QLocale::Brazil);

// Returns a QVariant that carries the int type but no value, so isNull() is true. Rows use it to
// check that a typed null behaves like an empty QVariant().
QVariant nuloInt()
{
    return QVariant(QMetaType::fromType<int>());
}

// QT_TRANSLATE_NOOP only marks the strings, so the array holds the raw Portuguese text. Valid
// indices are 0 to 3, and tabelasTraduziveis relies on 4 falling outside the table.
const char* const StatusRes[] = {
    QT_TRANSLATE_NOOP("Kavenor", "não calculado"),
    QT_TRANSLATE_NOOP("Kavenor", "atualizado"),
    QT_TRANSLATE_NOOP("Kavenor", "não atualizado"),
    QT_TRANSLATE_NOOP("Kavenor", "inviável"),
};

}  // namespace

class TstFormatacao : public QObject {
    Q_OBJECT

private slots:
    // Runs before every test function. Without it, the en-US default set in
    // formatarFloatSegueOLocale would change the separators for every test that follows.
    void init() { QLocale::setDefault(PtBr); }

    void formatarFloat_data();
    void formatarFloat();
    void formatarFloatSegueOLocale();

    void formatarMoeda_data();
    void formatarMoeda();

    void conversoes_data();
    void conversoes();
    void conversaoComUnidadeDesconhecida();
    void formatarUnidades_data();
    void formatarUnidades();

    void textoDoIndice_data();
    void textoDoIndice();
    void indiceDoTexto_data();
    void indiceDoTexto();
    void tabelasTraduziveis();
    void traduzirTexto_data();
    void traduzirTexto();
    void preencherListaIndices();

    void limpezaDeTexto_data();
    void limpezaDeTexto();
    void removerCaracteres();
    void substituirEntre_data();
    void substituirEntre();
    void juntarInteiros();

    void varToFloatDef_data();
    void varToFloatDef();
    void nullDef();
    void floatValido_data();
    void floatValido();

    void eUserException();
};

void TstFormatacao::formatarFloat_data()
{
    QTest::addColumn<QString>("padrao");
    QTest::addColumn<double>("valor");
    QTest::addColumn<QString>("esperado");

    const QString valor = QStringLiteral("#,###,##0.00");
    QTest::newRow("agrupado") << valor << 2350.5 << "2.350,50";
    QTest::newRow("zero") << valor << 0.0 << "0,00";
    // Rounding happens before grouping: 999.999 becomes 1000.00 and only then gains the separator,
    // giving "1.000,00".
    QTest::newRow("vai-um até o milhar") << valor << 999.999 << "1.000,00";
    QTest::newRow("negativo agrupado") << valor << -1234567.891 << "-1.234.567,89";
    QTest::newRow("grande") << valor << 1234567890123.0 << "1.234.567.890.123,00";
    QTest::newRow("0.1+0.2") << valor << (0.1 + 0.2) << "0,30";
    QTest::newRow("quatro casas") << "0.0000" << 1.0 << "1,0000";
    QTest::newRow("quatro casas arredonda") << "0.0000" << 5.12345 << "5,1235";
    QTest::newRow("2.675 como se lê") << "0.00" << 2.675 << "2,68";
    QTest::newRow("1.005 como se lê") << "0.00" << 1.005 << "1,01";
    QTest::newRow("meio exato") << "0.00" << 0.125 << "0,13";
    QTest::newRow("sem menos zero") << "0.00" << -0.004 << "0,00";
    QTest::newRow("meio para cima") << "0" << 2.5 << "3";
    QTest::newRow("meio negativo") << "0" << -2.5 << "-3";
    QTest::newRow("zeros à esquerda") << "000" << 7.0 << "007";
    QTest::newRow("sem agrupar") << "0.00" << 12345.6 << "12345,60";
    QTest::newRow("decimais opcionais") << "0.##" << 1.5 << "1,5";
    QTest::newRow("decimais opcionais, inteiro") << "0.##" << 2.0 << "2";
    QTest::newRow("um fixo um opcional") << "0.0#" << 2.0 << "2,0";
    // With no required integer digit, 0.5 keeps only its fraction, so the result starts at the
    // comma.
    QTest::newRow("sem inteiro obrigatório") << "#.##" << 0.5 << ",5";
    // "%" is copied as a literal. The value is not multiplied by 100, so 5 stays "5,00 %".
    QTest::newRow("por cento não multiplica") << "0.00 %" << 5.0 << "5,00 %";
    // The rows expect FormatoProp entry 1 to give one decimal with " mg/Kg" and entry 2 to give
    // two decimals with " Kg/Kg".
    QTest::newRow("mg/Kg entre aspas") << FormatoProp.at(1) << 50000.0 << "50000,0 mg/Kg";
    QTest::newRow("Kg/Kg entre aspas") << FormatoProp.at(2) << 0.05 << "0,05 Kg/Kg";
    // The minus sign goes after the literal prefix, not before "R$".
    QTest::newRow("prefixo e sinal") << "R$ #,###,##0.00" << -5.0 << "R$ -5,00";
    QTest::newRow("aspas simples") << "'Total: '0.0' t'" << 3.25 << "Total: 3,3 t";
    QTest::newRow("ponto-e-vírgula citado") << "\"a;b\" 0" << 1.0 << "a;b 1";
    // A negative value that has its own section drops its sign. "(0.00)" applied to -3 gives
    // "(3,00)", and the parentheses are literal.
    QTest::newRow("seção negativa") << "0.00;(0.00)" << -3.0 << "(3,00)";
    QTest::newRow("seção negativa, positivo") << "0.00;(0.00)" << 3.0 << "3,00";
    QTest::newRow("seção zero") << "0.00;(0.00);\"zero\"" << 0.0 << "zero";
    // 0.001 rounds to 0,00 under the first section, so the third section "zero" is chosen.
    QTest::newRow("seção zero após arredondar") << "0.00;(0.00);\"zero\"" << 0.001 << "zero";
    // An empty negative section falls back to the first section and keeps the minus sign.
    QTest::newRow("seção negativa vazia") << "0.00;;\"zero\"" << -3.0 << "-3,00";
    QTest::newRow("só texto") << "\"abc\"" << 5.0 << "abc";
    // An empty pattern is expected to give the plain locale form with no grouping and no padding
    // to fixed decimals.
    QTest::newRow("padrão vazio") << "" << 1234.5 << "1234,5";
    // NaN and infinity ignore the pattern and come out as "NAN" and "-INF".
    QTest::newRow("NaN") << "0.00" << std::numeric_limits<double>::quiet_NaN() << "NAN";
    QTest::newRow("infinito") << "0.00" << -std::numeric_limits<double>::infinity() << "-INF";
}

void TstFormatacao::formatarFloat()
{
    QFETCH(QString, padrao);
    QFETCH(double, valor);
    QFETCH(QString, esperado);
    QCOMPARE(FormatarFloat(padrao, valor), esperado);
}

// An explicit locale argument wins over the default. After the default switches to en-US, calls
// without a locale follow it. The currency symbol still comes from code 0, so the separators
// change but "R$" stays.
void TstFormatacao::formatarFloatSegueOLocale()
{
    QCOMPARE(FormatarFloat(QStringLiteral("#,###,##0.00"), 2350.5, QLocale::c()), "2,350.50");
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QCOMPARE(FormatarMoeda(0, 2350.5), "R$ 2,350.50");
    QCOMPARE(FormatarFloat(QStringLiteral("0.0000"), 5.25), "5.2500");
}

// Expected symbol mapping: code 0 gives "R$" and code 1 gives "US$". Anything else gives "$",
// including a null, a typed null, an out-of-range code or the non-integer 0.5. The text "1" and
// the double 0.0 are accepted as codes.
void TstFormatacao::formatarMoeda_data()
{
    QTest::addColumn<QVariant>("moeda");
    QTest::addColumn<double>("valor");
    QTest::addColumn<QString>("esperado");

    QTest::newRow("real") << QVariant(0) << 2350.5 << "R$ 2.350,50";
    QTest::newRow("dólar") << QVariant(1) << 2350.5 << "US$ 2.350,50";
    QTest::newRow("NULL") << QVariant() << 2350.5 << "$ 2.350,50";
    QTest::newRow("NULL tipado") << nuloInt() << 2350.5 << "$ 2.350,50";
    QTest::newRow("código 2") << QVariant(2) << 2350.5 << "$ 2.350,50";
    QTest::newRow("código -1") << QVariant(-1) << 1.0 << "$ 1,00";
    QTest::newRow("código em texto") << QVariant(QStringLiteral("1")) << 1.0 << "US$ 1,00";
    QTest::newRow("código double") << QVariant(0.0) << 0.0 << "R$ 0,00";
    QTest::newRow("código 0.5") << QVariant(0.5) << 1.0 << "$ 1,00";
    QTest::newRow("negativo") << QVariant(0) << -1234.5 << "R$ -1.234,50";
}

void TstFormatacao::formatarMoeda()
{
    QFETCH(QVariant, moeda);
    QFETCH(double, valor);
    QFETCH(QString, esperado);
    QCOMPARE(FormatarMoeda(moeda, valor), esperado);
}

void TstFormatacao::conversoes_data()
{
    QTest::addColumn<bool>("peso");
    QTest::addColumn<int>("de");
    QTest::addColumn<int>("para");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("esperado");

    QTest::newRow("500 g em Kg") << true << 1 << 0 << 500.0 << 0.5;
    QTest::newRow("0,5 Kg em g") << true << 0 << 1 << 0.5 << 500.0;
    QTest::newRow("Kg em Kg") << true << 0 << 0 << 3.0 << 3.0;
    QTest::newRow("1 % em mg/Kg") << false << 0 << 1 << 1.0 << 10000.0;
    QTest::newRow("5 % em mg/Kg") << false << 0 << 1 << 5.0 << 50000.0;
    QTest::newRow("5 % em Kg/Kg") << false << 0 << 2 << 5.0 << 0.05;
    QTest::newRow("mg/Kg em %") << false << 1 << 0 << 50000.0 << 5.0;
    QTest::newRow("Kg/Kg em %") << false << 2 << 0 << 0.05 << 5.0;
    QTest::newRow("mg/Kg em Kg/Kg") << false << 1 << 2 << 250.0 << 0.00025;
}

void TstFormatacao::conversoes()
{
    QFETCH(bool, peso);
    QFETCH(int, de);
    QFETCH(int, para);
    QFETCH(double, x);
    QFETCH(double, esperado);
    // QCOMPARE on doubles is a fuzzy comparison, so results of a division such as 0.00025 match
    // without exact binary equality.
    QCOMPARE(peso ? ConverterPeso(de, para, x) : ConverterProp(de, para, x), esperado);
}

// An index outside the unit tables, in either the source or the target position, must raise
// EUserException. That means 2 or -1 for weight and 3 for proportion, and FormatarProp must throw
// as well.
void TstFormatacao::conversaoComUnidadeDesconhecida()
{
    QVERIFY_THROWS_EXCEPTION(EUserException, ConverterPeso(2, 0, 1.0));
    QVERIFY_THROWS_EXCEPTION(EUserException, ConverterPeso(0, -1, 1.0));
    QVERIFY_THROWS_EXCEPTION(EUserException, ConverterProp(0, 3, 1.0));
    QVERIFY_THROWS_EXCEPTION(EUserException, FormatarProp(3, 0, 1.0));
    try {
        ConverterPeso(7, 0, 1.0);
        // Reached only when the call returned normally, which turns a missing exception into a
        // failure.
        QFAIL("sem exceção");
    } catch (const EUserException& e) {
        // The message must mention the bad index so the user can see which unit was rejected.
        QVERIFY2(e.mensagem().contains(u'7'), qPrintable(e.mensagem()));
    }
}

// FormatarPeso and FormatarProp convert first, then print two grouped decimals and the target
// unit's name. For example, 1500 g becomes 1.5 Kg, shown as "1,50 Kg", and 12.345 % rounds to
// "12,35 %".
void TstFormatacao::formatarUnidades_data()
{
    QTest::addColumn<bool>("peso");
    QTest::addColumn<int>("de");
    QTest::addColumn<int>("para");
    QTest::addColumn<double>("x");
    QTest::addColumn<QString>("esperado");

    QTest::newRow("g em Kg") << true << 1 << 0 << 1500.0 << "1,50 Kg";
    QTest::newRow("Kg em g") << true << 0 << 1 << 2.5 << "2.500,00 g";
    QTest::newRow("% em mg/Kg") << false << 0 << 1 << 5.0 << "50.000,00 mg/Kg";
    QTest::newRow("% em %") << false << 0 << 0 << 12.345 << "12,35 %";
    QTest::newRow("% em Kg/Kg") << false << 0 << 2 << 45.0 << "0,45 Kg/Kg";
}

void TstFormatacao::formatarUnidades()
{
    QFETCH(bool, peso);
    QFETCH(int, de);
    QFETCH(int, para);
    QFETCH(double, x);
    QFETCH(QString, esperado);
    QCOMPARE(peso ? FormatarPeso(de, para, x) : FormatarProp(de, para, x), esperado);
}

// TextoDoIndice turns the QVariant into an index into the table. A null, typed or not, gives an
// empty string. Anything that is not an exact integer within range gives "Erro: idx(" plus the
// value as text ")". Doubles such as 1.0, padded text " 1 ", qlonglong and the bool true (index 1,
// "Sim") are all accepted.
void TstFormatacao::textoDoIndice_data()
{
    QTest::addColumn<QVariant>("valor");
    QTest::addColumn<QStringList>("tabela");
    QTest::addColumn<QString>("esperado");

    QTest::newRow("moeda 1") << QVariant(1) << NomeMoeda << "Dolar";
    QTest::newRow("status 3") << QVariant(3) << TextoOtimizStatus << "inviável";
    QTest::newRow("tipo 1") << QVariant(1) << TextoTipForm << "Adubação";
    QTest::newRow("NULL") << QVariant() << NomeMoeda << "";
    QTest::newRow("NULL tipado") << nuloInt() << NomeMoeda << "";
    QTest::newRow("texto não numérico") << QVariant(QStringLiteral("abc")) << NomeMoeda << "Erro: idx(abc)";
    QTest::newRow("não inteiro") << QVariant(1.5) << NomeMoeda << "Erro: idx(1.5)";
    QTest::newRow("double inteiro") << QVariant(1.0) << NomeMoeda << "Dolar";
    QTest::newRow("texto numérico") << QVariant(QStringLiteral(" 1 ")) << NomeMoeda << "Dolar";
    QTest::newRow("64 bits") << QVariant(qlonglong(1)) << NomeMoeda << "Dolar";
    QTest::newRow("booleano") << QVariant(true) << BoolTexto << "Sim";
    QTest::newRow("depois do fim") << QVariant(2) << NomeMoeda << "Erro: idx(2)";
    QTest::newRow("negativo") << QVariant(-1) << NomeMoeda << "Erro: idx(-1)";
    // 1 << 40 is 1099511627776, and its low 32 bits are all zero. A truncating conversion to int
    // would land on index 0 and return "Real" instead of the error this row expects.
    QTest::newRow("grande demais") << QVariant(qlonglong(1) << 40) << NomeMoeda << "Erro: idx(1099511627776)";
    // A date is not an index, and the error text shows it in ISO form.
    QTest::newRow("data") << QVariant(QDate(2024, 1, 2)) << NomeMoeda << "Erro: idx(2024-01-02)";
}

void TstFormatacao::textoDoIndice()
{
    QFETCH(QVariant, valor);
    QFETCH(QStringList, tabela);
    QFETCH(QString, esperado);
    QCOMPARE(TextoDoIndice(valor, tabela), esperado);
}

// IndiceDoTexto is expected to match without regard to case, accented capitals included
// ("ADUBAÇÃO"), but it does not strip accents, so "Adubacao" fails. A miss, an empty table or
// empty text gives a null QVariant. When entries differ only by case, the first index wins.
void TstFormatacao::indiceDoTexto_data()
{
    QTest::addColumn<QStringList>("tabela");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QVariant>("esperado");

    QTest::newRow("dolar minúsculo") << NomeMoeda << "dolar" << QVariant(1);
    QTest::newRow("REAL") << NomeMoeda << "REAL" << QVariant(0);
    QTest::newRow("acentos em maiúsculas") << TextoTipForm << "ADUBAÇÃO" << QVariant(1);
    QTest::newRow("acentos misturados") << TextoOtimizStatus << "Inviável" << QVariant(3);
    QTest::newRow("sem acento não é igual") << TextoTipForm << "Adubacao" << QVariant();
    QTest::newRow("ausente") << NomeMoeda << "Euro" << QVariant();
    QTest::newRow("tabela vazia") << QStringList() << "x" << QVariant();
    QTest::newRow("texto vazio") << BoolChar << "" << QVariant();
    QTest::newRow("primeiro igual") << QStringList{"a", "A"} << "a" << QVariant(0);
}

void TstFormatacao::indiceDoTexto()
{
    QFETCH(QStringList, tabela);
    QFETCH(QString, texto);
    QFETCH(QVariant, esperado);
    const QVariant r = IndiceDoTexto(tabela, texto);
    // Nullness is compared first because a null result carries no usable value. For a hit, the
    // type must be Int and not just something that converts to the same number.
    QCOMPARE(r.isNull(), esperado.isNull());
    if (!esperado.isNull()) {
        QCOMPARE(r.typeId(), QMetaType::Int);
        QCOMPARE(r.toInt(), esperado.toInt());
    }
}

// The *Res variants take the const char* table from StatusRes and give the same results as the
// QStringList versions. That includes the case-insensitive match that maps "NÃO ATUALIZADO" to
// index 2.
void TstFormatacao::tabelasTraduziveis()
{
    QCOMPARE(TextoDoIndiceRes(3, StatusRes), "inviável");
    QCOMPARE(TextoDoIndiceRes(QVariant(), StatusRes), "");
    QCOMPARE(TextoDoIndiceRes(4, StatusRes), "Erro: idx(4)");
    QCOMPARE(IndiceDoTextoRes(StatusRes, QStringLiteral("NÃO ATUALIZADO")), QVariant(2));
    QVERIFY(IndiceDoTextoRes(StatusRes, QStringLiteral("outro")).isNull());
}

// TraduzirTexto finds the text in BoolChar without regard to case and returns the BoolTexto entry
// at the same index. Unknown or empty text gives an empty string.
void TstFormatacao::traduzirTexto_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("esperado");

    QTest::newRow("T") << "T"
                       << "Sim";
    QTest::newRow("F") << "F"
                       << "Não";
    QTest::newRow("t minúsculo") << "t"
                                 << "Sim";
    QTest::newRow("desconhecido") << "X"
                                  << "";
    QTest::newRow("vazio") << ""
                           << "";
}

void TstFormatacao::traduzirTexto()
{
    QFETCH(QString, texto);
    QFETCH(QString, esperado);
    QCOMPARE(TraduzirTexto(texto, BoolChar, BoolTexto), esperado);
}

// The list's old contents are replaced, not appended to. Each index adds one entry, and an
// out-of-range index (5) adds the error text instead of being skipped.
void TstFormatacao::preencherListaIndices()
{
    QStringList lista{QStringLiteral("antigo")};
    PreencherListaIndices(lista, TextoOtimizStatus, {2, 0, 5});
    QCOMPARE(lista, (QStringList{"não atualizado", "não calculado", "Erro: idx(5)"}));
}

// The funcao column names the function that limpezaDeTexto calls. Any name not listed there falls
// through to RemoverAcentos.
void TstFormatacao::limpezaDeTexto_data()
{
    QTest::addColumn<QString>("funcao");
    QTest::addColumn<QString>("entrada");
    QTest::addColumn<QString>("esperado");

    // Spaces, tab, newline and the control character 0x01 are all removed.
    QTest::newRow("brancos e controles") << "RemoverBrancos" << QString::fromUtf8(" a\tb\nc d\x01!") << "abcd!";
    // The no-break space U+00A0 is kept, so RemoverBrancos does not remove every Unicode space.
    QTest::newRow("espaço rígido fica") << "RemoverBrancos" << QString::fromUtf8("a\u00A0b")
                                        << QString::fromUtf8("a\u00A0b");
    // Only ASCII letters and digits stay. "ç", "-", "_", "/" and spaces are all dropped.
    QTest::newRow("alfanuméricos") << "SomenteAlfanumericos"
                                   << "Ab-1_2 ç/Z9"
                                   << "Ab12Z9";
    // U+0141 and U+4E41 share their low byte with "A"
    QTest::newRow("byte baixo não engana") << "SomenteAlfanumericos" << QString::fromUtf8("x\u0141\u4E41y") << "xy";
    // Only the Portuguese accented vowels and ç are mapped to plain letters.
    QTest::newRow("Adubação") << "RemoverAcentos"
                              << "Adubação"
                              << "Adubacao";
    QTest::newRow("maiúsculas") << "RemoverAcentos"
                                << "ÁÉÍÓÚÀÈÌÒÙÄËÏÖÜÂÊÎÔÛÃÕÇ"
                                << "AEIOUAEIOUAEIOUAEIOUAOC";
    QTest::newRow("minúsculas") << "RemoverAcentos"
                                << "áéíóúàèìòùäëïöüâêîôûãõç"
                                << "aeiouaeiouaeiouaeiouaoc";
    // Letters outside that set, such as ñ, Ñ and å, pass through unchanged.
    QTest::newRow("ñ fica") << "RemoverAcentos"
                            << "niño Ñ å"
                            << "niño Ñ å";
}

void TstFormatacao::limpezaDeTexto()
{
    QFETCH(QString, funcao);
    QFETCH(QString, entrada);
    QFETCH(QString, esperado);
    QString r;
    if (funcao == QLatin1String("RemoverBrancos"))
        r = RemoverBrancos(entrada);
    else if (funcao == QLatin1String("SomenteAlfanumericos"))
        r = SomenteAlfanumericos(entrada);
    else
        r = RemoverAcentos(entrada);
    QCOMPARE(r, esperado);
}

// Every character that appears in the second argument is deleted wherever it occurs. An empty set
// leaves the text as it is.
void TstFormatacao::removerCaracteres()
{
    QCOMPARE(RemoverCaracteres(QStringLiteral("123.456.789-00"), QStringLiteral(".-")), "12345678900");
    QCOMPARE(RemoverCaracteres(QStringLiteral("a.b"), QString()), "a.b");
}

// SubstituirEntre replaces only the text between the first start mark and the end mark after it,
// and keeps both marks. The text is returned unchanged when either mark is missing, when the end
// mark comes before the start mark, or when the marks are empty.
void TstFormatacao::substituirEntre_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("inicio");
    QTest::addColumn<QString>("fim");
    QTest::addColumn<QString>("esperado");

    const QString ini = QStringLiteral("/*filtro_inicio*/");
    const QString fim = QStringLiteral("/*filtro_fim*/");
    QTest::newRow("filtro") << "select * from T where /*filtro_inicio*/ 1=1 /*filtro_fim*/ order by 1" << ini << fim
                            << "select * from T where /*filtro_inicio*/NOVO/*filtro_fim*/ order by 1";
    QTest::newRow("marcas juntas") << "a /*filtro_inicio*//*filtro_fim*/ b" << ini << fim
                                   << "a /*filtro_inicio*/NOVO/*filtro_fim*/ b";
    QTest::newRow("só o primeiro par") << "/*filtro_inicio*/x/*filtro_fim*/ /*filtro_inicio*/y/*filtro_fim*/" << ini
                                       << fim << "/*filtro_inicio*/NOVO/*filtro_fim*/ /*filtro_inicio*/y/*filtro_fim*/";
    QTest::newRow("sem fim") << "where /*filtro_inicio*/ 1=1" << ini << fim << "where /*filtro_inicio*/ 1=1";
    QTest::newRow("sem início") << "where 1=1 /*filtro_fim*/" << ini << fim << "where 1=1 /*filtro_fim*/";
    QTest::newRow("fim antes do início") << "/*filtro_fim*/ a /*filtro_inicio*/ b" << ini << fim
                                         << "/*filtro_fim*/ a /*filtro_inicio*/ b";
    QTest::newRow("marcas vazias") << "abc"
                                   << ""
                                   << ""
                                   << "abc";
}

void TstFormatacao::substituirEntre()
{
    QFETCH(QString, texto);
    QFETCH(QString, inicio);
    QFETCH(QString, fim);
    QFETCH(QString, esperado);
    QCOMPARE(SubstituirEntre(texto, QStringLiteral("NOVO"), inicio, fim), esperado);
}

// JuntarInteiros takes different containers and element widths. 5000000000 does not fit in an int,
// so it checks that the 64-bit value survives. A single element gets no separator, and an empty
// container gives "".
void TstFormatacao::juntarInteiros()
{
    QCOMPARE(JuntarInteiros(QList<int>{}, QStringLiteral(",")), "");
    QCOMPARE(JuntarInteiros(QList<int>{1, -2, 3}, QStringLiteral(",")), "1,-2,3");
    QCOMPARE(JuntarInteiros(std::vector<qint64>{5000000000LL}, QStringLiteral(", ")), "5000000000");
}

// The default of 7.0 must come back for a null, a typed null, non-numeric text, empty text and a
// date. Text is read in the pt-BR locale ("1.234,5" gives 1234.5), but "2.5" with a dot must also
// give 2.5, and surrounding spaces are ignored.
void TstFormatacao::varToFloatDef_data()
{
    QTest::addColumn<QVariant>("v");
    QTest::addColumn<double>("esperado");

    QTest::newRow("NULL") << QVariant() << 7.0;
    QTest::newRow("NULL tipado") << QVariant(QMetaType::fromType<double>()) << 7.0;
    QTest::newRow("double") << QVariant(2.5) << 2.5;
    QTest::newRow("inteiro") << QVariant(3) << 3.0;
    QTest::newRow("texto no locale") << QVariant(QStringLiteral("2,5")) << 2.5;
    QTest::newRow("texto com ponto") << QVariant(QStringLiteral("2.5")) << 2.5;
    QTest::newRow("milhar no locale") << QVariant(QStringLiteral("1.234,5")) << 1234.5;
    QTest::newRow("espaços") << QVariant(QStringLiteral(" 4 ")) << 4.0;
    QTest::newRow("não numérico") << QVariant(QStringLiteral("abc")) << 7.0;
    QTest::newRow("texto vazio") << QVariant(QString()) << 7.0;
    QTest::newRow("data") << QVariant(QDate(2024, 1, 2)) << 7.0;
}

void TstFormatacao::varToFloatDef()
{
    QFETCH(QVariant, v);
    QFETCH(double, esperado);
    QCOMPARE(VarToFloatDef(v, 7.0), esperado);
}

// NullDef substitutes the default only for null QVariants. QVariant(0) is not null and is returned
// as it is. VarToFloat0 gives 0 for a null.
void TstFormatacao::nullDef()
{
    QCOMPARE(NullDef(QVariant(), 5), QVariant(5));
    QCOMPARE(NullDef(nuloInt(), 5), QVariant(5));
    QCOMPARE(NullDef(QVariant(0), 5), QVariant(0));
    QCOMPARE(VarToFloat0(QVariant()), 0.0);
}

// FloatValido turns NaN and both infinities into 0 but keeps every finite value, even the largest
// double.
void TstFormatacao::floatValido_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("esperado");

    QTest::newRow("comum") << 1.5 << 1.5;
    QTest::newRow("máximo") << std::numeric_limits<double>::max() << std::numeric_limits<double>::max();
    QTest::newRow("+inf") << std::numeric_limits<double>::infinity() << 0.0;
    QTest::newRow("-inf") << -std::numeric_limits<double>::infinity() << 0.0;
    QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << 0.0;
}

void TstFormatacao::floatValido()
{
    QFETCH(double, x);
    QFETCH(double, esperado);
    QCOMPARE(FloatValido(x), esperado);
}

// The exception is caught as std::exception, which checks the base class. what() must return the
// message as UTF-8 bytes, and dynamic_cast checks that the concrete type and its QString message
// survive.
void TstFormatacao::eUserException()
{
    try {
        throw EUserException(QStringLiteral("Cotação inválida"));
    } catch (const std::exception& e) {
        QCOMPARE(QByteArray(e.what()), QStringLiteral("Cotação inválida").toUtf8());
        const auto* u = dynamic_cast<const EUserException*>(&e);
        QVERIFY(u);
        QCOMPARE(u->mensagem(), "Cotação inválida");
    }
}

QTEST_GUILESS_MAIN(TstFormatacao)
#include "tst_formatacao.moc"
