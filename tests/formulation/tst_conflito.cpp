// The explanation of an infeasible formulation: the requirements that clash.
// Hand-made clashes have one known answer; random infeasible formulations
// are judged by the independent enumeration, never by the search's own solver.
#include "tests/formulation/GeradorFormulacao.h"
#include "tests/formulation/OraculoEnumeracao.h"
#include "tests/support/DadosFormulacaoTeste.h"

#include "formulation/ConflitoRequisitos.h"
#include "formulation/DescricaoConflito.h"
#include "formulation/RodadaOtimizacao.h"
#include "solver/TAmbienteOtimizador.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <random>

using Req = RequisitoForm;
using Conjunto = std::vector<Req>;
Q_DECLARE_METATYPE(DadosFormulacao)
Q_DECLARE_METATYPE(Conjunto)

namespace {

MateriaPrimaForm Limitada(MateriaPrimaForm mp, std::optional<double> min, std::optional<double> max)
{
    mp.Restr = true;
    mp.Min = min;
    mp.Max = max;
    return mp;
}

// Urea (45 % N) and ammonium sulphate (20 % N, 24 % S).
DadosFormulacao Base(TTipForm tipo = tfForm)
{
    DadosFormulacao d;
    d.Form.Tipo = tipo;
    d.Form.CotDolar = 5;
    d.Produtos = {Mp(1, 1, 2000), Mp(2, 2, 1200)};
    d.Nutrientes = {Nutr(7, true, {}, {}), Nutr(8, true, {}, {})};
    d.Teores = {{{1, 7}, 45}, {{2, 7}, 20}, {{2, 8}, 24}};
    return d;
}

std::vector<bool> SoEstes(const Conjunto& todos, const Conjunto& escolhidos)
{
    std::vector<bool> ativos;
    for (const Req& r : todos)
        ativos.push_back(std::find(escolhidos.begin(), escolhidos.end(), r) != escolhidos.end());
    return ativos;
}

bool ViavelNaEnumeracao(const DadosFormulacao& d, const Conjunto& todos, const Conjunto& ativos)
{
    return OraculoEnumeracao::Resolver(ConflitoRequisitos::SoCom(d, todos, SoEstes(todos, ativos))).viavel;
}

// Tightens a feasible formulation at random until the enumeration finds no
// blend, so the clashes come in every kind the search must tell apart.
bool Apertar(DadosFormulacao& d, std::mt19937& rng)
{
    const auto sorte = [&rng](double p) { return std::uniform_real_distribution<double>(0, 1)(rng) < p; };
    const auto fator = [&rng](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); };
    for (int passo = 0; passo < 6; ++passo) {
        for (NutrienteForm& n : d.Nutrientes)
            if (n.Restr && n.Min && sorte(0.4))
                n.Min = *n.Min * fator(1.1, 2.0);
        if (d.Form.RestrProd)
            for (MateriaPrimaForm& mp : d.Produtos)
                if (sorte(0.2)) {
                    mp.Restr = true;
                    if (sorte(0.5))
                        mp.Max = mp.Max.value_or(d.Form.Tipo == tfForm ? 100 : 1000) * fator(0.2, 0.7);
                    else if (!mp.Max || mp.Min.value_or(0) * 1.5 <= *mp.Max)
                        mp.Min = std::max(mp.Min.value_or(0), 1.0) * fator(1.2, 3.0);
                }
        if (!OraculoEnumeracao::Resolver(d).viavel)
            return true;
    }
    return false;
}

}  // namespace

class TstConflito : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }
    void conjuntoConhecido_data();
    void conjuntoConhecido();
    void semConflito();
    void requisitosDoModelo();
    void aleatorios_data();
    void aleatorios();
    void tempoEsgotado();
    void descricao();
    void rodadaGravaInv();
};

