// The formulation model builder: variables, rows, coefficients and bounds,
// and their order, which the solver and the model listings depend on.
#include "tests/support/DadosFormulacaoTeste.h"

#include "data/EUserException.h"
#include "formulation/DadosFormulacao.h"
#include "formulation/MontadorModeloForm.h"
#include "formulation/TRecTolNutr.h"
#include "solver/TRestr.h"
#include "solver/TVarList.h"

#include <QtTest>

#include <functional>
#include <optional>

using Opt = std::optional<double>;
// These declarations let optional limits, whole formulation records and mutating callbacks be
// QTest data columns.
Q_DECLARE_METATYPE(Opt)
Q_DECLARE_METATYPE(DadosFormulacao)
using Alteracao = std::function<void(DadosFormulacao&)>;
Q_DECLARE_METATYPE(Alteracao)

namespace {

QString Num(double v)
{
    // Uses up to 15 significant digits in the 'g' format. Whole numbers print without decimals,
    // 1.0e9 prints as 1000000000, and 0.1 prints as 0.1.
    return QString::number(v, 'g', 15);
}

QString NomeLinha(const TRestr& restr, int linha)
{
    // Row 1 is the objective, printed as "obj". Restriction i is row i + 2; for example, SomaP at
    // index 2 in the full formula's restrictions is row 4.
    return linha == 1 ? QStringLiteral("obj") : QString::fromStdString(restr.Nome(linha - 2));
}

// One line per variable, in model order: name, bounds, kind, then every
// entry as row=coefficient in the order it was added.
QStringList DescreverVars(const TVarList& vars, const TRestr& restr)
{
    QStringList linhas;
    for (int j = 0; j < vars.Count(); ++j) {
        const TVar& v = *vars.Items(j);
        QString s = QString::fromStdString(v.Nome()) + u' ';
        // A variable without bounds (Faixa false) is shown as "livre", like bP12.
        s += v.Faixa ? u'[' + Num(v.Min) + QStringLiteral("..") + Num(v.Max) + u']' : QStringLiteral("livre");
        s += v.VarType == vtInt ? QStringLiteral(" int:") : QStringLiteral(":");
        for (int e = 0; e < v.RestrNum(); ++e)
            s += (e ? QStringLiteral("; ") : QStringLiteral(" ")) + NomeLinha(restr, v.GetRestrLin(e)) + u'='
                 + Num(v.GetRestrVal(e));
        linhas << s;
    }
    return linhas;
}

QStringList DescreverRestr(const TRestr& restr)
{
    QStringList linhas;
    for (int i = 0; i < restr.Count(); ++i)
        linhas << QString::fromStdString(restr.Nome(i)) + u' ' + QString::fromStdString(SinalStr(restr.Dir(i))) + u' '
                      + Num(restr.RHS(i));
    return linhas;
}

MateriaPrimaForm Limitada(MateriaPrimaForm mp, Opt min, Opt max)
{
    // Limits that are left empty stay empty, and the builder treats them by its own defaults, as
    // the limitesMateriaPrima rows show.
    mp.Restr = true;
    mp.Min = min;
    mp.Max = max;
    return mp;
}

// A Fórmula with every option on: an optional raw material, a dollar one
// with integer steps, a group incompatible in both orders, a group
// incompatible only with an absent group, a self-incompatible group and a
// raw material without group.
DadosFormulacao FormulaCompleta()
{
    DadosFormulacao d;
    d.Form.Tipo = tfForm;
    d.Form.CotDolar = 5;
    d.Form.RestrProd = true;
    d.Form.RestrProdOpc = true;
    d.Form.RestrProdInt = true;
    d.Form.RestrIcp = true;
    MateriaPrimaForm opcional = Limitada(Mp(11, 1, 1000), 5, 20);
    opcional.Opc = true;
    MateriaPrimaForm dolar = Mp(12, 1, 200);
    dolar.Moeda = 1;
    dolar.SolInt = true;
    d.Produtos = {opcional,     dolar,          Limitada(Mp(21, 2, 500), 10, 150), Limitada(Mp(31, 3, 800), {}, {}),
                  Mp(41, 4, 0), Mp(51, {}, 300)};
    d.Nutrientes = {Nutr(7, true, 10, 20), Nutr(3, false, 5, {})};
    d.Teores = {{{11, 7}, 10}, {{12, 7}, 25}, {{21, 7}, 5}, {{11, 3}, 40}};
    // The pairs cover 1 and 2 in both orders, which gives RIG1x2 and RIG2x1. Group 9 has no raw
    // material, so {3, 9} gives no row. The self-pair {4, 4} gives no row either.
    d.Incompativeis = {{1, 2}, {2, 1}, {3, 9}, {4, 4}};
    return d;
}

// An Adubação with whole kilograms for one raw material and nutrients in
// mass units other than the kilogram.
DadosFormulacao AdubacaoInteira()
{
    DadosFormulacao d;
    d.Form.Tipo = tfAdub;
    d.Form.CotDolar = 5.5;
    d.Form.RestrProdInt = true;
    // RestrProd stays off in this Adubação, so these limits are expected to be ignored.
    MateriaPrimaForm inteira = Limitada(Mp(1, 3, 600), 1, 2);  // limits off in the formulation
    inteira.SolInt = true;
    MateriaPrimaForm dolar = Mp(2, 3, 100);
    dolar.Moeda = 1;
    d.Produtos = {inteira, dolar};
    d.Nutrientes = {Nutr(5, true, 50, {}, 0, 0), Nutr(6, true, 100, 200, 1, 1)};
    d.Teores = {{{1, 5}, 20}, {{2, 6}, 500}};
    return d;
}

struct Modelo {
    TRestr restr;
    TVarList vars;
};

void Montar(const DadosFormulacao& d, Modelo& m)
{
    MontadorModeloForm(d, m.restr, m.vars).MontarModeloForm();
}

}  // namespace

