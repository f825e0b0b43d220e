// The solver bridge on the real CBC/CLP: bounds, directions, sensitivity,
// the files of one solve, errors and the time limit.
#include "solver/CodigoOtimizador.h"
#include "solver/EOtimizador.h"
#include "solver/ResolverModelo.h"
#include "solver/TAmbienteOtimizador.h"
#include "solver/TRestr.h"
#include "solver/TVarList.h"

#include <CoinLpIO.hpp>

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <clocale>
#include <cmath>
#include <fcntl.h>
#include <limits>
#include <map>
#include <random>
#include <unistd.h>

namespace {

// One small model with the helpers the cases need.
struct Modelo {
    TRestr r;
    TVarList v;

    // The cost goes into the model as a line-1 entry only when nonzero, and is copied into Coef
    // separately; objetivoSoDasEntradasDaLinha1 shows the two can differ.
    TVar* Var(const std::string& nome, double custo, double min, double max, bool faixa = true)
    {
        TVar* x = v.Items(v.Add(nome, 0, 0));
        if (custo != 0)
            x->AddRestr(1, custo);
        x->Coef = custo;
        x->Faixa = faixa;
        x->Min = min;
        x->Max = max;
        return x;
    }
};

struct Resultado {
    bool ok = false;
    double primal = 0, dual = 0;
    // -1 until ResolverModelo sets it, so an untouched code is visible.
    int codigo = -1;
};

// A new environment for each call, with only the MIP time limit changed.
Resultado Resolver(Modelo& m, const QString& arquivo, double limite = TAmbienteOtimizador::LimiteTempoMIPPadrao)
{
    TAmbienteOtimizador amb;
    amb.LimiteTempoMIP = limite;
    Resultado r;
    r.ok = ResolverModelo(amb, m.r, m.v, r.primal, r.dual, arquivo.toStdString(), r.codigo);
    return r;
}

QString Ler(const QString& arquivo)
{
    QFile f(arquivo);
    // A missing file reads as an empty string, so contains() checks fail instead of erroring.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Blend of four raw materials summing to 100 with one nutrient row; D is
// cheap and capped at 10. Worked by hand: A = B = 45, D = 10, cost 235;
// duals 1.5 (SomaP) and 5 (N); C out with reduced cost 2.5, D at its cap
// with reduced cost -1.5.
void Mistura(Modelo& m)
{
    const int soma = m.r.Add("SomaP", 100, 0);
    const int n = m.r.Add("N", 20, -1);
    const struct {
        const char* nome;
        double custo, teor, max;
    } mps[] = {{"A", 2, 0.1, 100}, {"B", 3, 0.3, 100}, {"C", 5, 0.2, 100}, {"D", 1, 0.2, 10}};
    for (const auto& mp : mps) {
        TVar* x = m.Var(mp.nome, mp.custo, 0, mp.max);
        x->AddRestr(soma, 1);
        x->AddRestr(n, mp.teor);
    }
}

// Redirects stdout and stderr to a file while alive; Texto() is what was written.
class Captura {
public:
    explicit Captura(const QString& arquivo) : FArquivo(arquivo)
    {
        // Flushing first keeps text buffered before the capture on the terminal and out of the
        // file; dup saves the original descriptors for Restaurar.
        std::fflush(stdout);
        std::fflush(stderr);
        FOut = dup(1);
        FErr = dup(2);
        const int fd = open(arquivo.toLocal8Bit().constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(fd, 1);
        dup2(fd, 2);
        // Descriptors 1 and 2 now refer to the file, so the original fd is no longer needed.
        close(fd);
    }
    ~Captura() { Restaurar(); }
    QString Texto()
    {
        // Restoring flushes and detaches first, so the file holds everything written before it is
        // read.
        Restaurar();
        return Ler(FArquivo);
    }

private:
    void Restaurar()
    {
        // FOut < 0 means already restored, so the destructor after Texto does nothing.
        if (FOut < 0)
            return;
        std::fflush(stdout);
        std::fflush(stderr);
        dup2(FOut, 1);
        dup2(FErr, 2);
        close(FOut);
        close(FErr);
        FOut = FErr = -1;
    }
    QString FArquivo;
    int FOut = -1, FErr = -1;
};

// Market split (5 rows, 40 binaries): no branch and bound proves it in a
// fraction of a second.
void Dificil(Modelo& m)
{
    // Fixed seed 7: the same instance on every run. Each equality row asks for half its
    // coefficient sum, using integer division.
    std::mt19937 g(7);
    std::uniform_int_distribution<int> coef(0, 99), custo(1, 20);
    std::vector<std::vector<int>> a(5, std::vector<int>(40));
    for (auto& linha : a) {
        long soma = 0;
        for (int& x : linha)
            soma += x = coef(g);
        m.r.Add("", static_cast<double>(soma / 2), 0);
    }
    for (int j = 0; j < 40; ++j) {
        TVar* x = m.Var("x" + std::to_string(j), custo(g), 0, 1);
        x->VarType = vtInt;
        for (int i = 0; i < 5; ++i)
            x->AddRestr(i + 2, a[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)]);
    }
}

}  // namespace

class TstResolverModelo : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls init before every test function, so each case gets a fresh directory and the
    // exists() checks see only its own files.
    void init();