void TstConflito::conjuntoConhecido_data()
{
    QTest::addColumn<DadosFormulacao>("dados");
    QTest::addColumn<Conjunto>("esperado");

    {
        // The richest raw material has 45 % N.
        DadosFormulacao d = Base();
        d.Nutrientes[0].Min = 50;
        d.Nutrientes[1].Max = 30;  // met by any blend: not part of the clash
        QTest::newRow("N acima do que há") << d << Conjunto{{Req::Soma, 0, 0, 100}, {Req::NutrienteMin, 7, 0, 50}};
    }
    {
        DadosFormulacao d = Base();
        d.Form.RestrProd = true;
        d.Produtos[0] = Limitada(d.Produtos[0], {}, 40);
        d.Produtos[1] = Limitada(d.Produtos[1], 10, 50);
        QTest::newRow("máximos somam 90")
            << d
            << Conjunto{{Req::Soma, 0, 0, 100}, {Req::MateriaPrimaMax, 1, 0, 40}, {Req::MateriaPrimaMax, 2, 0, 50}};
    }
    {
        DadosFormulacao d = Base();
        d.Form.RestrProd = true;
        d.Form.RestrIcp = true;
        d.Produtos[0] = Limitada(d.Produtos[0], 5, {});
        d.Produtos[1] = Limitada(d.Produtos[1], 5, {});
        d.Incompativeis = {{2, 1}, {1, 2}, {1, 9}};  // twice the same pair; group 9 is not used
        QTest::newRow("grupos incompatíveis")
            << d
            << Conjunto{
                   {Req::MateriaPrimaMin, 1, 0, 5}, {Req::MateriaPrimaMin, 2, 0, 5}, {Req::Incompatibilidade, 2, 1, 0}};
    }
    {
        // Only 10,05 % to 10,08 % of urea: no multiple of 0,1 %.
        DadosFormulacao d = Base();
        d.Form.RestrProd = true;
        d.Form.RestrProdInt = true;
        d.Produtos[0] = Limitada(d.Produtos[0], 10.05, 10.08);
        d.Produtos[0].SolInt = true;
        d.Produtos[1].SolInt = true;  // a step with room: not part of the clash
        QTest::newRow("passo de 0,1 %") << d
                                        << Conjunto{{Req::MateriaPrimaMin, 1, 0, 10.05},
                                                    {Req::MateriaPrimaMax, 1, 0, 10.08},
                                                    {Req::PassoInteiro, 1, 0, 0}};
    }
    {
        DadosFormulacao d = Base(tfAdub);
        d.Form.RestrProd = true;
        d.Form.RestrProdInt = true;
        d.Produtos[1] = Limitada(d.Produtos[1], 2.2, 2.7);
        d.Produtos[1].SolInt = true;
        QTest::newRow("quilos inteiros") << d
                                         << Conjunto{{Req::MateriaPrimaMin, 2, 0, 2.2},
                                                     {Req::MateriaPrimaMax, 2, 0, 2.7},
                                                     {Req::PassoInteiro, 2, 0, 0}};
    }
    {
        // With the tolerance, S at least 10 implies at most 12; urea has none
        // and sulphate brings 24 %, so N at least 40 cannot leave room for S.
        DadosFormulacao d = Base();
        d.Form.TolNutr = true;
        d.Form.TolNutrMinMax = 2;
        d.Nutrientes[0].Min = 40;
        d.Nutrientes[1].Min = 10;
        QTest::newRow("máximo da tolerância")
            << d << Conjunto{{Req::Soma, 0, 0, 100}, {Req::NutrienteMin, 7, 0, 40}, {Req::NutrienteMin, 8, 0, 10}};
    }
    {
        // The maximum the tolerance implies (S at most 11) is a requirement of
        // its own, kept when S's minimum is dropped: half of the blend in
        // sulphate brings 12 % S.
        DadosFormulacao d = Base();
        d.Form.TolNutr = true;
        d.Form.TolNutrMinMax = 1;
        d.Form.RestrProd = true;
        d.Nutrientes[1].Min = 10;
        d.Produtos[1] = Limitada(d.Produtos[1], 50, {});
        QTest::newRow("máximo implícito")
            << d << Conjunto{{Req::NutrienteMax, 8, 0, 11}, {Req::MateriaPrimaMin, 2, 0, 50}};
    }
}

void TstConflito::conjuntoConhecido()
{
    QFETCH(DadosFormulacao, dados);
    QFETCH(Conjunto, esperado);
    const ConflitoForm c = ConflitoRequisitos::Procurar(dados, 60);
    QVERIFY(c.Minimo);
    QCOMPARE(c.Requisitos.size(), esperado.size());
    for (const Req& r : esperado)
        QVERIFY2(std::find(c.Requisitos.begin(), c.Requisitos.end(), r) != c.Requisitos.end(),
                 qPrintable(QStringLiteral("falta o requisito %1 de %2").arg(r.tipo).arg(r.Id)));
}

void TstConflito::semConflito()
{
    DadosFormulacao d = Base();
    d.Nutrientes[0].Min = 20;
    QVERIFY(ConflitoRequisitos::Procurar(d, 60).Requisitos.empty());
}

// Limits the model leaves out are no requirement: raw-material limits with
// the limits switched off, steps with steps off, a minimum of 0.
void TstConflito::requisitosDoModelo()
{
    DadosFormulacao d = Base(tfAdub);
    d.Produtos[0] = Limitada(d.Produtos[0], 0, 5);
    d.Produtos[0].SolInt = true;
    d.Nutrientes[0].Min = 0;
    d.Nutrientes[1].Max = 2;
    QCOMPARE(ConflitoRequisitos::Requisitos(d), (Conjunto{{Req::NutrienteMax, 8, 0, 2}}));
    d.Form.RestrProd = true;
    d.Form.RestrProdInt = true;
    QCOMPARE(ConflitoRequisitos::Requisitos(d),
             (Conjunto{{Req::NutrienteMax, 8, 0, 2}, {Req::MateriaPrimaMax, 1, 0, 5}, {Req::PassoInteiro, 1, 0, 0}}));
}

void TstConflito::aleatorios_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<unsigned>("semente");
    QTest::newRow("Fórmula") << int(tfForm) << 11u;
    QTest::newRow("Adubação") << int(tfAdub) << 23u;
}