class TstMontadorModeloForm : public QObject {
    Q_OBJECT

private slots:
    void modelo_data();
    void modelo();
    void limitesMateriaPrima_data();
    void limitesMateriaPrima();
    void limitesNutriente_data();
    void limitesNutriente();
    void coeficienteNutriente_data();
    void coeficienteNutriente();
    void toleranciaSemMinimo();
    void entradaInvalida_data();
    void entradaInvalida();
    void variavelDeProdutoAusente_data();
    void variavelDeProdutoAusente();
};

void TstMontadorModeloForm::modelo_data()
{
    QTest::addColumn<DadosFormulacao>("dados");
    QTest::addColumn<QStringList>("vars");
    QTest::addColumn<QStringList>("restr");

    // In this expectation P11 is optional, with bounds [0..20] and binary YP11a. P11_Min reads P11
    // − 5·YP11a ≥ 0 and P11_Max reads P11 − 20·YP11a ≤ 0, so P11 is either 0 or between 5 and 20.
    // RbP12 reads bP12 − 10·P12 = 0, so P12 moves in steps of 0.1. Each RGk makes Gk the group
    // total, and RdGk (Gk − 1e8·dGk ≤ 0) forces dGk to 1 when the group is used. RIG1x2 keeps dG1
    // + dG2 ≤ 1.
    QTest::newRow("fórmula com todas as opções")
        << FormulaCompleta()
        << QStringList{
               "P11 [0..20]: P11_Min=1; P11_Max=1; obj=1; SomaP=1; N7Z=0.1; N3Z=0.4; RG1=-1",
               "YP11a [0..1] int: P11_Min=-5; P11_Max=-20",
               "P12 [0..100]: obj=1; SomaP=1; N7Z=0.25; N3Z=0; RbP12=-10; RG1=-1",
               "P21 [10..100]: obj=0.5; SomaP=1; N7Z=0.05; N3Z=0; RG2=-1",
               "P31 [0..100]: obj=0.8; SomaP=1; N7Z=0; N3Z=0; RG3=-1",
               "P41 [0..100]: obj=0; SomaP=1; N7Z=0; N3Z=0; RG4=-1",
               "P51 [0..100]: obj=0.3; SomaP=1; N7Z=0; N3Z=0; RG=-1",
               "N7 [10..20]: N7Z=-1",
               "N3 [0..1000000000]: N3Z=-1",
               "bP12 livre int: RbP12=1",
               "G1 [0..100000000]: RG1=1; RdG1=1",
               "dG1 [0..1] int: RdG1=-100000000; RIG1x2=1; RIG2x1=1",
               "G2 [0..100000000]: RG2=1; RdG2=1",
               "dG2 [0..1] int: RdG2=-100000000; RIG1x2=1; RIG2x1=1",
               "G3 [0..100000000]: RG3=1; RdG3=1",
               "dG3 [0..1] int: RdG3=-100000000",
               "G4 [0..100000000]: RG4=1; RdG4=1",
               "dG4 [0..1] int: RdG4=-100000000",
               "G [0..100000000]: RG=1; RdG=1",
               "dG [0..1] int: RdG=-100000000",
           }
        << QStringList{"P11_Min >= 0", "P11_Max <= 0", "SomaP = 100", "N7Z = 0",     "N3Z = 0",
                       "RbP12 = 0",    "RG1 = 0",      "RdG1 <= 0",   "RG2 = 0",     "RdG2 <= 0",
                       "RG3 = 0",      "RdG3 <= 0",    "RG4 = 0",     "RdG4 <= 0",   "RG = 0",
                       "RdG <= 0",     "RIG1x2 <= 1",  "RIG2x1 <= 1"};

    // In an Adubação, the raw material with integer steps becomes an integer variable itself,
    // instead of getting a bP step variable. Quantities are bounded by 1e7 rather than 100, and
    // SomaP becomes ≥ 0. N6Z = 0.5 follows from 500 × 0.000001 / 0.001.
    QTest::newRow("adubação em quilos inteiros")
        << AdubacaoInteira()
        << QStringList{
               "P1 [0..10000000] int: obj=0.6; SomaP=1; N5Z=0.2; N6Z=0",
               "P2 [0..10000000]: obj=0.55; SomaP=1; N5Z=0; N6Z=0.5",
               "N5 [50..1000000000]: N5Z=-1",
               "N6 [100..200]: N6Z=-1",
           }
        << QStringList{"SomaP >= 0", "N5Z = 0", "N6Z = 0"};

    DadosFormulacao semOpcoes = FormulaCompleta();
    semOpcoes.Form.RestrProdOpc = false;
    semOpcoes.Form.RestrProdInt = false;
    semOpcoes.Form.RestrIcp = false;
    // With the three options off there are no Y, b, G or incompatibility variables or rows. P11's
    // own limits 5..20 then become its bounds.
    QTest::newRow("fórmula sem opções")
        << semOpcoes
        << QStringList{
               "P11 [5..20]: obj=1; SomaP=1; N7Z=0.1; N3Z=0.4",
               "P12 [0..100]: obj=1; SomaP=1; N7Z=0.25; N3Z=0",
               "P21 [10..100]: obj=0.5; SomaP=1; N7Z=0.05; N3Z=0",
               "P31 [0..100]: obj=0.8; SomaP=1; N7Z=0; N3Z=0",
               "P41 [0..100]: obj=0; SomaP=1; N7Z=0; N3Z=0",
               "P51 [0..100]: obj=0.3; SomaP=1; N7Z=0; N3Z=0",
               "N7 [10..20]: N7Z=-1",
               "N3 [0..1000000000]: N3Z=-1",
           }
        << QStringList{"SomaP = 100", "N7Z = 0", "N3Z = 0"};
}

