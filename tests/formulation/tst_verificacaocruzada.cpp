// Cross-check of the formulation model, as MontadorModeloForm builds it and
// ResolverModelo solves it, against an optimum found from the formulation
// data alone, on a few hundred random fertiliser-like formulations (fixed
// seed): proportions summing to 100 or quantities in kg, costs in reais and
// dollars, nutrient requirements, optional raw materials, integer steps and
// incompatible groups with their 1.0E+8 rows.
#include "formulation/MontadorModeloForm.h"
#include "solver/ResolverModelo.h"
#include "solver/TAmbienteOtimizador.h"
#include "solver/TRestr.h"
#include "solver/TVarList.h"
#include "tests/formulation/GeradorFormulacao.h"
#include "tests/formulation/OraculoEnumeracao.h"

#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <vector>

namespace {

// Largest violation of any row or bound by the values read back, relative to
// the row's size; also checks the row activities read back and integrality.
double Violacao(const TRestr& restr, const TVarList& vars, QString& onde)
{
    std::vector<long double> atividade(static_cast<std::size_t>(restr.Count()), 0.0L);
    std::vector<double> escala(static_cast<std::size_t>(restr.Count()), 1.0);
    double pior = 0;
    for (int j = 0; j < vars.Count(); ++j) {
        const TVar& v = *vars.Items(j);
        for (int e = 0; e < v.RestrNum(); ++e)
            if (v.GetRestrLin(e) > 1) {
                const auto i = static_cast<std::size_t>(v.GetRestrLin(e) - 2);
                atividade[i] += v.GetRestrVal(e) * v.Res;
                escala[i] = std::max(escala[i], std::fabs(v.GetRestrVal(e) * v.Res));
            }
        if (v.Faixa) {
            const double fora = std::max(v.Min - v.Res, v.Res - v.Max) / std::max(1.0, std::fabs(v.Res));
            if (fora > pior) {
                pior = fora;
                onde = QString::fromStdString(v.Nome());
            }
        }
        if (v.VarType == vtInt && v.Res != std::round(v.Res)) {
            pior = 1;
            onde = QString::fromStdString(v.Nome()) + " fracionária";
        }
    }
    for (int i = 0; i < restr.Count(); ++i) {
        const auto k = static_cast<std::size_t>(i);
        const double a = static_cast<double>(atividade[k]);
        const double s = std::max(escala[k], std::fabs(restr.RHS(i)));
        double fora = 0;
        if (restr.Dir(i) <= 0)
            fora = std::max(fora, (restr.RHS(i) - a) / s);
        if (restr.Dir(i) >= 0)
            fora = std::max(fora, (a - restr.RHS(i)) / s);
        fora = std::max(fora, std::fabs(restr.Res(i) - a) / s);
        if (fora > pior) {
            pior = fora;
            onde = QString::fromStdString(restr.Nome(i));
        }
    }
    return pior;
}

}  // namespace

class TstVerificacaoCruzada : public QObject {
    Q_OBJECT

private slots:
    void otimoIgualAoDaEnumeracao_data();
    void otimoIgualAoDaEnumeracao();

private:
    QTemporaryDir FPasta;
};

