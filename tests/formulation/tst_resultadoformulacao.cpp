// The values a formulation stores: read from a solved model (values set by
// hand here, the solver has its own test) and recalculated from stored
// quantities.
#include "data/EUserException.h"
#include "formulation/DadosFormulacao.h"
#include "formulation/MontadorModeloForm.h"
#include "formulation/ResultadoFormulacao.h"
#include "solver/TRestr.h"
#include "solver/TVarList.h"

#include <QtTest>

#include <limits>

// Registers DadosFormulacao with Qt's meta-type system so the data-driven tests can pass whole
// formulations through QTest::addColumn and QFETCH.
Q_DECLARE_METATYPE(DadosFormulacao)

namespace {

// Infinity and NaN stand for values a solver could leave in a variable; the tests below expect
// them to come out as zero rather than be passed on.
constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Comparing text rather than numbers also checks each field's scale: costs carry 4 decimals,
// quantities and proportions 6.
QString Txt(const fb::Decimal& d)
{
    return d.toString();
}

// Every raw material is put in product group 1; moeda 1 marks a dollar price, as the second
// product of Dados shows. Qt and Prop default to 0, so only the recalculation tests, which read
// stored quantities, need to pass them.
MateriaPrimaForm Mp(int id, double custo, int moeda = 0, double qt = 0, double prop = 0)
{
    MateriaPrimaForm mp;
    mp.ProdId = id;
    mp.GrpProdId = 1;
    mp.Custo = custo;
    mp.Moeda = moeda;
    mp.Qt = qt;
    mp.Prop = prop;
    return mp;
}

// Each nutrient is restricted with a minimum of 0; going by Dados, unid picks the unit of a
// proportion and unidAdub that of a quantity, 0 for % and Kg, 1 for mg/Kg and g.
NutrienteForm Nutr(int id, int unid, int unidAdub)
{
    NutrienteForm n;
    n.NutrId = id;
    n.Restr = true;
    n.Min = 0;
    n.Unid = unid;
    n.UnidAdub = unidAdub;
    return n;
}

// Two raw materials (the second priced in dollars), nitrogen in "%" / "Kg"
// and zinc in "mg/Kg" / "g".
DadosFormulacao Dados(TTipForm tipo)
{
    DadosFormulacao d;
    d.Form.Tipo = tipo;
    d.Form.CotDolar = 5;
    d.Produtos = {Mp(1, 1000), Mp(2, 80, 1)};
    d.Nutrientes = {Nutr(7, 0, 0), Nutr(30, 1, 1)};
    d.Teores = {{{1, 7}, 10}, {{2, 7}, 25}, {{1, 30}, 1000}};
    return d;
}

// Builds the real constraints and variables for a formulation once; each test then writes Res
// values by hand as the solver would. Soma sets the result of constraint SomaP, from which the
// blend's total quantity is read; without it Qt stays 0, which adubacaoSemQuantidade relies on.
struct Modelo {
    TRestr restr;
    TVarList vars;

    explicit Modelo(const DadosFormulacao& d) { MontadorModeloForm(d, restr, vars).MontarModeloForm(); }

    TVar& Var(const char* nome) { return *vars.FindVar(nome); }
    void Soma(double valor) { restr.SetRes(restr.IndexOf("SomaP"), valor); }
};

}  // namespace

class TstResultadoFormulacao : public QObject {
    Q_OBJECT

private slots:
    void formula();
    void adubacao();
    void adubacaoSemQuantidade();
    void custosDeSensibilidade_data();
    void custosDeSensibilidade();
    void variavelAusenteOuInvalida();
    void valorForaDaColuna();
    void recalcularCustos_data();
    void recalcularCustos();
    void recalcularNutrientes_data();
    void recalcularNutrientes();
    void recalcularSemMateriaPrima();
};