void TstMontadorModeloForm::modelo()
{
    QFETCH(DadosFormulacao, dados);
    QFETCH(QStringList, vars);
    QFETCH(QStringList, restr);

    Modelo m;
    Montar(dados, m);
    QCOMPARE(DescreverVars(m.vars, m.restr), vars);
    QCOMPARE(DescreverRestr(m.restr), restr);
    // The bridge reads the objective from the entries, the sensitivity
    // analysis from Coef: they must agree.
    for (int j = 0; j < m.vars.Count(); ++j) {
        const TVar& v = *m.vars.Items(j);
        double obj = 0;
        for (int e = 0; e < v.RestrNum(); ++e)
            if (v.GetRestrLin(e) == 1)
                obj = v.GetRestrVal(e);
        // When a variable has no entry on row 1, obj stays 0, so its Coef must be 0 too.
        QCOMPARE(v.Coef, obj);
    }
}

void TstMontadorModeloForm::limitesMateriaPrima_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<bool>("restrProd");
    QTest::addColumn<bool>("restrProdOpc");
    QTest::addColumn<bool>("restr");
    QTest::addColumn<bool>("opc");
    QTest::addColumn<Opt>("min");
    QTest::addColumn<Opt>("max");
    QTest::addColumn<double>("esperadoMin");
    QTest::addColumn<double>("esperadoMax");
    // The optional rows' YP coefficients (minimum, maximum), when optional.
    QTest::addColumn<QString>("opcional");

    const Opt vazio;
    // In a Fórmula, a maximum above 100 or an empty maximum becomes 100.
    QTest::newRow("fórmula 10..150") << 0 << true << false << true << false << Opt(10) << Opt(150) << 10.0 << 100.0
                                     << "";
    QTest::newRow("fórmula máximo vazio")
        << 0 << true << false << true << false << Opt(10) << vazio << 10.0 << 100.0 << "";
    QTest::newRow("fórmula limites desligados")
        << 0 << false << false << true << false << Opt(10) << Opt(50) << 0.0 << 100.0 << "";
    QTest::newRow("fórmula matéria-prima sem limites")
        << 0 << true << false << false << false << Opt(10) << Opt(50) << 0.0 << 100.0 << "";
    // A negative minimum becomes 0.
    QTest::newRow("fórmula mínimo negativo")
        << 0 << true << false << true << false << Opt(-5) << Opt(50) << 0.0 << 50.0 << "";
    QTest::newRow("adubação limites vazios")
        << 1 << true << false << true << false << vazio << vazio << 0.0 << 1.0e7 << "";
    // In an Adubação the cap is 1e7: the maximum of 2e7 comes back as 1e7.
    QTest::newRow("adubação acima do padrão")
        << 1 << true << false << true << false << Opt(3) << Opt(2.0e7) << 3.0 << 1.0e7 << "";
    // When optional, P's lower bound is 0 and its minimum moves to YP's coefficients, negated. An
    // empty minimum gives 0 there, and an empty maximum gives -100.
    QTest::newRow("opcional 5..20") << 0 << true << true << true << true << Opt(5) << Opt(20) << 0.0 << 20.0
                                    << "-5 -20";
    QTest::newRow("opcional mínimo vazio")
        << 0 << true << true << true << true << vazio << Opt(20) << 0.0 << 20.0 << "0 -20";
    QTest::newRow("opcional máximo vazio")
        << 0 << true << true << true << true << Opt(5) << vazio << 0.0 << 100.0 << "-5 -100";
    // Without the formulation's option, an optional raw material keeps its plain limits 5..20.
    QTest::newRow("opcional sem a opção na fórmula")
        << 0 << true << false << true << true << Opt(5) << Opt(20) << 5.0 << 20.0 << "";
    QTest::newRow("opcional sem limites na fórmula")
        << 0 << false << true << true << true << Opt(5) << Opt(20) << 0.0 << 100.0 << "";
    QTest::newRow("opcional sem limites na matéria-prima")
        << 0 << true << true << false << true << Opt(5) << Opt(20) << 0.0 << 100.0 << "";
}