    void limitesDaVariavel_data();
    void limitesDaVariavel();
    void sentidosDasRestricoes_data();
    void sentidosDasRestricoes();
    void objetivoSoDasEntradasDaLinha1();
    void sensibilidadeDoLP();
    void sensibilidadeDoMIPVemDoLPComInteirosFixos();
    void restricaoSemCoeficientes_data();
    void restricaoSemCoeficientes();
    void modeloSemVariaveis();

    void arquivosPorDesfecho_data();
    void arquivosPorDesfecho();
    void subproblemaInviavelIrredutivel();
    void arquivoLPGuardaNomesECoeficientesExatos();
    void arquivoLPComNomesQueOFormatoNaoAceita();
    void arquivoLPComPontoDecimalEmQualquerLocale();
    void arquivoDaSolucao();

    void limiteDeTempoDevolveFalsoSemLerNada();
    void limiteDeTempoSemFim_data();
    void limiteDeTempoSemFim();
    void dadosInvalidosGeramEOtimizador_data();
    void dadosInvalidosGeramEOtimizador();
    void checarOtimizador();
    void otimizadorNaoEscreveNoTerminal();

private:
    // The model file; the results go to sol.lp.txt and the irreducible infeasible set to
    // sol.lp.inv.
    QString Arquivo() const { return FPasta->filePath("sol.lp"); }
    std::unique_ptr<QTemporaryDir> FPasta;
};

void TstResolverModelo::init()
{
    FPasta = std::make_unique<QTemporaryDir>();
    QVERIFY(FPasta->isValid());
}

void TstResolverModelo::limitesDaVariavel_data()
{
    QTest::addColumn<bool>("faixa");
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<double>("valor");
    QTest::addColumn<QString>("linhaLP");
    // Minimising x, with a row x >= -5 so a free x still has an optimum.
    QTest::newRow("faixa") << true << 2.0 << 7.0 << 2.0 << "2 <= x <= 7";
    QTest::newRow("fixa") << true << 3.0 << 3.0 << 3.0 << "x = 3";
    QTest::newRow("livre") << false << 2.0 << 7.0 << -5.0 << "x free";
    // Bounds of magnitude 1.0E+30 or more count as infinite, and without Faixa Min and Max are
    // ignored; x costs 1, so it settles on its lower bound or on Piso's -5.
    QTest::newRow("sem limite inferior") << true << -1.0e30 << 7.0 << -5.0 << "-inf <= x <= 7";
    QTest::newRow("sem limite superior") << true << 2.0 << 1.0e30 << 2.0 << "x >= 2";
    QTest::newRow("além de 1.0E+30 também é infinito") << true << -1.0e31 << 1.0e31 << -5.0 << "x free";
}

void TstResolverModelo::limitesDaVariavel()
{
    QFETCH(bool, faixa);
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(double, valor);
    QFETCH(QString, linhaLP);
    Modelo m;
    m.r.Add("Piso", -5, -1);
    m.Var("x", 1, min, max, faixa)->AddRestr(2, 1);
    const Resultado r = Resolver(m, Arquivo());
    QVERIFY(r.ok);
    QCOMPARE(m.v.Items(0)->Res, valor);
    QCOMPARE(r.primal, valor);
    // The bound must appear as a whole line, preceded by a space.
    QVERIFY2(Ler(Arquivo()).contains(" " + linhaLP + "\n"), qPrintable(Ler(Arquivo())));
}