void TstConflito::aleatorios()
{
    QFETCH(int, tipo);
    QFETCH(unsigned, semente);
    GeradorFormulacao gerador(semente);
    std::mt19937 rng(semente);
    int inviaveis = 0;
    for (int caso = 0; caso < 40; ++caso) {
        GeradorFormulacao::Parametros p;
        p.tipo = static_cast<TTipForm>(tipo);
        p.materias = 7;
        p.nutrientes = 4;
        p.inviavel = caso % 4 == 3;
        DadosFormulacao d = gerador.Gerar(p);
        // The generator's impossible nutrient may be one no raw material holds (a minimum of 0).
        if (OraculoEnumeracao::Resolver(d).viavel && !Apertar(d, rng))
            continue;
        ++inviaveis;
        const QByteArray id = "caso " + QByteArray::number(caso);
        const Conjunto todos = ConflitoRequisitos::Requisitos(d);
        const ConflitoForm c = ConflitoRequisitos::Procurar(d, 60);
        QVERIFY2(c.Minimo && !c.Requisitos.empty(), id);
        QVERIFY2(!ViavelNaEnumeracao(d, todos, c.Requisitos), id + ": o conjunto tem solução");
        for (std::size_t k = 0; k < c.Requisitos.size(); ++k) {
            Conjunto sem = c.Requisitos;
            sem.erase(sem.begin() + static_cast<std::ptrdiff_t>(k));
            QVERIFY2(ViavelNaEnumeracao(d, todos, sem),
                     id + ": sobra o requisito " + QByteArray::number(c.Requisitos[k].tipo));
        }
    }
    QVERIFY(inviaveis >= 20);
}

// No time at all: the answer is the whole set, said not to be minimal.
void TstConflito::tempoEsgotado()
{
    DadosFormulacao d = Base();
    d.Nutrientes[0].Min = 50;
    const ConflitoForm c = ConflitoRequisitos::Procurar(d, 1e-9);
    QVERIFY(!c.Minimo);
}

void TstConflito::descricao()
{
    DadosFormulacao d = Base();
    d.Nutrientes[1].Unid = 1;
    NomesRequisitos nomes;
    nomes.Nutrientes = {{7, QStringLiteral("N")}, {8, QStringLiteral("S")}};
    nomes.Produtos = {{1, QStringLiteral("Ureia")}};
    nomes.Grupos = {{1, QStringLiteral("Nitrogenados")}, {2, QStringLiteral("Sulfatos")}};
    const DescricaoConflito t(d, nomes);
    ConflitoForm c;
    c.Requisitos = {{Req::NutrienteMin, 7, 0, 18.5}, {Req::NutrienteMax, 8, 0, 1500}, {Req::Soma, 0, 0, 100}};
    QCOMPARE(t.Frase(c), QStringLiteral("N mínimo 18,5 % — S máximo 1.500 mg/Kg — soma das matérias-primas = 100 %: "
                                        "não há mistura que atenda a estes requisitos juntos."));
    QCOMPARE(t.Item({Req::Incompatibilidade, 2, 1, 0}), QStringLiteral("grupos Sulfatos e Nitrogenados incompatíveis"));
    QCOMPARE(t.Item({Req::PassoInteiro, 1, 0, 0}), QStringLiteral("Ureia em passos de 0,1 %"));
    c.Requisitos = {{Req::MateriaPrimaMax, 3, 0, 2}};
    c.Minimo = false;
    QCOMPARE(t.Frase(c), QStringLiteral("3 máximo 2 %: não há mistura que atenda a este requisito. (O tempo limite foi "
                                        "atingido: o conjunto pode não ser mínimo.)"));
    d.Form.Tipo = tfAdub;
    QCOMPARE(t.Item({Req::PassoInteiro, 1, 0, 0}), QStringLiteral("Ureia em quilos inteiros"));
    QCOMPARE(t.Item({Req::MateriaPrimaMin, 1, 0, 2.5}), QStringLiteral("Ureia mínimo 2,5 Kg"));
}

// The run finds the set; the ".inv" keeps the solver's sub-problem below the list.
void TstConflito::rodadaGravaInv()
{
    QTemporaryDir pasta;
    DadosFormulacao d = Base();
    d.Nutrientes[0].Min = 50;
    TAmbienteOtimizador ambiente;
    const RodadaOtimizacao r = RodadaOtimizacao::Executar(d, ambiente, pasta.path());
    QVERIFY(!r.Resolvido);
    QCOMPARE(r.Conflito.Requisitos.size(), std::size_t(2));

    const QString inv = pasta.filePath(QStringLiteral("sol.lp.inv"));
    QVERIFY(QFile::exists(inv));
    DescricaoConflito::GravarNoInv(inv, DescricaoConflito(d, NomesRequisitos()).LinhasInv(r.Conflito));
    QFile f(inv);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(f.readAll());
    QVERIFY(texto.startsWith(QStringLiteral("\\ Requisitos em conflito:\n\\   soma das matérias-primas = 100 %\n")));
    QVERIFY(texto.contains(QStringLiteral("SomaP")));  // the solver's sub-problem is still there
}

QTEST_GUILESS_MAIN(TstConflito)
#include "tst_conflito.moc"
