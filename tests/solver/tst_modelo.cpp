// The optimisation model: row numbering, names, lookups and the derived
// flags the formulation run relies on.
#include "solver/TRestr.h"
#include "solver/TVarList.h"

#include <QtTest>

// Each _data slot feeds its rows, through QFETCH, to the test slot of the same name, which runs
// once per row.
class TstModelo : public QObject {
    Q_OBJECT

private slots:
    void restricoesNumeradasAPartirDaLinha2();
    void nomesVaziosViramR1R2();
    void linhaDe_data();
    void linhaDe();
    void buscasDistinguemMaiusculas();
    void buscaDevolveOPrimeiroDeNomesRepetidos();
    void nome8ch_data();
    void nome8ch();
    void temSombraETemMarginal_data();
    void temSombraETemMarginal();
    void entradasNuncaSaoSomadas();
    void variavelNovaComecaZerada();
    void intSolution();
    void sinalStr_data();
    void sinalStr();
    void clearEsvaziaERecomecaANumeracao();
    void setItemTrocaAVariavel();
};

void TstModelo::restricoesNumeradasAPartirDaLinha2()
{
    TRestr r;
    // Add returns the line number, not the index: row index i is line i+2. Dir 0 is equality, and
    // a new row's Res is 0.
    QCOMPARE(r.Add("SomaP", 100, 0), 2);
    QCOMPARE(r.Add("N5Z", 0, 0), 3);
    QCOMPARE(r.Count(), 2);
    QCOMPARE(r.Nome(1), std::string("N5Z"));
    QCOMPARE(r.RHS(0), 100.0);
    QCOMPARE(r.Dir(0), 0);
    QCOMPARE(r.Res(0), 0.0);
}

void TstModelo::nomesVaziosViramR1R2()
{
    TRestr r;
    // An empty name still occupies a line.
    QCOMPARE(r.Add("", 1, -1), 2);
    QCOMPARE(r.Add("X", 1, -1), 3);
    QCOMPARE(r.Add("", 1, -1), 4);
    // The number is the position, not a count of unnamed rows.
    QCOMPARE(r.Nome(0), std::string("R1"));
    // The third row gets R3 even though it is only the second unnamed row.
    QCOMPARE(r.Nome(2), std::string("R3"));
}

void TstModelo::linhaDe_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<int>("linha");
    QTest::newRow("primeira") << "SomaP" << 2;
    QTest::newRow("terceira") << "N7Z" << 4;
    QTest::newRow("ausente") << "N8Z" << -1;
    QTest::newRow("só maiúsculas diferentes") << "somap" << -1;
    QTest::newRow("vazio") << "" << -1;
}

void TstModelo::linhaDe()
{
    QFETCH(QString, nome);
    QFETCH(int, linha);
    TRestr r;
    r.Add("SomaP", 100, 0);
    r.Add("N5Z", 0, 0);
    r.Add("N7Z", 0, 0);
    QCOMPARE(r.LinhaDe(nome.toStdString()), linha);
    // IndexOf is LinhaDe minus 2, and both give -1 for a name that is absent.
    QCOMPARE(r.IndexOf(nome.toStdString()), linha < 0 ? -1 : linha - 2);
}

void TstModelo::buscasDistinguemMaiusculas()
{
    TVarList vars;
    vars.Add("P12", 0, 0);
    // Name lookups are case-sensitive for variables as well as rows.
    QCOMPARE(vars.IndexOf("p12"), -1);
    QVERIFY(vars.FindVar("p12") == nullptr);
    QCOMPARE(vars.FindVar("P12"), vars.Items(0));
}

void TstModelo::buscaDevolveOPrimeiroDeNomesRepetidos()
{
    TVarList vars;
    vars.Add("G3", 1, 10);
    vars.Add("G3", 2, 20);
    // Duplicate names are accepted; Id 10 shows that the first one added is returned.
    QCOMPARE(vars.IndexOf("G3"), 0);
    QCOMPARE(vars.FindVar("G3")->Id(), 10);
    TRestr r;
    r.Add("RG3", 0, 0);
    r.Add("RG3", 0, 0);
    QCOMPARE(r.LinhaDe("RG3"), 2);
}

void TstModelo::nome8ch_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("esperado");
    // Nome8ch pads with spaces to eight characters, never cuts a longer name, and counts "Água" as
    // four characters, not bytes; Nome stays unpadded.
    QTest::newRow("curto") << "P12"
                           << "P12     ";
    QTest::newRow("vazio") << ""
                           << "        ";
    QTest::newRow("oito") << "P1234567"
                          << "P1234567";
    QTest::newRow("longo, nunca cortado") << "YP123456a"
                                          << "YP123456a";
    QTest::newRow("acentos contam como um caractere") << "Água"
                                                      << "Água    ";
}

void TstModelo::nome8ch()
{
    QFETCH(QString, nome);
    QFETCH(QString, esperado);
    TVar v(nome.toStdString(), 0, 0);
    QCOMPARE(QString::fromStdString(v.Nome8ch()), esperado);
    QCOMPARE(QString::fromStdString(v.Nome()), nome);
}