void TstResolverModelo::sentidosDasRestricoes_data()
{
    QTest::addColumn<int>("sinal");
    QTest::addColumn<double>("custoX");
    QTest::addColumn<double>("x");
    // Row x (sign) 4 with x in [0, 9]: a positive cost holds x at 4 under >=, a negative cost
    // pushes it to 9, and under <= a positive cost drops it to 0.
    QTest::newRow(">= com custo positivo fica no limite") << -1 << 1.0 << 4.0;
    QTest::newRow("<= com custo negativo fica no limite") << 1 << -1.0 << 4.0;
    QTest::newRow("= não se move") << 0 << 1.0 << 4.0;
    QTest::newRow(">= com custo negativo vai ao máximo") << -1 << -1.0 << 9.0;
    QTest::newRow("<= com custo positivo vai ao mínimo") << 1 << 1.0 << 0.0;
}

void TstResolverModelo::sentidosDasRestricoes()
{
    QFETCH(int, sinal);
    QFETCH(double, custoX);
    QFETCH(double, x);
    Modelo m;
    const int linha = m.r.Add("R", 4, sinal);
    m.Var("x", custoX, 0, 9)->AddRestr(linha, 1);
    const Resultado r = Resolver(m, Arquivo());
    QVERIFY(r.ok);
    QCOMPARE(m.v.Items(0)->Res, x);
    // With x the only term, the row's activity equals x, and the objective is cost times x.
    QCOMPARE(m.r.Res(0), x);
    QCOMPARE(r.primal, custoX * x);
}

void TstResolverModelo::objetivoSoDasEntradasDaLinha1()
{
    // Coef is what the caller recorded; the objective comes from the row-1
    // entries only, the last one winning. y has none: its cost is 0.
    Modelo m;
    const int linha = m.r.Add("SomaP", 10, 0);
    TVar* x = m.Var("x", 0, 0, 10);
    x->AddRestr(1, 4);
    x->AddRestr(1, 1);
    x->Coef = 99;
    x->AddRestr(linha, 1);
    TVar* y = m.Var("y", 0, 0, 10);
    y->AddRestr(linha, 1);
    y->Coef = 7;
    const Resultado r = Resolver(m, Arquivo());
    QVERIFY(r.ok);
    QCOMPARE(y->Res, 10.0);
    // x's cost is 1, from its last line-1 entry, and y's is 0, so y carries the whole 10 and the
    // objective is 0.
    QCOMPARE(r.primal, 0.0);
    // Both derived from Coef: y's reduced cost is 0 ... and x's is 1.
    QCOMPARE(y->AllowDec, 7.0);
    QCOMPARE(x->AllowDec, 98.0);
    // Only x's final line-1 entry, 1, is written; neither its 4 nor Coef 99 appears, and y, with
    // no entry, is absent.
    QVERIFY(Ler(Arquivo()).contains("obj: x\n"));
}

void TstResolverModelo::sensibilidadeDoLP()
{
    Modelo m;
    Mistura(m);
    const Resultado r = Resolver(m, Arquivo());
    QVERIFY(r.ok);
    QCOMPARE(r.codigo, CodigoOtimizador::Concluido);
    QVERIFY(std::fabs(r.primal - 235) < 1e-9);
    // Duals 1.5 and 5 on rights 100 and 20, plus D's cap 10 times its reduced cost -1.5, give 150
    // + 100 - 15 = 235, equal to the primal.
    QVERIFY(std::fabs(r.dual - 235) < 1e-9);
    const std::map<std::string, std::array<double, 3>> esperado = {
        // value, AllowDec, AllowInc
        {"A", {45, 2, 2}},
        {"B", {45, 3, 3}},
        {"C", {0, 2.5, 5}},  // would enter at 2.5
        {"D", {10, 1, 2.5}},  // stays at its cap up to 2.5
    };
    for (const auto& [nome, e] : esperado) {
        const TVar* v = m.v.FindVar(nome);
        QVERIFY2(std::fabs(v->Res - e[0]) < 1e-9, nome.c_str());
        QVERIFY2(std::fabs(v->AllowDec - e[1]) < 1e-9, nome.c_str());
        QVERIFY2(std::fabs(v->AllowInc - e[2]) < 1e-9, nome.c_str());
    }
    // C, out of the solution, has a shadow price but no marginal; D, at its cap with value 10, has
    // a marginal.
    QVERIFY(m.v.FindVar("C")->TemSombra());
    QVERIFY(!m.v.FindVar("C")->TemMarginal());
    QVERIFY(m.v.FindVar("D")->TemMarginal());
    // Row N's activity: 0.1·45 + 0.3·45 + 0.2·10 = 20.
    QVERIFY(std::fabs(m.r.Res(1) - 20) < 1e-9);
}