void TstMontadorModeloForm::limitesMateriaPrima()
{
    QFETCH(int, tipo);
    QFETCH(bool, restrProd);
    QFETCH(bool, restrProdOpc);
    QFETCH(bool, restr);
    QFETCH(bool, opc);
    QFETCH(Opt, min);
    QFETCH(Opt, max);
    QFETCH(double, esperadoMin);
    QFETCH(double, esperadoMax);
    QFETCH(QString, opcional);

    DadosFormulacao d;
    d.Form.Tipo = static_cast<TTipForm>(tipo);
    d.Form.RestrProd = restrProd;
    d.Form.RestrProdOpc = restrProdOpc;
    MateriaPrimaForm mp = Mp(8, 1, 100);
    mp.Restr = restr;
    mp.Opc = opc;
    mp.Min = min;
    mp.Max = max;
    d.Produtos = {mp};
    Modelo m;
    Montar(d, m);

    const TVar* p = m.vars.FindVar("P8");
    QVERIFY(p);
    QVERIFY(p->Faixa);
    QCOMPARE(p->Min, esperadoMin);
    QCOMPARE(p->Max, esperadoMax);
    const TVar* y = m.vars.FindVar("YP8a");
    QCOMPARE(y != nullptr, !opcional.isEmpty());
    if (y) {
        QVERIFY(y->Faixa);
        QCOMPARE(y->VarType, vtInt);
        QCOMPARE(y->Min, 0.0);
        QCOMPARE(y->Max, 1.0);
        // YP's first entry lies on the P8_Min row and its second on the P8_Max row.
        QCOMPARE(y->GetRestrLin(0), m.restr.LinhaDe("P8_Min"));
        QCOMPARE(y->GetRestrLin(1), m.restr.LinhaDe("P8_Max"));
        QCOMPARE(Num(y->GetRestrVal(0)) + u' ' + Num(y->GetRestrVal(1)), opcional);
    }
}

