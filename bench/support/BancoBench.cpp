/*
 * Builds the database the benchmarks share and the same data in memory. The constructor creates a
 * fresh demo database under a scratch home. It reads the demo raw materials and pads them with
 * seeded random variants up to MateriasPorForm, draws each formulation's nutrient minimums, then
 * writes materials, client prices and formulations in one transaction. The members lib, exig and
 * icp are kept afterwards: Dados turns them back into an in-memory formulation and LoteOtimizar
 * into a batch over the same Form_Ids. Ms and Mediana are the timing helpers every benchmark
 * prints with.
 */
#include "bench/support/BancoBench.h"

#include "data/CriadorBanco.h"
#include "data/Pastas.h"
#include "data/TConfig.h"
#include "data/Tdtm.h"
#include "data/firebird/FbQuery.h"
#include "formulation/TTipForm.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

#include <algorithm>
#include <cstdio>

namespace bench {

double Ms(Relogio::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

// Takes the vector by value, so sorting leaves the caller's samples in order. An empty vector
// gives 0. An even count averages the two middle values, e.g. {9, 1, 5, 3} sorts to {1, 3, 5, 9}
// and gives (3 + 5) / 2 = 4.
double Mediana(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

namespace {

// Binds the values to the query's placeholders in list order from index 0, so the list must follow
// the column order of the statement.
void Inserir(fb::Query& q, std::initializer_list<QVariant> valores)
{
    int i = 0;
    for (const QVariant& v : valores)
        q.bind(i++, v);
    q.execute();
}

// The demo library plus variants of it ("lote 2" …) up to 40 raw materials.
std::vector<Materia> Biblioteca(Tdtm& dtm, QRandomGenerator& rnd)
{
    std::vector<Materia> lib;
    dtm.executar([&](fb::Transaction& tr) {
        fb::Query p(tr,
                    QStringLiteral(
                        "select Prod_Id, GrpProd_Id, Prod_Custo, Prod_Moeda, Prod_UsoMax from Prod order by Prod_Id"));
        p.open();
        while (p.next())
            lib.push_back({p.value(0).toInt(),
                           p.value(1).toInt(),
                           p.value(2).toDouble(),
                           p.value(3).toInt(),
                           p.value(4).toDouble(),
                           {}});
        // Each content row is matched by a linear search over lib; rows whose Prod_Id is not in
        // lib are dropped.
        fb::Query t(tr, QStringLiteral("select Prod_Id, Nutr_Id, RelProdNutr_Qt from RelProdNutr"));
        t.open();
        while (t.next())
            for (Materia& m : lib)
                if (m.id == t.value(0).toInt())
                    m.teores[t.value(1).toInt()] = t.value(2).toDouble();
    });
    const std::size_t base = lib.size();
    // Variants cycle over the demo materials: with a base of 10, k = 0 and k = 10 both copy
    // lib[0]. If the demo already holds MateriasPorForm or more, none is added.
    for (int k = 0; lib.size() < MateriasPorForm; ++k) {
        Materia m = lib.at(k % base);
        // Popular inserts into Prod only materials with an id above 100, so these ids mark the
        // variants as new rows.
        m.id = 101 + k;
        // Cost is scaled by a factor in [0.8, 1.2). Every content of the variant is scaled by one
        // shared factor in [0.85, 1.15) and capped at 100, e.g. 90 × 1.15 = 103.5 becomes 100.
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
    // Nutrients 1, 2, 3 and 6 draw a uniform minimum in [a, b), the rest are fixed. Four draws per
    // call keep the seeded sequence, and so every formulation, the same from run to run.
    const auto r = [&](double a, double b) { return a + (b - a) * rnd.generateDouble(); };
    return {{1, r(4, 8)}, {2, r(10, 18)}, {3, r(8, 14)}, {4, 1.5},  {5, 0.5},    {6, r(1, 2)},
            {7, 0.1},     {8, 0.05},      {9, 0.1},      {10, 0.1}, {11, 0.005}, {12, 0.2}};
}

void Popular(Tdtm& dtm, const std::vector<Materia>& lib, const std::vector<std::vector<Exigencia>>& forms)
{
    Tdtm::Transacao t(dtm);
    fb::Transaction& tr = t.transaction();
    fb::Query prod(
        tr, QStringLiteral("insert into Prod (Prod_Id, GrpProd_Id, Prod_Nome, Prod_Custo, Prod_Moeda, Prod_UsoMax) "
                           "values (?, ?, ?, ?, ?, ?)"));
    fb::Query prodNutr(tr,
                       QStringLiteral("insert into RelProdNutr (Prod_Id, Nutr_Id, RelProdNutr_Qt) values (?, ?, ?)"));
    // "update or insert … matching" overwrites the client prices the demo may already hold for a
    // material instead of adding a second row.
    fb::Query cliProd(
        tr, QStringLiteral("update or insert into RelCliProd (Cli_Id, Prod_Id, RelCliProd_Custo, RelCliProd_Moeda, "
                           "RelCliProd_UsoMax, RelCliProd_SolInt, RelCliProd_Opc) values (?, ?, ?, ?, ?, 'F', 'F') "
                           "matching (Cli_Id, Prod_Id)"));
    fb::Query cliProdNutr(
        tr, QStringLiteral("update or insert into RelCliProdNutr (Cli_Id, Prod_Id, Nutr_Id, RelCliProdNutr_Qt) "
                           "values (?, ?, ?, ?) matching (Cli_Id, Prod_Id, Nutr_Id)"));
    for (const Materia& m : lib) {
        if (m.id > 100) {
            Inserir(prod, {m.id, m.grupo, QStringLiteral("Matéria-prima %1").arg(m.id), m.custo, m.moeda, m.usoMax});
            for (const auto& [nutr, qt] : m.teores)
                Inserir(prodNutr, {m.id, nutr, qt});
        }
        // Every material, demo or variant, gets client prices and contents.
        Inserir(cliProd, {Cliente, m.id, m.custo, m.moeda, m.usoMax});
        for (const auto& [nutr, qt] : m.teores)
            Inserir(cliProdNutr, {Cliente, m.id, nutr, qt});
    }

    fb::Query form(
        tr, QStringLiteral(
                "insert into Form (Form_Id, Cli_Id, Usr_Id, Form_Nome, Form_OtimizStatus, Form_CotDolar, Form_Tipo, "
                "Form_RestrICP, Form_RestrProd, Form_RestrProdInt, Form_RestrProdOpc, Form_CliProdAtual, "
                "Form_CliProdTodos, Form_Prods_Acresc, Form_Prods_Moeda, Form_Prods_Margem, Form_TolNutr) "
                "values (?, ?, 1, ?, 0, ?, 0, 'T', 'T', 'F', 'F', 'T', 'F', 50, 0, 12, 'F')"));
    fb::Query nutr(tr, QStringLiteral("insert into RelFormNutr (Form_Id, Nutr_Id, RelFormNutr_Min, RelFormNutr_Restr, "
                                      "RelFormNutr_Qt) values (?, ?, ?, 'T', 0)"));
    fb::Query rfp(
        tr, QStringLiteral(
                "insert into RelFormProd (Form_Id, Prod_Id, RelFormProd_Custo, RelFormProd_Moeda, RelFormProd_Qt, "
                "RelFormProd_Prop, RelFormProd_CustoTotal, RelFormProd_Restr, RelFormProd_Max, RelFormProd_Opc, "
                "RelFormProd_RestrFixa, RelFormProd_SolInt) values (?, ?, ?, ?, 0, 0, 0, ?, ?, 'F', 'F', 'F')"));
    fb::Query rfpn(tr, QStringLiteral("insert into RelFormProdNutr (Form_Id, Prod_Id, Nutr_Id, RelFormProdNutr_Qt) "
                                      "values (?, ?, ?, ?)"));
    for (std::size_t i = 0; i < forms.size(); ++i) {
        const int id = PrimeiraForm + int(i);
        // The name is zero-padded to four digits, e.g. i = 0 gives "Bench 0001".
        Inserir(form, {id, Cliente, QStringLiteral("Bench %1").arg(i + 1, 4, 10, QLatin1Char('0')), Cotacao});
        for (const Exigencia& e : forms[i])
            Inserir(nutr, {id, e.nutr, e.min});
        for (const Materia& m : lib) {
            // Restr is 'T' only when usoMax is below 100, the same rule Dados applies to mp.Restr,
            // so the record and the in-memory run build the same model.
            Inserir(rfp,
                    {id, m.id, m.custo, m.moeda, m.usoMax < 100 ? QStringLiteral("T") : QStringLiteral("F"), m.usoMax});
            for (const auto& [n, qt] : m.teores)
                Inserir(rfpn, {id, m.id, n, qt});
        }
    }
    t.commit();
}

}  // namespace

BancoBench::BancoBench(int n)
{
    // HOME and the test mode of QStandardPaths point the configuration and data folders into the
    // scratch directory. This must come before Pastas::Inicializar reads them.
    qputenv("HOME", QFile::encodeName(m_home.path()));
    QStandardPaths::setTestModeEnabled(true);
    Pastas::Inicializar({QCoreApplication::applicationFilePath()});
    TConfig::setCotDolar(Cotacao);  // no rate update when a formulation opens

    const QString arquivo = QDir(m_home.path()).filePath(QStringLiteral("bench.fdb"));
    fb::ConnectionParams params;
    params.database = arquivo;
    params.user = TConfig::DatabaseUser();
    params.password = TConfig::DatabasePassword();
    // The clock starts before creation, so the printed time covers creating, reading and
    // populating.
    const auto c0 = Relogio::now();
    CriadorBanco::criar(params, true);

    m_dtm = std::make_unique<Tdtm>(m_interacao);
    m_dtm->setDatabaseForcado(arquivo);

    // A fixed seed yields the same library and requirements on every run, so timings stay
    // comparable.
    QRandomGenerator rnd(20240805);
    lib = Biblioteca(*m_dtm, rnd);
    for (int i = 0; i < n; ++i)
        exig.push_back(Exigencias(rnd));
    // The demo's group incompatibilities are kept for Dados; Popular does not copy them per
    // formulation.
    m_dtm->executar([&](fb::Transaction& tr) {
        fb::Query q(tr, QStringLiteral("select GrpProd1_Id, GrpProd2_Id from IcpGrpProd"));
        q.open();
        while (q.next())
            icp.emplace_back(q.value(0).toInt(), q.value(1).toInt());
    });
    Popular(*m_dtm, lib, exig);
    // exig.front() needs at least one formulation; the benchmarks pass n of 1 or more.
    std::printf("banco: %d soluções de %d matérias-primas e %zu nutrientes, incompatibilidade ligada (%.0f ms)\n", n,
                int(lib.size()), exig.front().size(), Ms(Relogio::now() - c0));
}

BancoBench::~BancoBench() = default;

// The same formulation in memory, for the solve without the database.
DadosFormulacao BancoBench::Dados(int i) const
{
    // at() throws for i outside 0 … n() − 1.
    const std::vector<Exigencia>& exig = this->exig.at(i);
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

TPar_MultiFormAct BancoBench::LoteOtimizar() const
{
    TPar_MultiFormAct par;
    // The ids PrimeiraForm … PrimeiraForm + n() − 1 match the Form_Ids written by Popular.
    for (int i = 0; i < n(); ++i)
        par.Forms.vet_Id << PrimeiraForm + i;
    par.Atualizar_Prod = false;
    par.Otimizar = true;
    return par;
}

}  // namespace bench
