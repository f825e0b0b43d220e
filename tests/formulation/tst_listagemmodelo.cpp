// The model listings LstVar.txt and LstRestr.txt, byte for byte.
#include "data/EUserException.h"
#include "formulation/ListagemModelo.h"
#include "solver/TRestr.h"
#include "solver/TVarList.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Returns the whole file, or a readable marker naming the file when it cannot be opened. A missing
// listing therefore never equals an expected empty QByteArray, which is what
// modeloVazioSobreOAnterior relies on.
QByteArray Ler(const QString& arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return "(não foi possível ler " + arquivo.toUtf8() + ")";
    return f.readAll();
}

// Names that only sort right without regard to case (p10 before P2), an
// unnamed restriction, a variable without entries, non-integer and large
// right-hand sides.
void ModeloPequeno(TRestr& restr, TVarList& vars)
{
    // Add returns the new restriction's index, shown in parentheses in LstRestr.txt: SomaP is (0),
    // N1Z (1), the unnamed one (2) and Teto (3). In the expected text, a third argument of 0 lists
    // as "=", 1 as "<=" and -1 as ">=".
    const int soma = restr.Add("SomaP", 100, 0);
    const int nutr = restr.Add("N1Z", 0, 0);
    // Without a name this restriction is listed as R3, and it sorts between N1Z and SomaP by that
    // name.
    restr.Add("", 1234567.25, 1);
    restr.Add("Teto", 1.0e9, -1);
    // Variables are listed in name order but keep their insertion index in parentheses: P2 (0),
    // p10 (1), N1 (2), x (3).
    TVar* p2 = vars.Items(vars.Add("P2", 0, 0));
    p2->AddRestr(1, 0.5);
    p2->AddRestr(soma, 1);
    p2->AddRestr(nutr, 0.1);
    TVar* p10 = vars.Items(vars.Add("p10", 0, 0));
    p10->AddRestr(1, 0.2);
    p10->AddRestr(soma, 1);
    vars.Items(vars.Add("N1", 0, 0))->AddRestr(nutr, -1);
    // x gets no entries at all and must still be listed, with "[]".
    vars.Add("x", 0, 0);
}

}  // namespace

// FPasta is a single temporary folder for all tests and rows, so each Gravar writes over the files
// left by the one before.
class TstListagemModelo : public QObject {
    Q_OBJECT

private slots:
    void arquivos_data();
    void arquivos();
    void modeloVazioSobreOAnterior();
    void pastaInexistente();

private:
    QTemporaryDir FPasta;
};

void TstListagemModelo::arquivos_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QByteArray>("lstRestr");

    // Every line ends in CRLF, and 1.0e9 must come out as 1000000000, with no exponent.
    QTest::newRow("C") << QLocale::c()
                       << QByteArray("N1Z\t(1)\t=\t0\r\n"
                                     "R3\t(2)\t<=\t1234567.25\r\n"
                                     "SomaP\t(0)\t=\t100\r\n"
                                     "Teto\t(3)\t>=\t1000000000\r\n");
    // Only the decimal separator changes under pt_BR (1234567,25). No group separators are
    // expected, not even in 1000000000.
    QTest::newRow("pt_BR") << QLocale(QLocale::Portuguese, QLocale::Brazil)
                           << QByteArray("N1Z\t(1)\t=\t0\r\n"
                                         "R3\t(2)\t<=\t1234567,25\r\n"
                                         "SomaP\t(0)\t=\t100\r\n"
                                         "Teto\t(3)\t>=\t1000000000\r\n");
}

void TstListagemModelo::arquivos()
{
    QFETCH(QLocale, locale);
    QFETCH(QByteArray, lstRestr);

    TRestr restr;
    TVarList vars;
    ModeloPequeno(restr, vars);
    ListagemModelo::Gravar(restr, vars, FPasta.path(), locale);

    // The listing does not depend on the locale, so one expected text serves both rows.
    QCOMPARE(Ler(FPasta.filePath("LstVar.txt")), QByteArray("N1\t(2):[2]\r\n"
                                                            "p10\t(1):[0, 1]\r\n"
                                                            "P2\t(0):[0, 1, 2]\r\n"
                                                            "x\t(3):[]\r\n"));
    QCOMPARE(Ler(FPasta.filePath("LstRestr.txt")), lstRestr);
}

void TstListagemModelo::modeloVazioSobreOAnterior()
{
    // Written over the listings of a previous run.
    TRestr anterior;
    TVarList varsAnteriores;
    ModeloPequeno(anterior, varsAnteriores);
    // This first fills both files, so the second Gravar must truncate them rather than append or
    // skip writing.
    ListagemModelo::Gravar(anterior, varsAnteriores, FPasta.path(), QLocale::c());

    TRestr restr;
    TVarList vars;
    // An empty model must still create both files, empty. A missing file would read as Ler's
    // marker and fail.
    ListagemModelo::Gravar(restr, vars, FPasta.path(), QLocale::c());
    QCOMPARE(Ler(FPasta.filePath("LstVar.txt")), QByteArray());
    QCOMPARE(Ler(FPasta.filePath("LstRestr.txt")), QByteArray());
}

void TstListagemModelo::pastaInexistente()
{
    TRestr restr;
    TVarList vars;
    ModeloPequeno(restr, vars);
    try {
        // This call leaves the locale argument at its default. The target folder does not exist,
        // so the write must fail with an EUserException.
        ListagemModelo::Gravar(restr, vars, FPasta.filePath("nao/existe"));
        QFAIL("a falha de gravação passou despercebida");
    } catch (const EUserException& e) {
        QVERIFY2(e.mensagem().startsWith(QStringLiteral("Não foi possível gravar o arquivo ")),
                 qPrintable(e.mensagem()));
        // The message must name LstVar.txt as the file that could not be written.
        QVERIFY2(e.mensagem().contains(QStringLiteral("LstVar.txt")), qPrintable(e.mensagem()));
    }
}

QTEST_GUILESS_MAIN(TstListagemModelo)
#include "tst_listagemmodelo.moc"