void TstMontadorModeloForm::limitesNutriente_data()
{
    QTest::addColumn<bool>("restr");
    QTest::addColumn<Opt>("min");
    QTest::addColumn<Opt>("max");
    QTest::addColumn<bool>("tol");
    QTest::addColumn<double>("tolValor");
    QTest::addColumn<double>("esperadoMin");
    QTest::addColumn<double>("esperadoMax");

    const Opt vazio;
    // When the requirement is off, the bounds are 0..1e9 whatever the limits and the tolerance.
    QTest::newRow("exigência desligada") << false << Opt(10) << Opt(20) << true << 2.0 << 0.0 << 1.0e9;
    // Without a stored maximum, the tolerance adds to the minimum: 10 + 2 gives 12.
    QTest::newRow("tolerância 2") << true << Opt(10) << vazio << true << 2.0 << 10.0 << 12.0;
    QTest::newRow("tolerância 1,5") << true << Opt(5) << vazio << true << 1.5 << 5.0 << 6.5;
    QTest::newRow("tolerância vazia") << true << Opt(10) << vazio << true << 0.0 << 10.0 << 10.0;
    QTest::newRow("máximo gravado vence a tolerância") << true << Opt(10) << Opt(15) << true << 2.0 << 10.0 << 15.0;
    QTest::newRow("sem tolerância") << true << Opt(10) << vazio << false << 2.0 << 10.0 << 1.0e9;
    QTest::newRow("tolerância sem mínimo") << true << vazio << vazio << true << 2.0 << 0.0 << 1.0e9;
    // The limits pass through single precision, so 0.1 and 0.3 are expected as their float values.
    QTest::newRow("limites em precisão simples")
        << true << Opt(0.1) << Opt(0.3) << false << 0.0 << 0.10000000149011612 << 0.30000001192092896;
    // The tolerance itself is single precision, and so is the sum.
    QTest::newRow("tolerância 0,1") << true << Opt(5) << vazio << true << 0.1 << 5.0 << 5.099999904632568;
}