void TstResultadoFormulacao::formula()
{
    const DadosFormulacao d = Dados(tfForm);
    Modelo m(d);
    // The tiny excesses test rounding: 33.333333333333 is stored as 33.333333, and the quantity is
    // derived from that rounded proportion, so it is 333.333330 rather than 333.333333.
    m.Var("P1").Res = 33.333333333333;
    m.Var("P2").Res = 66.666666666667;
    m.Var("N7").Res = 20.0000000001;
    m.Var("N30").Res = 333.3333333333;
    m.Soma(100.00000000001);

    // In formulation mode the objective is multiplied by ten: 60.00000000001 becomes 600.0000 per
    // tonne. A product's total is proportion × price / 100, e.g. 66.666667 × 80 / 100 = 53.3333
    // dollars.
    const ResultadoFormulacao r = ResultadoFormulacao::DaSolucao(d, m.restr, m.vars, 60.00000000001);
    QCOMPARE(Txt(r.Custo), "600.0000");  // the objective is the cost of 100 kg
    QCOMPARE(Txt(r.Qt), "100.000000");
    QCOMPARE(r.Produtos.size(), std::size_t(2));
    QCOMPARE(r.Produtos[0].ProdId, 1);
    QCOMPARE(Txt(r.Produtos[0].Prop), "33.333333");
    QCOMPARE(Txt(r.Produtos[0].Qt), "333.333330");  // ten times the stored proportion
    QCOMPARE(Txt(r.Produtos[0].CustoTotal), "333.3333");
    QCOMPARE(Txt(r.Produtos[1].Prop), "66.666667");
    QCOMPARE(Txt(r.Produtos[1].Qt), "666.666670");
    QCOMPARE(Txt(r.Produtos[1].CustoTotal), "53.3333");  // in dollars, the raw material's currency

    QCOMPARE(r.Nutrientes.size(), std::size_t(2));
    QCOMPARE(r.Nutrientes[0].NutrId, 7);
    QCOMPARE(Txt(r.Nutrientes[0].Prop), "20.000000");
    QCOMPARE(Txt(r.Nutrientes[0].Qt), "200.000000");  // kg per tonne
    QCOMPARE(Txt(r.Nutrientes[1].Prop), "333.333333");
    QCOMPARE(Txt(r.Nutrientes[1].Qt), "333.333333");  // mg/Kg is g per tonne
}

void TstResultadoFormulacao::adubacao()
{
    const DadosFormulacao d = Dados(tfAdub);
    Modelo m(d);
    m.Var("P1").Res = 250;
    m.Var("P2").Res = 0.5;
    m.Var("N7").Res = 50;
    m.Var("N30").Res = 110;
    m.Soma(250.5);

    // In fertilizer mode the objective is taken as is, and each proportion is quantity over total:
    // 250 / 250.5 = 99.800399 %. Cost is kilos × price per tonne / 1000, so 0.5 kg at US$ 80 gives
    // 0.0400.
    const ResultadoFormulacao r = ResultadoFormulacao::DaSolucao(d, m.restr, m.vars, 152);
    QCOMPARE(Txt(r.Custo), "152.0000");
    QCOMPARE(Txt(r.Qt), "250.500000");
    QCOMPARE(Txt(r.Produtos[0].Qt), "250.000000");
    QCOMPARE(Txt(r.Produtos[0].Prop), "99.800399");
    QCOMPARE(Txt(r.Produtos[0].CustoTotal), "250.0000");
    QCOMPARE(Txt(r.Produtos[1].Qt), "0.500000");
    QCOMPARE(Txt(r.Produtos[1].Prop), "0.199601");
    QCOMPARE(Txt(r.Produtos[1].CustoTotal), "0.0400");
    // Nutrient proportions divide by the same total: 50 kg / 250.5 kg = 19.960080 %, and 110 g
    // over 250.5 kg is 439.121756 mg/Kg.
    QCOMPARE(Txt(r.Nutrientes[0].Qt), "50.000000");
    QCOMPARE(Txt(r.Nutrientes[0].Prop), "19.960080");  // % of the blend
    QCOMPARE(Txt(r.Nutrientes[1].Qt), "110.000000");  // g
    QCOMPARE(Txt(r.Nutrientes[1].Prop), "439.121756");  // mg/Kg of the blend
}

