// Formulations built, solved with the real CBC/CLP and turned into their
// stored results; each optimum is small enough to check by hand.
#include "tests/support/DadosFormulacaoTeste.h"

#include "formulation/DadosFormulacao.h"
#include "formulation/ResultadoFormulacao.h"
#include "formulation/RodadaOtimizacao.h"
#include "solver/CodigoOtimizador.h"
#include "solver/TAmbienteOtimizador.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <optional>

using Opt = std::optional<double>;
Q_DECLARE_METATYPE(Opt)
Q_DECLARE_METATYPE(DadosFormulacao)

namespace {

QString Txt(const fb::Decimal& d)
{
    return d.toString();
}

// The nutrients here are all bounded below only.
NutrienteForm NutrMin(int id, Opt min, int unid = 0, int unidAdub = 0)
{
    return Nutr(id, true, min, {}, unid, unidAdub);
}

// Nitrogen (nutrient 7) from A (40 %, R$ 1000/t) and B (10 %, R$ 400/t),
// at least 20 %: 0.3 A = 10 gives A = 33.33 %, R$ 600/t. C (20 %, R$ 1200/t)
// stays out; it would enter at R$ 600/t, the blend's own price.
DadosFormulacao DuasMateriasPrimas()
{
    DadosFormulacao d;
    d.Form.Tipo = tfForm;
    d.Form.CotDolar = 5;
    d.Produtos = {Mp(1, 1, 1000), Mp(2, 1, 400), Mp(3, 1, 1200)};
    d.Nutrientes = {NutrMin(7, 20)};
    d.Teores = {{{1, 7}, 40}, {{2, 7}, 10}, {{3, 7}, 20}};
    return d;
}

// At least 50 kg of nitrogen and 110 g of zinc. Ammonium sulphate (20 % N,
// US$ 120/t at R$ 5: R$ 3.00 per kg of N) beats urea (45 % N, R$ 2000/t:
// R$ 4.44 per kg of N); zinc only comes from zinc sulphate (220000 mg/Kg,
// R$ 4000/t).
DadosFormulacao Adubacao()
{
    DadosFormulacao d;
    d.Form.Tipo = tfAdub;
    d.Form.CotDolar = 5;
    d.Produtos = {Mp(1, 1, 2000), Mp(2, 1, 120, 1), Mp(3, 2, 4000)};
    d.Nutrientes = {NutrMin(7, 50), NutrMin(30, 110, 1, 1)};
    d.Teores = {{{1, 7}, 45}, {{2, 7}, 20}, {{3, 30}, 220000}};
    return d;
}

}  // namespace

class TstOtimizacaoForm : public QObject {
    Q_OBJECT

private slots:
    void formulaDuasMateriasPrimas();
    void adubacao();
    void adubacaoSemQuantidade();
    void opcional_data();
    void opcional();
    void passosInteiros_data();
    void passosInteiros();
    void gruposIncompativeis_data();
    void gruposIncompativeis();
    void tolerancia_data();
    void tolerancia();
    void inviavel_data();
    void inviavel();

private:
    RodadaOtimizacao Otimizar(const DadosFormulacao& d);
    double Prop(const RodadaOtimizacao& rodada, int prodId) const;

    QTemporaryDir FPasta;
};

RodadaOtimizacao TstOtimizacaoForm::Otimizar(const DadosFormulacao& d)
{
    TAmbienteOtimizador ambiente;
    return RodadaOtimizacao::Executar(d, ambiente, FPasta.path());
}

double TstOtimizacaoForm::Prop(const RodadaOtimizacao& rodada, int prodId) const
{
    for (const ResultadoProduto& p : rodada.Resultado.Produtos)
        if (p.ProdId == prodId)
            return static_cast<double>(p.Prop.unscaled()) / 1e6;
    return -1;
}