void TstMontadorModeloForm::limitesNutriente()
{
    QFETCH(bool, restr);
    QFETCH(Opt, min);
    QFETCH(Opt, max);
    QFETCH(bool, tol);
    QFETCH(double, tolValor);
    QFETCH(double, esperadoMin);
    QFETCH(double, esperadoMax);

    DadosFormulacao d;
    d.Form.TolNutr = tol;
    d.Form.TolNutrMinMax = tolValor;
    d.Produtos = {Mp(1, 1, 100)};
    d.Nutrientes = {Nutr(4, restr, min, max)};
    Modelo m;
    Montar(d, m);

    const TVar* n = m.vars.FindVar("N4");
    QVERIFY(n);
    QVERIFY(n->Faixa);
    QCOMPARE(n->VarType, vtCont);
    QCOMPARE(n->Min, esperadoMin);
    QCOMPARE(n->Max, esperadoMax);
}

void TstMontadorModeloForm::coeficienteNutriente_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<int>("unid");
    QTest::addColumn<int>("unidAdub");
    QTest::addColumn<Opt>("teor");
    QTest::addColumn<double>("coef");

    // Fórmula: t / 100 whatever the units; Adubação: t × f(unid) / g(unidAdub).
    QTest::newRow("fórmula %") << 0 << 0 << 0 << Opt(12) << 0.12;
    QTest::newRow("fórmula mg/Kg em g") << 0 << 1 << 1 << Opt(500) << 5.0;
    QTest::newRow("fórmula sem teor") << 0 << 0 << 0 << Opt() << 0.0;
    QTest::newRow("adubação % em Kg") << 1 << 0 << 0 << Opt(12) << 12 * 0.01 / 1.0;
    QTest::newRow("adubação mg/Kg em g") << 1 << 1 << 1 << Opt(500) << 500 * 0.000001 / 0.001;
    QTest::newRow("adubação Kg/Kg em g") << 1 << 2 << 1 << Opt(0.3) << 0.3 * 1.0 / 0.001;
    QTest::newRow("adubação sem teor") << 1 << 1 << 1 << Opt() << 0.0;
}

void TstMontadorModeloForm::coeficienteNutriente()
{
    QFETCH(int, tipo);
    QFETCH(int, unid);
    QFETCH(int, unidAdub);
    QFETCH(Opt, teor);
    QFETCH(double, coef);

    DadosFormulacao d;
    d.Form.Tipo = static_cast<TTipForm>(tipo);
    d.Produtos = {Mp(1, 1, 100), Mp(2, 1, 100)};
    d.Nutrientes = {Nutr(9, true, 1, {}, unid, unidAdub)};
    // Without a content value there is no entry in Teores, and the expected coefficient is then 0.
    if (teor)
        d.Teores[{2, 9}] = *teor;
    // Nutrient 10 is not among the formulation's nutrients, so its content must not reach any row.
    d.Teores[{2, 10}] = 77;  // another nutrient's content must not leak in
    Modelo m;
    Montar(d, m);

    const TVar* p = m.vars.FindVar("P2");
    const int linha = m.restr.LinhaDe("N9Z");
    // The entry is present even when the coefficient is 0, as in the "sem teor" rows.
    QCOMPARE(p->RestrNum(), 3);  // objective, total, nutrient
    QCOMPARE(p->GetRestrLin(2), linha);
    QCOMPARE(p->GetRestrVal(2), coef);
}