void TstResultadoFormulacao::adubacaoSemQuantidade()
{
    const DadosFormulacao d = Dados(tfAdub);
    Modelo m(d);
    m.Var("N7").Res = 3;  // whatever the solver left there, nothing divides by 0
    const ResultadoFormulacao r = ResultadoFormulacao::DaSolucao(d, m.restr, m.vars, 0);
    QCOMPARE(Txt(r.Qt), "0.000000");
    QCOMPARE(Txt(r.Custo), "0.0000");
    for (const ResultadoProduto& p : r.Produtos)
        QCOMPARE(Txt(p.Prop), "0.000000");
    for (const ResultadoNutriente& n : r.Nutrientes)
        QCOMPARE(Txt(n.Prop), "0.000000");
    // The nutrient quantity still passes through unchanged; only the proportions, which would
    // divide by the zero total, fall to 0.
    QCOMPARE(Txt(r.Nutrientes[0].Qt), "3.000000");
}

// The sensitivity figures come from P2's AllowDec and AllowInc, scaled by 1000 and rounded to 4
// places: 0.6 gives a shadow cost of 600.0000 and 0.000123456 gives 0.1235. Negative, zero,
// infinite, NaN and oversized inputs all give 0, and with Res 0 an increase of 5 gives no marginal
// cost.
void TstResultadoFormulacao::custosDeSensibilidade_data()
{
    QTest::addColumn<double>("res");
    QTest::addColumn<double>("allowDec");
    QTest::addColumn<double>("allowInc");
    QTest::addColumn<QString>("sombra");
    QTest::addColumn<QString>("marg");

    QTest::newRow("fora da solução") << 0.0 << 0.6 << 5.0 << "600.0000"
                                     << "0.0000";
    QTest::newRow("na solução") << 10.0 << -0.2 << 0.25 << "0.0000"
                                << "250.0000";
    QTest::newRow("zero não é sombra") << 10.0 << 0.0 << 0.0 << "0.0000"
                                       << "0.0000";
    QTest::newRow("arredondado") << 10.0 << 0.000123456 << 0.00054321 << "0.1235"
                                 << "0.5432";
    QTest::newRow("infinitos") << 1.0 << Inf << Inf << "0.0000"
                               << "0.0000";
    QTest::newRow("NaN") << 1.0 << NaN << NaN << "0.0000"
                         << "0.0000";
    QTest::newRow("grandes demais para a coluna") << 1.0 << 1.0e300 << 1.0e300 << "0.0000"
                                                  << "0.0000";
}

void TstResultadoFormulacao::custosDeSensibilidade()
{
    QFETCH(double, res);
    QFETCH(double, allowDec);
    QFETCH(double, allowInc);
    QFETCH(QString, sombra);
    QFETCH(QString, marg);

    const DadosFormulacao d = Dados(tfForm);
    Modelo m(d);
    TVar& p = m.Var("P2");
    p.Res = res;
    p.AllowDec = allowDec;
    p.AllowInc = allowInc;
    const ResultadoProduto r = ResultadoFormulacao::DaSolucao(d, m.restr, m.vars, 0).Produtos[1];
    // Both optionals must be filled even when their value is zero.
    QVERIFY(r.CustoSombra && r.CustoMarg);
    QCOMPARE(Txt(*r.CustoSombra), sombra);
    QCOMPARE(Txt(*r.CustoMarg), marg);
}