void TstResolverModelo::sensibilidadeDoMIPVemDoLPComInteirosFixos()
{
    // D becomes optional (0, or between 5 and 10): the integer solution keeps
    // it, and C's inclusion cost must still come out, from the fixed problem.
    Modelo m;
    Mistura(m);
    TVar* d = m.v.FindVar("D");
    d->Max = 100;
    // YDa is binary with cost 0. D_Min reads D - 5·YDa >= 0 and D_Max reads D - 10·YDa <= 0, so
    // YDa = 0 forces D = 0 and YDa = 1 allows 5 to 10, which holds the LP optimum.
    TVar* y = m.Var("YDa", 0, 0, 1);
    y->VarType = vtInt;
    const int lmin = m.r.Add("D_Min", 0, -1), lmax = m.r.Add("D_Max", 0, 1);
    d->AddRestr(lmin, 1);
    y->AddRestr(lmin, -5);
    d->AddRestr(lmax, 1);
    y->AddRestr(lmax, -10);
    const Resultado r = Resolver(m, Arquivo());
    QVERIFY(r.ok);
    QVERIFY(std::fabs(r.primal - 235) < 1e-9);
    QCOMPARE(y->Res, 1.0);
    // The same value as in the pure LP: the integer solution's LP, with YDa fixed, reproduces it.
    QVERIFY(std::fabs(m.v.FindVar("C")->AllowDec - 2.5) < 1e-9);
    QVERIFY(std::fabs(r.dual - 235) < 1e-9);
    QVERIFY(Ler(Arquivo() + ".txt").contains("ótima inteira"));
}

void TstResolverModelo::restricaoSemCoeficientes_data()
{
    QTest::addColumn<double>("rhs");
    QTest::addColumn<int>("sinal");
    QTest::addColumn<bool>("resolvido");
    // A row with no coefficients has activity 0, so it holds only if 0 satisfies it: 0 >= 0 and 0
    // <= 3 do; 0 >= 5 and 0 = 1 do not.
    QTest::newRow("satisfeita por 0") << 0.0 << -1 << true;
    QTest::newRow("menor ou igual satisfeita") << 3.0 << 1 << true;
    QTest::newRow("exige 5") << 5.0 << -1 << false;
    QTest::newRow("igual a 1") << 1.0 << 0 << false;
}

void TstResolverModelo::restricaoSemCoeficientes()
{
    QFETCH(double, rhs);
    QFETCH(int, sinal);
    QFETCH(bool, resolvido);
    Modelo m;
    m.r.Add("Vazia", rhs, sinal);
    m.Var("x", 1, 0, 1);
    const Resultado r = Resolver(m, Arquivo());
    QCOMPARE(r.ok, resolvido);
    // Infeasibility is a finished solve, not an error code.
    QCOMPARE(r.codigo, CodigoOtimizador::Concluido);
    // The empty row is written with an explicit "0 x" term so it stays in the file.
    QVERIFY(Ler(Arquivo()).contains("Vazia: 0 x"));
    QCOMPARE(QFile::exists(Arquivo() + ".inv"), !resolvido);
    if (!resolvido)
        QVERIFY(Ler(Arquivo() + ".inv").contains("Vazia:"));
}

void TstResolverModelo::modeloSemVariaveis()
{
    // A formulation without raw materials or nutrients: only its total.
    Modelo m;
    m.r.Add("SomaP", 100, 0);
    const Resultado r = Resolver(m, Arquivo());
    // SomaP = 100 with nothing to sum is infeasible, and SomaP alone forms the .inv set.
    QVERIFY(!r.ok);
    QCOMPARE(r.codigo, CodigoOtimizador::Concluido);
    QVERIFY(QFile::exists(Arquivo()));
    QVERIFY(Ler(Arquivo() + ".txt").contains("inviável"));
    QVERIFY(Ler(Arquivo() + ".inv").contains("SomaP"));
}