void TstOtimizacaoForm::formulaDuasMateriasPrimas()
{
    const RodadaOtimizacao rodada = Otimizar(DuasMateriasPrimas());
    QVERIFY(rodada.Resolvido);
    const ResultadoFormulacao& r = rodada.Resultado;
    QCOMPARE(Txt(r.Custo), "600.0000");
    QCOMPARE(Txt(r.Qt), "100.000000");

    const ResultadoProduto& a = r.Produtos[0];
    const ResultadoProduto& b = r.Produtos[1];
    const ResultadoProduto& c = r.Produtos[2];
    QCOMPARE(Txt(a.Prop), "33.333333");
    QCOMPARE(Txt(b.Prop), "66.666667");
    QCOMPARE(Txt(c.Prop), "0.000000");
    fb::Decimal soma(0, 6);
    for (const ResultadoProduto& p : r.Produtos) {
        QCOMPARE(p.Qt.unscaled(), p.Prop.unscaled() * 10);  // kg per tonne
        soma = fb::Decimal(soma.unscaled() + p.Prop.unscaled(), 6);
    }
    QCOMPARE(Txt(soma), "100.000000");
    QCOMPARE(Txt(a.CustoTotal), "333.3333");
    QCOMPARE(Txt(b.CustoTotal), "266.6667");
    QCOMPARE(Txt(c.CustoTotal), "0.0000");
    QCOMPARE(Txt(*c.CustoSombra), "600.0000");
    QCOMPARE(Txt(*c.CustoMarg), "0.0000");

    QCOMPARE(Txt(r.Nutrientes[0].Prop), "20.000000");
    QCOMPARE(Txt(r.Nutrientes[0].Qt), "200.000000");

    QVERIFY(QFile::exists(FPasta.filePath("sol.lp")));
    QVERIFY(QFile::exists(FPasta.filePath("LstVar.txt")));
    QVERIFY(QFile::exists(FPasta.filePath("LstRestr.txt")));
}

void TstOtimizacaoForm::adubacao()
{
    const RodadaOtimizacao rodada = Otimizar(Adubacao());
    QVERIFY(rodada.Resolvido);
    const ResultadoFormulacao& r = rodada.Resultado;
    QCOMPARE(Txt(r.Custo), "152.0000");  // reais
    QCOMPARE(Txt(r.Qt), "250.500000");
    QCOMPARE(Txt(r.Produtos[0].Qt), "0.000000");
    QCOMPARE(Txt(r.Produtos[1].Qt), "250.000000");
    QCOMPARE(Txt(r.Produtos[1].Prop), "99.800399");
    QCOMPARE(Txt(r.Produtos[1].CustoTotal), "30.0000");  // dollars
    QCOMPARE(Txt(r.Produtos[2].Qt), "0.500000");
    QCOMPARE(Txt(r.Produtos[2].CustoTotal), "2.0000");
    QCOMPARE(Txt(r.Nutrientes[0].Qt), "50.000000");  // kg
    QCOMPARE(Txt(r.Nutrientes[0].Prop), "19.960080");  // %
    QCOMPARE(Txt(r.Nutrientes[1].Qt), "110.000000");  // g
    QCOMPARE(Txt(r.Nutrientes[1].Prop), "439.121756");  // mg/Kg
}

void TstOtimizacaoForm::adubacaoSemQuantidade()
{
    DadosFormulacao d = Adubacao();
    for (NutrienteForm& n : d.Nutrientes)
        n.Restr = false;
    const RodadaOtimizacao rodada = Otimizar(d);
    QVERIFY(rodada.Resolvido);
    QCOMPARE(Txt(rodada.Resultado.Qt), "0.000000");
    QCOMPARE(Txt(rodada.Resultado.Custo), "0.0000");
    for (const ResultadoProduto& p : rodada.Resultado.Produtos) {
        QCOMPARE(Txt(p.Qt), "0.000000");
        QCOMPARE(Txt(p.Prop), "0.000000");
    }
    for (const ResultadoNutriente& n : rodada.Resultado.Nutrientes) {
        QCOMPARE(Txt(n.Qt), "0.000000");
        QCOMPARE(Txt(n.Prop), "0.000000");
    }
}

