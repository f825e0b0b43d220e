// Times Otimizar through the formulation record on a real database: the demo
// library scaled up to 40 raw materials, N formulations of 12 nutrients with
// group incompatibility on. Prints the median time per formulation end to end
// and split into reading, model building, solving and writing (as the record
// measures them), the bare solve of the same model without the database, and
// the formulations per second of one batch ("Multi-Comandos" with only
// "Otimizar") over all of them.
//
//   bench_otimizar [N]     N formulations, 30 by default; 500 for the batch target
#include "data/CriadorBanco.h"
#include "data/Interacao.h"
#include "data/Pastas.h"
#include "data/TConfig.h"
#include "data/Tdtm.h"
#include "data/firebird/FbQuery.h"
#include "formulation/DadosFormulacao.h"
#include "formulation/EdicaoFormulacao.h"
#include "formulation/LoteFormulacoes.h"
#include "formulation/ProgressoLote.h"
#include "formulation/TfchForm.h"
#include "formulation/RodadaOtimizacao.h"
#include "solver/TAmbienteOtimizador.h"

#include <QCoreApplication>
#include <QDir>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <vector>

namespace {

using Relogio = std::chrono::steady_clock;

constexpr int Cliente = 1;
constexpr int PrimeiraForm = 1001;
constexpr int MateriasPorForm = 40;
constexpr double Cotacao = 5.0;

struct Materia {
    int id = 0;
    int grupo = 0;
    double custo = 0;  // per tonne, in its currency
    int moeda = 0;
    double usoMax = 100;
    std::map<int, double> teores;  // nutrient -> %
};

struct Exigencia {
    int nutr;
    double min;
};

class SemProgresso : public ProgressoLote {
public:
    void start(int) override {}
    void step(int, const QString&) override {}
    bool cancelled() override { return false; }
    void end() override {}
};

double Ms(Relogio::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

double Mediana(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The demo library plus variants of it ("lote 2" …) up to 40 raw materials.
std::vector<Materia> Biblioteca(Tdtm& dtm, QRandomGenerator& rnd)
{
    std::vector<Materia> lib;
    dtm.executar([&](fb::Transaction& tr) {
        fb::Query p(tr, QStringLiteral("select Prod_Id, GrpProd_Id, Prod_Custo, Prod_Moeda, Prod_UsoMax from Prod order by Prod_Id"));
        p.open();
        while (p.next())
            lib.push_back({p.value(0).toInt(), p.value(1).toInt(), p.value(2).toDouble(), p.value(3).toInt(),
                           p.value(4).toDouble(), {}});
        fb::Query t(tr, QStringLiteral("select Prod_Id, Nutr_Id, RelProdNutr_Qt from RelProdNutr"));
        t.open();
        while (t.next())
            for (Materia& m : lib)
                if (m.id == t.value(0).toInt())
                    m.teores[t.value(1).toInt()] = t.value(2).toDouble();
    });
    const std::size_t base = lib.size();
    for (int k = 0; lib.size() < MateriasPorForm; ++k) {
        Materia m = lib.at(k % base);
        m.id = 101 + k;
        m.custo *= 0.8 + 0.4 * rnd.generateDouble();
        const double f = 0.85 + 0.3 * rnd.generateDouble();
        for (auto& [nutr, qt] : m.teores)
            qt = std::min(100.0, qt * f);
        lib.push_back(m);
    }
    return lib;
}

std::vector<Exigencia> Exigencias(QRandomGenerator& rnd)
{
    const auto r = [&](double a, double b) { return a + (b - a) * rnd.generateDouble(); };
    return {{1, r(4, 8)}, {2, r(10, 18)}, {3, r(8, 14)}, {4, 1.5},   {5, 0.5},    {6, r(1, 2)},
            {7, 0.1},     {8, 0.05},      {9, 0.1},      {10, 0.1}, {11, 0.005}, {12, 0.2}};
}

void Popular(Tdtm& dtm, const std::vector<Materia>& lib, const std::vector<std::vector<Exigencia>>& forms)
{
    Tdtm::Transacao t(dtm);
    fb::Transaction& tr = t.transaction();
    fb::Query prod(tr, QStringLiteral("insert into Prod (Prod_Id, GrpProd_Id, Prod_Nome, Prod_Custo, Prod_Moeda, Prod_UsoMax) "
                                      "values (?, ?, ?, ?, ?, ?)"));
    fb::Query prodNutr(tr, QStringLiteral("insert into RelProdNutr (Prod_Id, Nutr_Id, RelProdNutr_Qt) values (?, ?, ?)"));
    fb::Query cliProd(tr, QStringLiteral("update or insert into RelCliProd (Cli_Id, Prod_Id, RelCliProd_Custo, RelCliProd_Moeda, "
                                         "RelCliProd_UsoMax, RelCliProd_SolInt, RelCliProd_Opc) values (?, ?, ?, ?, ?, 'F', 'F') "
                                         "matching (Cli_Id, Prod_Id)"));
    fb::Query cliProdNutr(tr, QStringLiteral("update or insert into RelCliProdNutr (Cli_Id, Prod_Id, Nutr_Id, RelCliProdNutr_Qt) "
                                             "values (?, ?, ?, ?) matching (Cli_Id, Prod_Id, Nutr_Id)"));
    for (const Materia& m : lib) {
        if (m.id > 100) {
            prod.bind(0, m.id);
            prod.bind(1, m.grupo);
            prod.bind(2, QStringLiteral("Matéria-prima %1").arg(m.id));
            prod.bind(3, m.custo);
            prod.bind(4, m.moeda);
            prod.bind(5, m.usoMax);
            prod.execute();
            for (const auto& [nutr, qt] : m.teores) {
                prodNutr.bind(0, m.id);
                prodNutr.bind(1, nutr);
                prodNutr.bind(2, qt);
                prodNutr.execute();
            }
        }
        cliProd.bind(0, Cliente);
        cliProd.bind(1, m.id);
        cliProd.bind(2, m.custo);
        cliProd.bind(3, m.moeda);
        cliProd.bind(4, m.usoMax);
        cliProd.execute();
        for (const auto& [nutr, qt] : m.teores) {
            cliProdNutr.bind(0, Cliente);
            cliProdNutr.bind(1, m.id);
            cliProdNutr.bind(2, nutr);
            cliProdNutr.bind(3, qt);
            cliProdNutr.execute();
        }
    }

    fb::Query form(tr, QStringLiteral(
                           "insert into Form (Form_Id, Cli_Id, Usr_Id, Form_Nome, Form_OtimizStatus, Form_CotDolar, Form_Tipo, "
                           "Form_RestrICP, Form_RestrProd, Form_RestrProdInt, Form_RestrProdOpc, Form_CliProdAtual, "
                           "Form_CliProdTodos, Form_Prods_Acresc, Form_Prods_Moeda, Form_Prods_Margem, Form_TolNutr) "
                           "values (?, ?, 1, ?, 0, ?, 0, 'T', 'T', 'F', 'F', 'T', 'F', 50, 0, 12, 'F')"));
    fb::Query nutr(tr, QStringLiteral("insert into RelFormNutr (Form_Id, Nutr_Id, RelFormNutr_Min, RelFormNutr_Restr, "
                                      "RelFormNutr_Qt) values (?, ?, ?, 'T', 0)"));
    fb::Query rfp(tr, QStringLiteral(
                          "insert into RelFormProd (Form_Id, Prod_Id, RelFormProd_Custo, RelFormProd_Moeda, RelFormProd_Qt, "
                          "RelFormProd_Prop, RelFormProd_CustoTotal, RelFormProd_Restr, RelFormProd_Max, RelFormProd_Opc, "
                          "RelFormProd_RestrFixa, RelFormProd_SolInt) values (?, ?, ?, ?, 0, 0, 0, ?, ?, 'F', 'F', 'F')"));
    fb::Query rfpn(tr, QStringLiteral("insert into RelFormProdNutr (Form_Id, Prod_Id, Nutr_Id, RelFormProdNutr_Qt) "
                                      "values (?, ?, ?, ?)"));
    for (std::size_t i = 0; i < forms.size(); ++i) {
        const int id = PrimeiraForm + int(i);
        form.bind(0, id);
        form.bind(1, Cliente);
        form.bind(2, QStringLiteral("Bench %1").arg(i + 1, 4, 10, QLatin1Char('0')));
        form.bind(3, Cotacao);
        form.execute();
        for (const Exigencia& e : forms[i]) {
            nutr.bind(0, id);
            nutr.bind(1, e.nutr);
            nutr.bind(2, e.min);
            nutr.execute();
        }
        for (const Materia& m : lib) {
            rfp.bind(0, id);
            rfp.bind(1, m.id);
            rfp.bind(2, m.custo);
            rfp.bind(3, m.moeda);
            rfp.bind(4, m.usoMax < 100 ? QStringLiteral("T") : QStringLiteral("F"));
            rfp.bind(5, m.usoMax);
            rfp.execute();
            for (const auto& [n, qt] : m.teores) {
                rfpn.bind(0, id);
                rfpn.bind(1, m.id);
                rfpn.bind(2, n);
                rfpn.bind(3, qt);
                rfpn.execute();
            }
        }
    }
    t.commit();
}

// The same formulation in memory, for the solve without the database.
DadosFormulacao Dados(const std::vector<Materia>& lib, const std::vector<Exigencia>& exig,
                      const std::vector<std::pair<int, int>>& icp)
{
    DadosFormulacao d;
    d.Form.Tipo = tfForm;
    d.Form.CotDolar = Cotacao;
    d.Form.RestrProd = true;
    d.Form.RestrIcp = true;
    for (const Materia& m : lib) {
        MateriaPrimaForm mp;
        mp.ProdId = m.id;
        mp.GrpProdId = m.grupo;
        mp.Custo = m.custo;
        mp.Moeda = m.moeda;
        mp.Restr = m.usoMax < 100;
        mp.Max = m.usoMax;
        d.Produtos.push_back(mp);
        for (const auto& [n, qt] : m.teores)
            d.Teores[{m.id, n}] = qt;
    }
    for (const Exigencia& e : exig) {
        NutrienteForm n;
        n.NutrId = e.nutr;
        n.Restr = true;
        n.Min = e.min;
        d.Nutrientes.push_back(n);
    }
    d.Incompativeis = icp;
    return d;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int n = argc > 1 ? std::max(1, std::atoi(argv[1])) : 30;

    QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
    QStandardPaths::setTestModeEnabled(true);
    try {
        Pastas::Inicializar({QCoreApplication::applicationFilePath()});
        TConfig::setCotDolar(Cotacao);  // no rate update when a formulation opens

        const QString arquivo = QDir(home.path()).filePath(QStringLiteral("bench.fdb"));
        fb::ConnectionParams params;
        params.database = arquivo;
        params.user = TConfig::DatabaseUser();
        params.password = TConfig::DatabasePassword();
        const auto c0 = Relogio::now();
        CriadorBanco::criar(params, true);

        InteracaoSilenciosa interacao;
        Tdtm dtm(interacao);
        dtm.setDatabaseForcado(arquivo);

        QRandomGenerator rnd(20240805);
        const std::vector<Materia> lib = Biblioteca(dtm, rnd);
        std::vector<std::vector<Exigencia>> exig;
        for (int i = 0; i < n; ++i)
            exig.push_back(Exigencias(rnd));
        std::vector<std::pair<int, int>> icp;
        dtm.executar([&](fb::Transaction& tr) {
            fb::Query q(tr, QStringLiteral("select GrpProd1_Id, GrpProd2_Id from IcpGrpProd"));
            q.open();
            while (q.next())
                icp.emplace_back(q.value(0).toInt(), q.value(1).toInt());
        });
        Popular(dtm, lib, exig);
        std::printf("banco: %d soluções de %d matérias-primas e %zu nutrientes, incompatibilidade ligada (%.0f ms)\n", n,
                    int(lib.size()), exig.front().size(), Ms(Relogio::now() - c0));

        // The same models without the database: the run's own chain.
        std::vector<double> montagemPura, solucaoPura;
        for (int i = 0; i < n; ++i) {
            const DadosFormulacao d = Dados(lib, exig[i], icp);
            TAmbienteOtimizador amb;
            const RodadaOtimizacao r = RodadaOtimizacao::Executar(d, amb, Pastas::DirTemp());
            montagemPura.push_back(r.Duracao.Montagem + r.Duracao.Listagens);
            solucaoPura.push_back(r.Duracao.Solucao);
        }

        // One by one through the record, as the formulation dialog's button.
        std::vector<double> total, leitura, montagem, solucao, gravacao;
        int resolvidas = 0;
        EdicaoFormulacao edicao(dtm);
        for (int i = 0; i < n; ++i) {
            TemposOtimizacao tempos;
            int status = 0;
            const auto t0 = Relogio::now();
            edicao.executar(PrimeiraForm + i, [&](TfchForm& f) {
                f.Otimizar();
                tempos = f.Tempos();
                status = f.Status();
            });
            total.push_back(Ms(Relogio::now() - t0));
            leitura.push_back(tempos.Leitura);
            montagem.push_back(tempos.Montagem);
            solucao.push_back(tempos.Solucao);
            gravacao.push_back(tempos.Gravacao);
            resolvidas += status == 1;
        }

        // Opening and posting the record alone, without optimising.
        std::vector<double> vazio;
        for (int i = 0; i < n; ++i) {
            const auto t0 = Relogio::now();
            edicao.executar(PrimeiraForm + i, nullptr);
            vazio.push_back(Ms(Relogio::now() - t0));
        }

        // One batch over all of them.
        TPar_MultiFormAct par;
        for (int i = 0; i < n; ++i)
            par.Forms.vet_Id << PrimeiraForm + i;
        par.Atualizar_Prod = false;
        par.Otimizar = true;
        SemProgresso progresso;
        const auto l0 = Relogio::now();
        LoteFormulacoes(dtm, progresso).MultiComandos(par);
        const double lote = Ms(Relogio::now() - l0);

        const double mTotal = Mediana(total), mSolPura = Mediana(solucaoPura);
        std::printf("resolvidas: %d de %d\n", resolvidas, n);
        std::printf("mediana por solução pelo registro:\n");
        std::printf("  leitura     %8.3f ms\n", Mediana(leitura));
        std::printf("  montagem    %8.3f ms\n", Mediana(montagem));
        std::printf("  otimização  %8.3f ms\n", Mediana(solucao));
        std::printf("  gravação    %8.3f ms\n", Mediana(gravacao));
        std::vector<double> outros;
        for (int i = 0; i < n; ++i)
            outros.push_back(total[i] - leitura[i] - montagem[i] - solucao[i] - gravacao[i]);
        std::printf("  demais      %8.3f ms   (abrir e gravar o registro, commit, limpar arquivos, preço)\n", Mediana(outros));
        std::printf("  total       %8.3f ms   (meta: abaixo de 20 ms)\n", mTotal);
        std::printf("abrir e gravar o registro sem otimizar: %.3f ms\n", Mediana(vazio));
        std::printf("sem banco de dados: montagem e listagens %.3f ms, otimização %.3f ms\n", Mediana(montagemPura), mSolPura);
        std::printf("total / otimização sem banco: %.2f   (meta: até 4)\n", mSolPura > 0 ? mTotal / mSolPura : 0.0);
        std::printf("lote de %d (Multi-Comandos, só Otimizar): %.0f ms, %.1f soluções por segundo   (meta: 50 num lote de 500)\n",
                    n, lote, lote > 0 ? n * 1000.0 / lote : 0.0);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