void TstModelo::temSombraETemMarginal_data()
{
    QTest::addColumn<double>("res");
    QTest::addColumn<double>("allowDec");
    QTest::addColumn<double>("allowInc");
    QTest::addColumn<bool>("sombra");
    QTest::addColumn<bool>("marginal");
    // In every row, TemSombra follows AllowDec > 0, and TemMarginal is true only where Res > 0 and
    // AllowInc > 0.
    QTest::newRow("fora da solução") << 0.0 << 0.5 << 2.0 << true << false;
    QTest::newRow("na solução") << 10.0 << 0.5 << 2.0 << true << true;
    QTest::newRow("AllowDec zero") << 10.0 << 0.0 << 2.0 << false << true;
    QTest::newRow("AllowDec negativo") << 0.0 << -1.0 << 0.0 << false << false;
    QTest::newRow("AllowInc zero") << 10.0 << 1.0 << 0.0 << true << false;
    QTest::newRow("valor negativo") << -1.0 << 1.0 << 1.0 << true << false;
}

void TstModelo::temSombraETemMarginal()
{
    QFETCH(double, res);
    QFETCH(double, allowDec);
    QFETCH(double, allowInc);
    QFETCH(bool, sombra);
    QFETCH(bool, marginal);
    TVar v("P1", 0, 0);
    v.Res = res;
    v.AllowDec = allowDec;
    v.AllowInc = allowInc;
    QCOMPARE(v.TemSombra(), sombra);
    QCOMPARE(v.TemMarginal(), marginal);
}

void TstModelo::entradasNuncaSaoSomadas()
{
    TVar v("P1", 0, 0);
    v.AddRestr(1, 2.5);
    v.AddRestr(3, 0.25);
    v.AddRestr(3, 0.75);
    QCOMPARE(v.RestrNum(), 3);
    QCOMPARE(v.GetRestrLin(1), 3);
    QCOMPARE(v.GetRestrLin(2), 3);
    QCOMPARE(v.GetRestrVal(1), 0.25);
    QCOMPARE(v.GetRestrVal(2), 0.75);
    // Coef is the caller's, never derived from the objective entry.
    QCOMPARE(v.Coef, 0.0);
    // Entry indexes run from 0 to RestrNum()-1; index 3 of three entries throws.
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, v.GetRestrLin(3));
}

void TstModelo::variavelNovaComecaZerada()
{
    TVarList vars;
    // TVarList::Add returns a 0-based index, unlike TRestr::Add; its second and third arguments
    // become Tipo and Id.
    QCOMPARE(vars.Add("N5", 7, 42), 0);
    const TVar& v = *vars.Items(0);
    QCOMPARE(v.Tipo(), std::int16_t(7));
    QCOMPARE(v.Id(), 42);
    QCOMPARE(v.RestrNum(), 0);
    QVERIFY(!v.Faixa);
    QCOMPARE(v.VarType, vtCont);
    QCOMPARE(v.Res + v.Coef + v.AllowInc + v.AllowDec + v.Min + v.Max, 0.0);
}

void TstModelo::intSolution()
{
    TVarList vars;
    // An empty list has no integer solution; a single vtInt variable makes IntSolution true.
    QVERIFY(!vars.IntSolution());
    vars.Add("P1", 0, 0);
    vars.Add("P2", 0, 0);
    QVERIFY(!vars.IntSolution());
    vars.Items(1)->VarType = vtInt;
    QVERIFY(vars.IntSolution());
}

void TstModelo::sinalStr_data()
{
    QTest::addColumn<int>("sinal");
    QTest::addColumn<QString>("texto");
    // Sign -1 is ">=", 0 is "=", 1 is "<=", and any other value, 2 or -2, prints "?".
    QTest::newRow("maior ou igual") << -1 << ">=";
    QTest::newRow("igual") << 0 << "=";
    QTest::newRow("menor ou igual") << 1 << "<=";
    QTest::newRow("outro") << 2 << "?";
    QTest::newRow("negativo") << -2 << "?";
}

void TstModelo::sinalStr()
{
    QFETCH(int, sinal);
    QFETCH(QString, texto);
    QCOMPARE(QString::fromStdString(SinalStr(sinal)), texto);
}

void TstModelo::clearEsvaziaERecomecaANumeracao()
{
    TRestr r;
    r.Add("", 1, 0);
    r.Add("", 1, 0);
    r.Clear();
    QCOMPARE(r.Count(), 0);
    // After Clear, lines restart at 2 and names at R1, so the earlier R2 is gone.
    QCOMPARE(r.Add("", 1, 0), 2);
    QCOMPARE(r.Nome(0), std::string("R1"));
    QCOMPARE(r.LinhaDe("R2"), -1);
}

void TstModelo::setItemTrocaAVariavel()
{
    TVarList vars;
    vars.Add("P1", 0, 0);
    // SetItem replaces in place, taking the new TVar's ownership, and leaves the count at 1; Items
    // beyond the count throws out_of_range.
    vars.SetItem(0, std::make_unique<TVar>("P9", 0, 0));
    QCOMPARE(vars.Count(), 1);
    QCOMPARE(vars.IndexOf("P9"), 0);
    QCOMPARE(vars.IndexOf("P1"), -1);
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, vars.Items(1));
}

// Runs without a GUI; the .moc include is needed because the Q_OBJECT class is declared in this
// .cpp.
QTEST_GUILESS_MAIN(TstModelo)
#include "tst_modelo.moc"