void TstOtimizacaoForm::opcional_data()
{
    QTest::addColumn<Opt>("min");
    QTest::addColumn<Opt>("max");
    QTest::addColumn<double>("nitrogenio");
    QTest::addColumn<double>("prop");

    // A (10 % N, R$ 100/t) is cheaper than B (20 % N, R$ 300/t); the
    // nitrogen caps A at 80 % (12 % N) or 15 % (18.5 % N).
    QTest::newRow("usado até o máximo") << Opt(30) << Opt(60) << 12.0 << 60.0;
    QTest::newRow("ausente, 15 % seria pouco") << Opt(30) << Opt(60) << 18.5 << 0.0;
    QTest::newRow("sem mínimo") << Opt() << Opt(60) << 18.5 << 15.0;
}

void TstOtimizacaoForm::opcional()
{
    QFETCH(Opt, min);
    QFETCH(Opt, max);
    QFETCH(double, nitrogenio);
    QFETCH(double, prop);

    DadosFormulacao d;
    d.Form.RestrProd = true;
    d.Form.RestrProdOpc = true;
    MateriaPrimaForm a = Mp(1, 1, 100);
    a.Restr = true;
    a.Opc = true;
    a.Min = min;
    a.Max = max;
    d.Produtos = {a, Mp(2, 1, 300)};
    d.Nutrientes = {NutrMin(7, nitrogenio)};
    d.Teores = {{{1, 7}, 10}, {{2, 7}, 20}};

    const RodadaOtimizacao rodada = Otimizar(d);
    QVERIFY(rodada.Resolvido);
    QCOMPARE(Prop(rodada, 1), prop);
    QCOMPARE(Prop(rodada, 2), 100 - prop);
}

void TstOtimizacaoForm::passosInteiros_data()
{
    QTest::addColumn<DadosFormulacao>("dados");
    QTest::addColumn<QStringList>("quantidades");
    QTest::addColumn<QString>("custo");

    // 33.33 % of A becomes 33.4 %: 33.3 % would need 0.1 % of the dearer C.
    DadosFormulacao form = DuasMateriasPrimas();
    form.Form.RestrProdInt = true;
    form.Produtos[0].SolInt = true;
    QTest::newRow("fórmula em passos de 0,1 %")
        << form << QStringList{"334.000000", "666.000000", "0.000000"} << "600.4000";

    // 250.5 kg of sulphate would give 50.1 kg of N; in whole kilograms 250 kg
    // and the rest from urea is cheaper than 251 kg. The requirement is the
    // single-precision 50.0999985, so urea is 0.0999985 / 0.45 kg.
    DadosFormulacao adub = Adubacao();
    adub.Nutrientes = {NutrMin(7, 50.1)};
    adub.Form.RestrProdInt = true;
    adub.Produtos[1].SolInt = true;
    QTest::newRow("adubação em quilos inteiros")
        << adub << QStringList{"0.222219", "250.000000", "0.000000"} << "150.4444";
}

void TstOtimizacaoForm::passosInteiros()
{
    QFETCH(DadosFormulacao, dados);
    QFETCH(QStringList, quantidades);
    QFETCH(QString, custo);

    const RodadaOtimizacao rodada = Otimizar(dados);
    QVERIFY(rodada.Resolvido);
    QStringList obtidas;
    for (const ResultadoProduto& p : rodada.Resultado.Produtos)
        obtidas << Txt(p.Qt);
    QCOMPARE(obtidas, quantidades);
    QCOMPARE(Txt(rodada.Resultado.Custo), custo);
}

void TstOtimizacaoForm::gruposIncompativeis_data()
{
    QTest::addColumn<bool>("incompat");
    QTest::addColumn<QString>("custo");

    // Without the rule A (N) and B (K) do it for R$ 75/t; with groups 1 and 2
    // incompatible, A and the dear C (N and K) for R$ 275/t.
    QTest::newRow("sem a regra") << false << "75.0000";
    QTest::newRow("com a regra") << true << "275.0000";
}