void TstResolverModelo::arquivosPorDesfecho_data()
{
    QTest::addColumn<int>("caso");
    QTest::addColumn<bool>("resolvido");
    QTest::addColumn<bool>("txt");
    QTest::addColumn<bool>("inv");
    QTest::addColumn<QString>("situacao");
    QTest::newRow("LP ótimo") << 0 << true << true << false << "ótima";
    QTest::newRow("LP inviável") << 1 << false << true << true << "inviável";
    QTest::newRow("LP ilimitado") << 2 << false << true << false << "ilimitada";
    QTest::newRow("MIP ótimo") << 3 << true << true << false << "ótima inteira";
    QTest::newRow("MIP inviável: nunca .inv") << 4 << false << true << false << "inviável";
    QTest::newRow("MIP com LP viável mas sem inteiro") << 5 << false << true << false << "inviável";
    QTest::newRow("limites cruzados: inviável, não erro") << 6 << false << true << true << "inviável";
}

void TstResolverModelo::arquivosPorDesfecho()
{
    QFETCH(int, caso);
    QFETCH(bool, resolvido);
    QFETCH(bool, txt);
    QFETCH(bool, inv);
    QFETCH(QString, situacao);
    Modelo m;
    // Row R: x (sign) 1.5 with x in [2, infinite). Case 0 gives x = 2; case 1 clashes with x >= 2;
    // case 2's cost -1 is unbounded; cases 3–5 make x integer; case 6 caps x at 1, below its
    // minimum of 2.
    const int linha = m.r.Add("R", 1.5, caso == 1 || caso == 4 ? 1 : -1);
    TVar* x = m.Var("x", caso == 2 ? -1 : 1, 2, 1.0e30);
    x->AddRestr(linha, 1);
    if (caso >= 3 && caso <= 5)
        x->VarType = vtInt;
    if (caso == 5) {  // 1.5 <= x <= 1.8 holds no integer
        x->Min = 0;
        m.r.Add("Teto", 1.8, 1);
        x->AddRestr(3, 1);
    }
    if (caso == 6)
        x->Max = 1;
    const Resultado r = Resolver(m, Arquivo());
    QCOMPARE(r.ok, resolvido);
    QCOMPARE(r.codigo, CodigoOtimizador::Concluido);
    QVERIFY(QFile::exists(Arquivo()));
    QCOMPARE(QFile::exists(Arquivo() + ".txt"), txt);
    QCOMPARE(QFile::exists(Arquivo() + ".inv"), inv);
    // The .txt file exists in every case here and always states the outcome.
    QVERIFY2(Ler(Arquivo() + ".txt").contains("Situação: " + situacao), qPrintable(Ler(Arquivo() + ".txt")));
}

void TstResolverModelo::subproblemaInviavelIrredutivel()
{
    // Three nutrient rows, only two of which clash (N1 >= 50 needs A, A <= 40
    // by its bound); the third and the cost play no part.
    Modelo m;
    const int soma = m.r.Add("SomaP", 100, 0);
    const int n1 = m.r.Add("N1", 50, -1);
    const int n2 = m.r.Add("N2", 1, -1);
    TVar* a = m.Var("A", 1, 0, 40);
    TVar* b = m.Var("B", 2, 0, 100);
    a->AddRestr(soma, 1);
    a->AddRestr(n1, 1);
    b->AddRestr(soma, 1);
    b->AddRestr(n2, 0.5);
    QVERIFY(!Resolver(m, Arquivo()).ok);
    const QString inv = Ler(Arquivo() + ".inv");
    QVERIFY2(inv.contains("N1:") && inv.contains("A <= 40"), qPrintable(inv));
    // Only the clashing row and A's bound are reported; SomaP, N2 and B are left out.
    QVERIFY2(!inv.contains("N2:") && !inv.contains("SomaP:") && !inv.contains(" B"), qPrintable(inv));
}