void TstMontadorModeloForm::toleranciaSemMinimo()
{
    // The record shows the implied maximum with the same rule.
    TRecTolNutr tol;
    // With no minimum, the implied maximum is the stored one, here 7. With neither value it stays
    // empty. With a minimum of 3 and a tolerance of 2 it is 5.
    tol.Init(std::nullopt, 7.0, true, 2.0f);
    QCOMPARE(tol.resMax, Opt(7.0));
    tol.Init(std::nullopt, std::nullopt, true, 2.0f);
    QVERIFY(!tol.resMax);
    tol.Init(3.0, std::nullopt, true, 2.0f);
    QCOMPARE(tol.resMax, Opt(5.0));
}

void TstMontadorModeloForm::entradaInvalida_data()
{
    QTest::addColumn<Alteracao>("alterar");
    QTest::addColumn<QString>("mensagem");

    QTest::newRow("tipo desconhecido") << Alteracao([](DadosFormulacao& d) { d.Form.Tipo = static_cast<TTipForm>(2); })
                                       << "Tipo de solução inválido: 2.";
    // Adds raw material 1 a second time next to the base one.
    QTest::newRow("matéria-prima repetida") << Alteracao([](DadosFormulacao& d) { d.Produtos.push_back(Mp(1, 2, 5)); })
                                            << "A matéria-prima 1 aparece mais de uma vez na solução.";
    QTest::newRow("nutriente repetido") << Alteracao([](DadosFormulacao& d) {
        d.Nutrientes.push_back(Nutr(9, false, {}, {}));
    }) << "O nutriente 9 aparece mais de uma vez na solução.";
    QTest::newRow("unidade de teor desconhecida") << Alteracao([](DadosFormulacao& d) {
        // The units only matter in an Adubação, because a Fórmula divides by 100 whatever the
        // units. So the type is switched before the invalid unit is set.
        d.Form.Tipo = tfAdub;
        d.Nutrientes[0].Unid = 3;
    }) << "Unidade de teor inválida: 3.";
    QTest::newRow("unidade de peso desconhecida") << Alteracao([](DadosFormulacao& d) {
        d.Form.Tipo = tfAdub;
        d.Nutrientes[0].UnidAdub = -1;
    }) << "Unidade de peso inválida: -1.";
}

void TstMontadorModeloForm::entradaInvalida()
{
    QFETCH(Alteracao, alterar);
    QFETCH(QString, mensagem);

    DadosFormulacao d;
    d.Produtos = {Mp(1, 1, 100)};
    d.Nutrientes = {Nutr(9, true, 1, {})};
    // Each row breaks one thing in an otherwise valid base of one raw material and nutrient 9.
    alterar(d);
    Modelo m;
    try {
        Montar(d, m);
        QFAIL("a formulação inválida foi aceita");
    } catch (const EUserException& e) {
        QCOMPARE(e.mensagem(), mensagem);
    }
}

void TstMontadorModeloForm::variavelDeProdutoAusente_data()
{
    QTest::addColumn<bool>("incompat");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("passos inteiros") << false << "Variável não encontrada na lista: 'P11'";
    QTest::newRow("incompatibilidade") << true << "Variável de Produto não encontrada no módulo pré-otimização";
}

void TstMontadorModeloForm::variavelDeProdutoAusente()
{
    QFETCH(bool, incompat);
    QFETCH(QString, mensagem);

    // The steps run on a model that lacks the raw materials' variables.
    const DadosFormulacao d = FormulaCompleta();
    Modelo m;
    // MontarModeloForm is never called, so the raw-material variables do not exist when each step
    // runs. The integer-steps case is expected to name P11, the first raw material of the full
    // formula.
    MontadorModeloForm montador(d, m.restr, m.vars);
    try {
        incompat ? montador.MontarIncompat() : montador.MontarSolInt();
        QFAIL("a variável ausente passou despercebida");
    } catch (const EUserException& e) {
        QCOMPARE(e.mensagem(), mensagem);
    }
}

QTEST_GUILESS_MAIN(TstMontadorModeloForm)
#include "tst_montadormodeloform.moc"