void TstOtimizacaoForm::gruposIncompativeis()
{
    QFETCH(bool, incompat);
    QFETCH(QString, custo);

    DadosFormulacao d;
    d.Form.RestrIcp = incompat;
    d.Produtos = {Mp(1, 1, 200), Mp(2, 2, 200), Mp(3, 3, 1000), Mp(4, 4, 0)};
    d.Nutrientes = {NutrMin(7, 10), NutrMin(19, 5)};
    d.Teores = {{{1, 7}, 40}, {{2, 19}, 40}, {{3, 7}, 20}, {{3, 19}, 20}};
    d.Incompativeis = {{1, 2}, {2, 1}};

    const RodadaOtimizacao rodada = Otimizar(d);
    QVERIFY(rodada.Resolvido);
    QCOMPARE(Txt(rodada.Resultado.Custo), custo);
    if (incompat) {
        QVERIFY(Prop(rodada, 1) == 0 || Prop(rodada, 2) == 0);
        QCOMPARE(Prop(rodada, 1), 12.5);
        QCOMPARE(Prop(rodada, 3), 25.0);
    } else {
        QCOMPARE(Prop(rodada, 1), 25.0);
        QCOMPARE(Prop(rodada, 2), 12.5);
    }
}

void TstOtimizacaoForm::tolerancia_data()
{
    QTest::addColumn<bool>("tol");
    QTest::addColumn<QString>("prop");
    QTest::addColumn<QString>("nivel");

    // A is the cheap one and rich in the nutrient: only a maximum holds it back.
    QTest::newRow("mínimo 5, tolerância 1,5") << true << "32.500000"
                                              << "6.500000";
    QTest::newRow("sem tolerância") << false << "100.000000"
                                    << "20.000000";
}

void TstOtimizacaoForm::tolerancia()
{
    QFETCH(bool, tol);
    QFETCH(QString, prop);
    QFETCH(QString, nivel);

    DadosFormulacao d;
    d.Form.TolNutr = tol;
    d.Form.TolNutrMinMax = 1.5;
    d.Produtos = {Mp(1, 1, 100), Mp(2, 1, 500)};
    d.Nutrientes = {NutrMin(15, 5)};
    d.Teores = {{{1, 15}, 20}};

    const RodadaOtimizacao rodada = Otimizar(d);
    QVERIFY(rodada.Resolvido);
    QCOMPARE(Txt(rodada.Resultado.Produtos[0].Prop), prop);
    QCOMPARE(Txt(rodada.Resultado.Nutrientes[0].Prop), nivel);
}

void TstOtimizacaoForm::inviavel_data()
{
    QTest::addColumn<DadosFormulacao>("dados");

    DadosFormulacao nutriente = DuasMateriasPrimas();
    nutriente.Nutrientes = {NutrMin(7, 50)};
    QTest::newRow("nitrogênio acima do possível") << nutriente;

    // Not silently clamped to 100.
    DadosFormulacao minimo = DuasMateriasPrimas();
    minimo.Form.RestrProd = true;
    minimo.Produtos[0].Restr = true;
    minimo.Produtos[0].Min = 150;
    QTest::newRow("mínimo acima de 100 %") << minimo;

    DadosFormulacao grupos;
    grupos.Form.RestrIcp = true;
    grupos.Produtos = {Mp(1, 1, 200), Mp(2, 2, 200)};
    grupos.Nutrientes = {NutrMin(7, 10), NutrMin(19, 5)};
    grupos.Teores = {{{1, 7}, 40}, {{2, 19}, 40}};
    grupos.Incompativeis = {{1, 2}};
    QTest::newRow("grupos incompatíveis, ambos necessários") << grupos;
}

void TstOtimizacaoForm::inviavel()
{
    QFETCH(DadosFormulacao, dados);

    const RodadaOtimizacao rodada = Otimizar(dados);
    QVERIFY(!rodada.Resolvido);
    QCOMPARE(rodada.Codigo, CodigoOtimizador::Concluido);
}

QTEST_GUILESS_MAIN(TstOtimizacaoForm)
#include "tst_otimizacaoform.moc"