void TstResultadoFormulacao::variavelAusenteOuInvalida()
{
    DadosFormulacao d = Dados(tfForm);
    // The model is built before product 99 is appended, so the read meets a raw material with no
    // variable and has to give it zero values instead of failing.
    Modelo m(d);
    m.Var("P1").Res = NaN;
    m.Var("N7").Res = Inf;
    m.Soma(100);
    d.Produtos.push_back(Mp(99, 100));  // not in the model
    const ResultadoFormulacao r = ResultadoFormulacao::DaSolucao(d, m.restr, m.vars, 0);

    QCOMPARE(Txt(r.Produtos[0].Prop), "0.000000");
    QCOMPARE(Txt(r.Nutrientes[0].Prop), "0.000000");
    const ResultadoProduto& ausente = r.Produtos[2];
    QCOMPARE(ausente.ProdId, 99);
    QCOMPARE(Txt(ausente.Qt), "0.000000");
    QCOMPARE(Txt(ausente.Prop), "0.000000");
    QCOMPARE(Txt(ausente.CustoTotal), "0.0000");
    QVERIFY(!ausente.CustoSombra);  // the stored values stay
    QVERIFY(!ausente.CustoMarg);
}

void TstResultadoFormulacao::valorForaDaColuna()
{
    const DadosFormulacao d = Dados(tfAdub);
    Modelo m(d);
    // Unlike the sensitivity figures, which fall to 0 when oversized, a result value too big for
    // its column stops the read with an EUserException whose message quotes the value.
    m.Var("P1").Res = 1.0e300;
    try {
        ResultadoFormulacao::DaSolucao(d, m.restr, m.vars, 0);
        QFAIL("um valor que não cabe na coluna foi aceito");
    } catch (const EUserException& e) {
        QCOMPARE(e.mensagem(), QStringLiteral("O valor 1e+300 do resultado é grande demais para ser gravado."));
    }
}

// Recalculada works only from each raw material's stored Qt and Prop, with no model: a product's
// total is kilos × price / 1000 in its own currency, and the blend's cost converts dollar totals
// at the formulation's rate. In fertilizer mode Qt is the sum of quantities, 703.703592 here; both
// formulation rows give 100.
void TstResultadoFormulacao::recalcularCustos_data()
{
    QTest::addColumn<DadosFormulacao>("dados");
    QTest::addColumn<QStringList>("custosTotais");
    QTest::addColumn<QString>("custo");
    QTest::addColumn<QString>("qt");

    {
        // 5.43215 is taken as 5.4322: with the rate unrounded the total
        // would be 2244.3217.
        DadosFormulacao d;
        d.Form.Tipo = tfAdub;
        d.Form.CotDolar = 5.43215;
        d.Produtos = {Mp(1, 1234.5678, 1, 123.456789), Mp(2, 987.6543, 1, 234.567891), Mp(3, 456.78, 0, 345.678912)};
        QTest::newRow("cotação com 4 casas") << d << QStringList{"152.4158", "231.6720", "157.8992"} << "2244.3409"
                                             << "703.703592";
    }
    {
        // Each 0.00007 is rounded into the total as it is added: 0.0003, not 0.0002.
        DadosFormulacao d;
        d.Form.Tipo = tfForm;
        d.Form.CotDolar = 0.7;
        d.Produtos = {Mp(1, 0.1, 1, 1), Mp(2, 0.1, 1, 1), Mp(3, 0.1, 1, 1)};
        QTest::newRow("arredondado a cada soma") << d << QStringList{"0.0001", "0.0001", "0.0001"} << "0.0003"
                                                 << "100.000000";
    }
    {
        DadosFormulacao d;
        d.Form.Tipo = tfForm;
        d.Form.CotDolar = 5;
        // Worked: 600 kg at R$ 1000/t is 600.0000, 400 kg at US$ 80/t is 32.0000 dollars, and the
        // blend costs 600 + 32 × 5 = 760.0000.
        d.Produtos = {Mp(1, 1000, 0, 600, 60), Mp(2, 80, 1, 400, 40), Mp(3, 500, 0, 0, 0)};
        QTest::newRow("fórmula") << d << QStringList{"600.0000", "32.0000", "0.0000"} << "760.0000"
                                 << "100.000000";
    }
}