void TstResolverModelo::arquivoLPGuardaNomesECoeficientesExatos()
{
    // Coefficients as the builder makes them: tiny mg/Kg contents, thirds,
    // 1.0E+8 big-M; all must read back bit for bit, with their names.
    const double tres = 1.0 / 3;
    Modelo m;
    const int n = m.r.Add("N5Z", 0, 0);
    const int rdg = m.r.Add("RdG3", 0, 1);
    // The unnamed third row is written, and read back, as R3.
    const int sem = m.r.Add("", 2.5e-7, -1);
    TVar* p = m.Var("P12", 0.0123456789012345, 0, 100);
    p->AddRestr(n, 3.7e-9);
    p->AddRestr(sem, tres);
    TVar* nv = m.Var("N5", 0, 0.100000001490116, 1.0e9);
    nv->AddRestr(n, -1);
    TVar* g = m.Var("G3", 0, 0, 1.0e8);
    g->AddRestr(rdg, 1);
    TVar* dg = m.Var("dG3", 0, 0, 1);
    dg->VarType = vtInt;
    dg->AddRestr(rdg, -1.0e8);
    // The result does not matter; only the written file is checked.
    Resolver(m, Arquivo());

    CoinLpIO lp;
    lp.messageHandler()->setLogLevel(0);
    // Columns read back in order P12, N5, G3, dG3; getCoefficient takes (row, column), so (1, 3)
    // is RdG3's big-M on dG3.
    lp.readLp(Arquivo().toLocal8Bit().constData());
    QCOMPARE(lp.getNumRows(), 3);
    QCOMPARE(lp.getNumCols(), 4);
    QCOMPARE(QString(lp.rowName(2)), QString("R3"));
    QCOMPARE(QString(lp.columnName(3)), QString("dG3"));
    QVERIFY(lp.isInteger(3));
    QCOMPARE(lp.getObjCoefficients()[0], 0.0123456789012345);
    QCOMPARE(lp.getColLower()[1], 0.100000001490116);
    QCOMPARE(lp.getRowLower()[2], 2.5e-7);
    const CoinPackedMatrix* a = lp.getMatrixByCol();
    QCOMPARE(a->getCoefficient(0, 0), 3.7e-9);
    QCOMPARE(a->getCoefficient(2, 0), tres);
    QCOMPARE(a->getCoefficient(1, 3), -1.0e8);
}

void TstResolverModelo::arquivoLPComNomesQueOFormatoNaoAceita()
{
    // Names reach the file in a legal form, the original kept in a comment;
    // the solve is not disturbed.
    Modelo m;
    const int linha = m.r.Add("soma total", 10, 0);
    m.Var("Água", 1, 0, 10)->AddRestr(linha, 1);
    m.Var("1x", 2, 0, 10)->AddRestr(linha, 1);
    m.Var("free", 3, 0, 10)->AddRestr(linha, 1);
    m.Var("1x", 4, 0, 10)->AddRestr(linha, 1);  // names need not be unique
    QVERIFY(Resolver(m, Arquivo()).ok);
    const QString lp = Ler(Arquivo());
    // A space becomes "_"; "Á" becomes "_"; a leading digit gets "_" in front; "free" gets "_"
    // appended; the repeated "1x" gets "~2" to stay distinct.
    QVERIFY2(lp.contains("\\ nome 'soma total' escrito como 'soma_total'"), qPrintable(lp));
    QVERIFY2(lp.contains("\\ nome 'Água' escrito como '_gua'"), qPrintable(lp));
    QVERIFY2(lp.contains(" soma_total: _gua + _1x + free_ + _1x~2 = 10"), qPrintable(lp));
    QVERIFY2(lp.contains("\\ nome '1x' escrito como '_1x~2'"), qPrintable(lp));
    CoinLpIO leitor;
    leitor.messageHandler()->setLogLevel(0);
    leitor.readLp(Arquivo().toLocal8Bit().constData());
    QCOMPARE(leitor.getNumCols(), 4);
    // The reader sees four distinct columns, so the repeated name did not merge two variables.
    QCOMPARE(QString(leitor.columnName(3)), QString("_1x~2"));
    // The solution file keeps the program's own names.
    QVERIFY(Ler(Arquivo() + ".txt").contains("Água"));
}