void TstVerificacaoCruzada::otimoIgualAoDaEnumeracao_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<int>("materias");
    QTest::addColumn<int>("opcionais");
    QTest::addColumn<int>("solInt");
    QTest::addColumn<int>("grupos");
    QTest::addColumn<int>("incompativeis");
    QTest::addColumn<double>("escala");
    QTest::addColumn<double>("custo");
    QTest::addColumn<int>("casos");
    QTest::addColumn<unsigned>("semente");
    // Each row is a family of random formulations.
    QTest::newRow("fórmula contínua") << 0 << 12 << 0 << 0 << 1 << 0 << 1.0 << 1.0 << 40 << 10u;
    QTest::newRow("adubação contínua em gramas") << 1 << 12 << 0 << 0 << 1 << 0 << 1.0e-4 << 1.0 << 40 << 16u;
    QTest::newRow("fórmula, grupos incompatíveis") << 0 << 8 << 0 << 0 << 4 << 3 << 1.0 << 1.0 << 80 << 11u;
    QTest::newRow("fórmula, opcionais e passos") << 0 << 9 << 3 << 2 << 1 << 0 << 1.0 << 1.0 << 60 << 12u;
    QTest::newRow("fórmula, tudo junto") << 0 << 10 << 3 << 2 << 4 << 3 << 1.0 << 1.0 << 100 << 13u;
    QTest::newRow("adubação, tudo junto") << 1 << 8 << 2 << 2 << 4 << 3 << 1.0 << 1.0 << 60 << 14u;
    // Grams beside the 1.0E+7 kg default maximum: the big-M rows at their worst.
    QTest::newRow("adubação em gramas, grupos") << 1 << 8 << 2 << 0 << 4 << 3 << 1.0e-4 << 1.0 << 60 << 15u;
    // A 0/1 variable a hair above 0 lets a group be used for free; this family
    // fails unless such a value counts as fractional.
    QTest::newRow("adubação em gramas, opcionais, passos e grupos")
        << 1 << 10 << 2 << 2 << 4 << 3 << 1.0e-4 << 1.0 << 40 << 5u;
    // Costs below the solvers' absolute tolerances on reduced costs and gaps.
    QTest::newRow("adubação, custos de 1.0E-7") << 1 << 6 << 1 << 0 << 4 << 3 << 1.0 << 1.0e-7 << 60 << 11u;
}

void TstVerificacaoCruzada::otimoIgualAoDaEnumeracao()
{
    QFETCH(int, tipo);
    QFETCH(int, materias);
    QFETCH(int, opcionais);
    QFETCH(int, solInt);
    QFETCH(int, grupos);
    QFETCH(int, incompativeis);
    QFETCH(double, escala);
    QFETCH(double, custo);
    QFETCH(int, casos);
    QFETCH(unsigned, semente);
    QVERIFY(FPasta.isValid());
    const std::string arquivo = FPasta.filePath("sol.lp").toStdString();

    GeradorFormulacao gerador(semente);
    int otimos = 0;
    for (int caso = 0; caso < casos; ++caso) {
        GeradorFormulacao::Parametros p;
        p.tipo = static_cast<TTipForm>(tipo);
        p.materias = materias;
        p.nutrientes = 5;
        p.opcionais = opcionais;
        p.solInt = solInt;
        p.grupos = grupos;
        p.incompativeis = incompativeis;
        p.escalaAdub = escala;
        p.escalaCusto = custo;
        p.inviavel = caso % 10 == 9;
        const DadosFormulacao dados = gerador.Gerar(p);
        TRestr restr;
        TVarList vars;
        MontadorModeloForm(dados, restr, vars).MontarModeloForm();

        const OraculoEnumeracao::Resposta esperado = OraculoEnumeracao::Resolver(dados);
        TAmbienteOtimizador amb;
        double primal = 0, dual = 0;
        int codigo = -1;
        const bool ok = ResolverModelo(amb, restr, vars, primal, dual, arquivo, codigo);
        const QByteArray id = "caso " + QByteArray::number(caso);

        QVERIFY2(codigo == 0, id);
        QVERIFY2(ok == esperado.viavel, id
                                            + (ok ? " resolvido pela ponte, inviável na enumeração"
                                                  : " viável na enumeração, não resolvido pela ponte"));
        if (!ok)
            continue;
        ++otimos;
        // Relative: the gram-sized models cost fractions of a real.
        QVERIFY2(std::fabs(primal - esperado.objetivo) <= 1e-6 * std::fabs(esperado.objetivo) + 1e-12 * custo,
                 id + ": objetivo " + QByteArray::number(primal, 'g', 15) + ", enumeração "
                     + QByteArray::number(esperado.objetivo, 'g', 15));
        QString onde;
        const double v = Violacao(restr, vars, onde);
        QVERIFY2(v <= 1e-6, id + ": viola " + onde.toUtf8() + " em " + QByteArray::number(v, 'g', 3));
    }
    // The families must mostly be feasible, or the check proves little.
    QVERIFY(otimos >= casos * 3 / 4);
}

QTEST_GUILESS_MAIN(TstVerificacaoCruzada)
#include "tst_verificacaocruzada.moc"