void TstResultadoFormulacao::recalcularCustos()
{
    QFETCH(DadosFormulacao, dados);
    QFETCH(QStringList, custosTotais);
    QFETCH(QString, custo);
    QFETCH(QString, qt);

    const ResultadoFormulacao r = ResultadoFormulacao::Recalculada(dados);
    QStringList totais;
    for (const ResultadoProduto& p : r.Produtos) {
        totais << Txt(p.CustoTotal);
        // After a recalculation the shadow and marginal costs are present and zero, unlike the
        // product absent from the model in variavelAusenteOuInvalida, which leaves them empty.
        QVERIFY(p.CustoSombra && p.CustoMarg);
        QCOMPARE(Txt(*p.CustoSombra), "0.0000");
        QCOMPARE(Txt(*p.CustoMarg), "0.0000");
    }
    QCOMPARE(totais, custosTotais);
    QCOMPARE(Txt(r.Custo), custo);
    QCOMPARE(Txt(r.Qt), qt);
}

// Nutrient content sums each product's teor by its share: in formulation mode N is 60 % × 10 + 40
// % × 25 = 16 %, 160 kg per tonne; in fertilizer mode 300 kg × 10 % + 200 kg × 25 % = 80 kg, again
// 16 % of 500 kg. Zinc, only in product 1, gives 1000 mg/Kg × 60 % = 600 mg/Kg.
void TstResultadoFormulacao::recalcularNutrientes_data()
{
    QTest::addColumn<DadosFormulacao>("dados");
    QTest::addColumn<QStringList>("nutrientes");  // "Qt Prop" per nutrient

    DadosFormulacao form = Dados(tfForm);
    form.Produtos = {Mp(1, 1000, 0, 600, 60), Mp(2, 80, 1, 400, 40)};
    QTest::newRow("fórmula") << form << QStringList{"160.000000 16.000000", "600.000000 600.000000"};

    DadosFormulacao adub = Dados(tfAdub);
    adub.Produtos = {Mp(1, 1000, 0, 300, 60), Mp(2, 80, 1, 200, 40)};
    QTest::newRow("adubação") << adub << QStringList{"80.000000 16.000000", "300.000000 600.000000"};

    // With every quantity at 0 the total is 0, so each proportion is set to 0 instead of being
    // divided by it.
    DadosFormulacao zero = Dados(tfAdub);
    zero.Produtos = {Mp(1, 1000), Mp(2, 80, 1)};
    QTest::newRow("adubação sem quantidade") << zero << QStringList{"0.000000 0.000000", "0.000000 0.000000"};
}

void TstResultadoFormulacao::recalcularNutrientes()
{
    QFETCH(DadosFormulacao, dados);
    QFETCH(QStringList, nutrientes);

    const ResultadoFormulacao r = ResultadoFormulacao::Recalculada(dados);
    QStringList obtidos;
    for (const ResultadoNutriente& n : r.Nutrientes)
        obtidos << Txt(n.Qt) + u' ' + Txt(n.Prop);
    QCOMPARE(obtidos, nutrientes);
}

void TstResultadoFormulacao::recalcularSemMateriaPrima()
{
    // With no raw materials there is still one zeroed result per nutrient, so the result keeps the
    // formulation's nutrient count.
    DadosFormulacao d = Dados(tfAdub);
    d.Produtos.clear();
    const ResultadoFormulacao r = ResultadoFormulacao::Recalculada(d);
    QCOMPARE(Txt(r.Custo), "0.0000");
    QCOMPARE(Txt(r.Qt), "0.000000");
    QCOMPARE(r.Nutrientes.size(), std::size_t(2));
    for (const ResultadoNutriente& n : r.Nutrientes) {
        QCOMPARE(Txt(n.Qt), "0.000000");
        QCOMPARE(Txt(n.Prop), "0.000000");
    }
}

QTEST_GUILESS_MAIN(TstResultadoFormulacao)
#include "tst_resultadoformulacao.moc"