void TstResolverModelo::arquivoLPComPontoDecimalEmQualquerLocale()
{
    // Qt takes LC_NUMERIC from the system; pt_BR writes "0,5" with printf.
    const char* locais[] = {"pt_BR.UTF-8", "pt_BR.utf8", "de_DE.UTF-8", "fr_FR.UTF-8"};
    const char* anterior = std::setlocale(LC_NUMERIC, nullptr);
    // Copied, since the pointer setlocale returns can be overwritten by the next setlocale call.
    const std::string guardado = anterior ? anterior : "C";
    bool trocou = false;
    for (const char* l : locais)
        if (std::setlocale(LC_NUMERIC, l)) {
            trocou = true;
            break;
        }
    if (!trocou)
        QSKIP("nenhum locale com vírgula decimal instalado");
    Modelo m;
    m.r.Add("R", 0.5, -1);
    m.Var("x", 1.25, 0, 10)->AddRestr(2, 1);
    const Resultado r = Resolver(m, Arquivo());
    // Restored before any QVERIFY, because a failing check leaves the function early and would
    // keep the comma locale for later tests.
    std::setlocale(LC_NUMERIC, guardado.c_str());
    QVERIFY(r.ok);
    QVERIFY(Ler(Arquivo()).contains("obj: 1.25 x"));
    // The objective, 0.5 · 1.25 = 0.625, written with a point.
    QVERIFY(Ler(Arquivo() + ".txt").contains("0.625"));
}

void TstResolverModelo::arquivoDaSolucao()
{
    Modelo m;
    Mistura(m);
    QVERIFY(Resolver(m, Arquivo()).ok);
    const QStringList linhas = Ler(Arquivo() + ".txt").split('\n');
    // Whole lines must match, so no trailing text or decimal comma.
    QVERIFY(linhas.contains("Situação: ótima"));
    QVERIFY(linhas.contains("Objetivo primal: 235"));
    auto linha = [&](const QString& nome) {
        for (const QString& l : linhas)
            if (l.startsWith(nome + " "))
                return l.simplified();
        return QString();
    };
    // Name, value and reduced cost; name, activity and dual.
    QCOMPARE(linha("C"), QString("C 0 2.5"));
    QCOMPARE(linha("D"), QString("D 10 -1.5"));
    QCOMPARE(linha("SomaP"), QString("SomaP 100 1.5"));
    QCOMPARE(linha("N"), QString("N 20 5"));
}

void TstResolverModelo::limiteDeTempoDevolveFalsoSemLerNada()
{
    Modelo m;
    Dificil(m);
    // The -7 sentinel shows that a timed-out solve copies no values back; the row's Res stays at
    // its initial 0.
    for (int j = 0; j < m.v.Count(); ++j)
        m.v.Items(j)->Res = -7;
    const Resultado r = Resolver(m, Arquivo(), 0.2);
    QVERIFY(!r.ok);
    // A timeout returns false with its own code; only the model file is written.
    QCOMPARE(r.codigo, CodigoOtimizador::LimiteTempo);
    QVERIFY(QFile::exists(Arquivo()));
    QVERIFY(!QFile::exists(Arquivo() + ".txt"));
    QVERIFY(!QFile::exists(Arquivo() + ".inv"));
    QCOMPARE(m.v.Items(0)->Res, -7.0);
    QCOMPARE(m.r.Res(0), 0.0);
}

void TstResolverModelo::limiteDeTempoSemFim_data()
{
    QTest::addColumn<double>("limite");
    // An infinite or enormous limit means no limit rather than an invalid parameter; C, made
    // integer, is 0 at the optimum, so the result stays 235.
    QTest::newRow("infinito") << std::numeric_limits<double>::infinity();
    QTest::newRow("enorme") << 1.0e300;
}

void TstResolverModelo::limiteDeTempoSemFim()
{
    QFETCH(double, limite);
    Modelo m;
    Mistura(m);
    m.v.FindVar("C")->VarType = vtInt;
    const Resultado r = Resolver(m, Arquivo(), limite);
    QVERIFY(r.ok);
    QVERIFY(std::fabs(r.primal - 235) < 1e-9);
}

void TstResolverModelo::dadosInvalidosGeramEOtimizador_data()
{
    QTest::addColumn<int>("defeito");
    QTest::addColumn<int>("codigo");
    QTest::addColumn<QString>("detalhe");
    QTest::newRow("linha 0") << 0 << CodigoOtimizador::ModeloInvalido << "linha 0";
    QTest::newRow("linha depois da última") << 1 << CodigoOtimizador::ModeloInvalido << "linha 5";
    QTest::newRow("coeficiente NaN") << 2 << CodigoOtimizador::ModeloInvalido << "NaN";
    QTest::newRow("coeficiente infinito") << 3 << CodigoOtimizador::ModeloInvalido << "infinito";
    QTest::newRow("sentido 2") << 4 << CodigoOtimizador::ModeloInvalido << "sentido inválido (2)";
    QTest::newRow("lado direito NaN") << 5 << CodigoOtimizador::ModeloInvalido << "lado direito";
    QTest::newRow("limite NaN") << 6 << CodigoOtimizador::ModeloInvalido << "limite inválido";
    QTest::newRow("igualdade a infinito") << 7 << CodigoOtimizador::ModeloInvalido << "infinito";
    QTest::newRow("tempo zero") << 8 << CodigoOtimizador::ParametroInvalido << "Limite de tempo";
    QTest::newRow("tempo NaN") << 9 << CodigoOtimizador::ParametroInvalido << "Limite de tempo";
}

void TstResolverModelo::dadosInvalidosGeramEOtimizador()
{
    QFETCH(int, defeito);
    QFETCH(int, codigo);
    QFETCH(QString, detalhe);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    Modelo m;
    m.r.Add("SomaP", 100, defeito == 4 ? 2 : 0);
    m.r.Add("N1", defeito == 5 ? nan : 0, -1);
    m.r.Add("Teto", defeito == 7 ? 1.0e30 : 1, defeito == 7 ? 0 : 1);
    TVar* x = m.Var("P1", 1, 0, defeito == 6 ? nan : 100);
    x->AddRestr(2, 1);
    x->AddRestr(3, defeito == 2 ? nan : defeito == 3 ? HUGE_VAL : 0.5);
    if (defeito == 0 || defeito == 1)
        x->AddRestr(defeito == 0 ? 0 : 5, 1);
    // The sentinel 3 checks that the failed call writes back nothing.
    x->Res = 3;
    const double limite = defeito == 8 ? 0 : defeito == 9 ? nan : 60;
    try {
        Resolver(m, Arquivo(), limite);
        QFAIL("sem EOtimizador");
    } catch (const EOtimizador& e) {
        QCOMPARE(e.Codigo(), codigo);
        // what() carries only the code; Detalhe names the defect.
        QCOMPARE(QString(e.what()), QString("Erro no otimizador número %1").arg(codigo));
        QVERIFY2(QString::fromStdString(e.Detalhe()).contains(detalhe), e.Detalhe().c_str());
    }
    // Nothing written, nothing touched.
    QVERIFY(!QFile::exists(Arquivo()));
    QCOMPARE(x->Res, 3.0);
}

void TstResolverModelo::checarOtimizador()
{
    // Code 0 returns without throwing; any other code, such as 1001, throws EOtimizador carrying
    // it.
    ChecarOtimizador(0);
    try {
        ChecarOtimizador(1001);
        QFAIL("sem EOtimizador");
    } catch (const EOtimizador& e) {
        QCOMPARE(QString::fromUtf8(e.what()), QString("Erro no otimizador número 1001"));
        QCOMPARE(e.Codigo(), 1001);
    }
}

void TstResolverModelo::otimizadorNaoEscreveNoTerminal()
{
    QString texto;
    {
        // Covers the LP optimum, infeasible and timed-out MIP paths, all under one capture.
        Captura captura(FPasta->filePath("terminal.txt"));
        Modelo lp;
        Mistura(lp);
        Resolver(lp, Arquivo());
        Modelo inviavel;
        inviavel.r.Add("R", 5, -1);
        inviavel.Var("x", 1, 0, 1)->AddRestr(2, 1);
        Resolver(inviavel, Arquivo());
        Modelo mip;
        Dificil(mip);
        Resolver(mip, Arquivo(), 0.1);
        // Texto restores stdout and stderr before QVERIFY writes any failure message.
        texto = captura.Texto();
    }
    QVERIFY2(texto.isEmpty(), qPrintable(texto));
}

QTEST_GUILESS_MAIN(TstResolverModelo)
#include "tst_resolvermodelo.moc"
