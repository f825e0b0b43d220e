// The raw-material, supplier and formulation listings on the demo database,
// read back from their PDFs with pdftotext.
#include "tests/support/AmbienteBanco.h"
#include "tests/support/Identificadores.h"
#include "tests/support/TextoPdf.h"

#include "data/EUserException.h"
#include "data/Pastas.h"
#include "data/TConfig.h"
#include "reports/TdtmRptCliProd.h"
#include "reports/TdtmRptForm.h"
#include "reports/TdtmRptForn.h"
#include "reports/TdtmRptLstForm.h"
#include "reports/TdtmRptProd.h"

#include <QScopeGuard>
#include <QSettings>
#include <QtTest>

#include <functional>

namespace {

// Micronutrients lose their order number: they sort as order 0, first.
// Formulation 1 (client "Fazenda Santa Rita") gets a solution; formulation
// 6 of "Cooperativa Vale Verde" has none.
const QStringList Preparo{
    "update GrpNutr set GrpNutr_Ordem = null where GrpNutr_Id = 3",
    "update Form set Form_OtimizStatus = 1, Form_Custo = 1518.6, Form_CotDolar = 5.2, Form_Qt = 100 where Form_Id = 1",
    "update RelFormProd set RelFormProd_Qt = 300, RelFormProd_Prop = 30 where Form_Id = 1 and Prod_Id = 4",
    "update RelFormProd set RelFormProd_Qt = 700, RelFormProd_Prop = 70 where Form_Id = 1 and Prod_Id = 6",
    "update RelFormProd set RelFormProd_Qt = 0, RelFormProd_Prop = 0 where Form_Id = 1 and Prod_Id not in (4, 6)",
    "update RelFormNutr set RelFormNutr_Qt = 140, RelFormNutr_Prop = 14 where Form_Id = 1 and Nutr_Id = 2",
    "update RelFormNutr set RelFormNutr_Qt = 0, RelFormNutr_Prop = 0 where Form_Id = 1 and Nutr_Id <> 2",
    "update RelFormProd set RelFormProd_Qt = 0, RelFormProd_Prop = 0 where Form_Id = 6",
    "update RelFormNutr set RelFormNutr_Qt = 0, RelFormNutr_Prop = 0 where Form_Id = 6",
};

// These names are used in the expected lines of several cases, so each is spelled in one place.
const QString MAP = QStringLiteral("MAP (Fosfato Monoamônico)");
const QString PortoSul = QStringLiteral("Porto Sul Importação");

// Describes one report under test, how to build it, and what its text must and must not show.
struct Caso {
    // Builds the document from the open connection. It is called by paginas each time a case is
    // checked.
    std::function<DocumentoRelatorio(fb::Connection&)> gerar;
    QString titulo;  // at the top of the first page
    QString rodape;  // at the foot of every page
    int paginas;  // 0: any number
    // Lines of the whole text that must hold these pieces in this order.
    QList<QStringList> linhas;
    // Strings that must appear nowhere in the report's text.
    QStringList ausentes;
};

}  // namespace

class TstRptListagens : public QObject {
    Q_OBJECT

    AmbienteBanco m_amb;
    QTemporaryDir m_dir;
    // Filled in initTestCase and keyed by the data row names that relatorios_data produces.
    QHash<QString, Caso> m_casos;

    // Every case is written to the same rel.pdf, so each call overwrites the previous file before
    // reading it back.
    QStringList paginas(const Caso& c)
    {
        return paginasDoPdf(c.gerar(m_amb.dtm->sqlCon()), m_dir.filePath(QStringLiteral("rel.pdf")));
    }

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        m_amb.iniciar();
        // The current rate is set before the formulation data, so dollar costs in the listings use
        // 5,0 while formulation 1 keeps its stored 5,2.
        TConfig::setCotDolar(5.0);  // the current rate; formulation 1 keeps 5.2
        executarSql(m_amb.dtm->sqlCon(), Preparo);

        // The product listings use the same title at the top and in the footer.
        const QString tituloProd = TdtmRptProd::Titulo;
        // 12 nutrients, 7 beside the library's captions: two blocks, the
        // micronutrients first; every block repeats the row captions.
        m_casos["biblioteca"] = {
            [](fb::Connection& c) { return TdtmRptProd(c).gerar(idsAte(18), idsAte(12)); },
            tituloProd,
            tituloProd,
            2,
            {{"Grupo", "Matéria-Prima", "Fornecedor", "Custo (R$)", "B (%)", "Zn (%)"},
             {"Grupo", "Matéria-Prima", "Fornecedor", "Custo (R$)", "P2O5 (%)", "K2O (%)", "S (%)"},
             {MAP, "R$ 3.100,00", "11,00"},  // 620 US$ x 5,0
             {MAP, "R$ 3.100,00", "52,00"},  // on the next page
             {"Ureia", "Nutrisolo", "R$ 2.950,00", "45,00"}},
            {"R$ 3.224,00", "Enchimento"}};
        // Potassium chloride has no nitrogen: it is left out.
        m_casos["biblioteca, parte"] = {[](fb::Connection& c) {
                                            // Only raw materials 4 and 8 and nutrient 1 are
                                            // selected.
                                            return TdtmRptProd(c).gerar({4, 8}, {1});
                                        },
                                        tituloProd,
                                        tituloProd,
                                        1,
                                        {{MAP, "R$ 3.100,00", "11,00"}},
                                        {"Cloreto de Potássio", "P2O5"}};
        // The client's own costs and contents.
        m_casos["cliente"] = {[](fb::Connection& c) { return TdtmRptCliProd(c).gerar(1, idsAte(12)); },
                              tituloProd,
                              TdtmRptCliProd::Rodape,
                              0,
                              {{"Cliente", "Fazenda Santa Rita"},
                               {"Grupo", "Matéria-Prima", "Custo (R$)", "N", "P2O5"},
                               {MAP, "R$ 3.050,00", "11,00", "52,00"},  // 610 US$ x 5,0
                               {"Cloreto de Potássio", "R$ 1.725,00", "58,00"}},
                              {"Fornecedor", "Cooperativa"}};
        m_casos["fornecedores e matérias-primas"] = {
            [](fb::Connection& c) {
                // The first list holds the suppliers and the second the groups, as the
                // empty-selection messages in selecaoVazia show. Suppliers 3 and 1 are limited to
                // group 3.
                return TdtmRptForn(c).gerar_2({3, 1}, {3});
            },
            TdtmRptForn::TituloFornProd,
            TdtmRptForn::TituloFornProd,
            1,
            {{"Fornecedor:", "Nutrisolo"},
             {"Fornecedor:", PortoSul, "CNPJ:", "33444555000181", "Inscrição Estadual:", "9071234560"},
             {"CEP:", "83221-570", "Cidade:", "Paranaguá", "Estado:", "PR"},
             {"Observações:", "Fosfatados"},
             {MAP, "R$ 3.100,00", "11,00", "52,00"}},
            {"Ureia", "Cloreto de Potássio", "Minérios do Cerrado"}};
        // The supplier list's "Relatório": that supplier, every group.
        m_casos["um fornecedor"] = {
            [](fb::Connection& c) { return TdtmRptForn(c).gerar(true, 3); },
            TdtmRptForn::TituloFornProd,
            TdtmRptForn::TituloFornProd,
            1,
            {{"Fornecedor:", PortoSul}, {MAP, "R$ 3.100,00"}, {"Cloreto de Potássio", "R$ 1.750,00"}},
            {"Nutrisolo", "Ureia"}};
        // The plain supplier list has no raw materials or costs, which the absent strings check.
        m_casos["fornecedores"] = {[](fb::Connection& c) { return TdtmRptForn(c).gerar(false, 0); },
                                   TdtmRptForn::TituloForn,
                                   TdtmRptForn::TituloForn,
                                   1,
                                   {{"Fornecedor:", "Minérios do Cerrado"}, {"Fornecedor:", PortoSul}},
                                   {"Custo (R$)", MAP, "Matérias-Primas"}};
        // By client name whatever the order given: "Cooperativa" first.
        m_casos["soluções e matérias-primas"] = {
            [](fb::Connection& c) {
                // Formulation 6 has no solution but still lists its header and captions.
                return TdtmRptLstForm_Prod(c).gerar({1, 6});
            },
            TdtmRptLstForm_Prod::TituloRelatorio,
            TdtmRptLstForm_Prod::TituloRelatorio,
            1,
            {{"Solução:", "04-14-08", "Custo:", "Tipo:", "Fórmula"},
             {"Cliente:", "Cooperativa Vale Verde"},
             {"Matéria-Prima", "Quantidade", "Proporção"},
             {"Solução:", "04-14-08", "Custo:", "R$ 1.518,60", "Tipo:", "Fórmula", "Quant:", "100,00"},
             {"Cliente:", "Fazenda Santa Rita"},
             {"Superfosfato Simples", "700,00 Kg", "70,0%"},
             {MAP, "300,00 Kg", "30,0%"}},
            {"100,00 %", "100,00 t", "Ureia"}};
        m_casos["soluções e nutrientes"] = {
            [](fb::Connection& c) {
                // Only nutrients with a nonzero amount appear, so nitrogen, which Preparo sets to
                // 0, is absent.
                return TdtmRptLstForm_Nutr(c).gerar({1, 6});
            },
            TdtmRptLstForm_Nutr::TituloRelatorio,
            TdtmRptLstForm_Nutr::TituloRelatorio,
            1,
            {{"Nutriente", "Quantidade", "Proporção"}, {"Fósforo (P2O5)", "140,00 Kg", "14,00 %"}},
            {"Nitrogênio", "Matéria-Prima"}};
    }

    void relatorios_data()
    {
        QTest::addColumn<QString>("caso");
        // QHash order is arbitrary, but each case gets exactly one row.
        for (const QString& nome : m_casos.keys())
            QTest::newRow(qPrintable(nome)) << nome;
    }

    void relatorios()
    {
        QFETCH(QString, caso);
        const Caso& c = m_casos[caso];
        const QStringList p = paginas(c);
        // A page count of 0 in the case skips this check, though the report still needs at least
        // one page.
        if (c.paginas > 0)
            QCOMPARE(p.size(), c.paginas);
        QVERIFY(!p.isEmpty());
        // The company and the title atop every page, the footer on every
        // page with its number.
        for (const QString& pg : p) {
            // The company and the title must be in the first four lines of every page.
            const QString topo = pg.section(QLatin1Char('\n'), 0, 3);
            QVERIFY2(topo.contains("Agronutri Consultoria") && topo.contains(c.titulo), qPrintable(pg));
        }
        // The footer text and "Página i de n" must share exactly one line on each page.
        for (int i = 0; i < p.size(); ++i)
            QVERIFY2(linhasCom(p[i], {c.rodape, QStringLiteral("Página %1 de %2").arg(i + 1).arg(p.size())}).size()
                         == 1,
                     qPrintable(p[i]));
        const QString tudo = p.join(QLatin1Char('\n'));
        // Each expected list must be found in some line, with its pieces in order. On failure the
        // whole text is printed.
        for (const QStringList& pecas : c.linhas)
            QVERIFY2(!linhasCom(tudo, pecas).isEmpty(), qPrintable(pecas.join(" | ") + "\n" + tudo));
        for (const QString& a : c.ausentes)
            QVERIFY2(!tudo.contains(a), qPrintable(a));
    }

    // Formulations by client name, whatever the order asked for.
    void porCliente()
    {
        // Both orders must give the same result, which shows the sort ignores the order of the
        // ids.
        for (const QVector<int>& ids : {QVector<int>{1, 6}, QVector<int>{6, 1}}) {
            const QString tudo = paginasDoPdf(TdtmRptLstForm_Prod(m_amb.dtm->sqlCon()).gerar(ids),
                                              m_dir.filePath(QStringLiteral("rel.pdf")))
                                     .join(QLatin1Char('\n'));
            const auto coop = tudo.indexOf(QStringLiteral("Cooperativa Vale Verde"));
            QVERIFY(coop > 0);
            // The client of formulation 6 must come before the client of formulation 1.
            QVERIFY(coop < tudo.indexOf(QStringLiteral("Fazenda Santa Rita")));
        }
    }

    // A wide table goes on in blocks: the micronutrients (order 0) in the
    // first, the others on the next page with the row captions again.
    void blocos()
    {
        // The "biblioteca" case is reused. Its twelve nutrients do not fit one page width.
        const QStringList p = paginas(m_casos["biblioteca"]);
        QCOMPARE(p.size(), 2);
        // Each page holds one group's columns only: micronutrients on the first page,
        // macronutrients on the second.
        QVERIFY(p[0].contains("Micronutrientes") && p[0].contains("Zn (%)") && !p[0].contains("P2O5 (%)"));
        QVERIFY(p[1].contains("Macronutrientes") && p[1].contains("P2O5 (%)") && !p[1].contains("Zn (%)"));
        // The row captions are repeated, so the MAP row shows on both pages.
        for (const QString& pg : p)
            QVERIFY(!linhasCom(pg, {MAP, "R$ 3.100,00"}).isEmpty());
    }

    void selecaoVazia_data()
    {
        QTest::addColumn<int>("relatorio");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("sem matérias-primas") << 0 << TdtmRptProd::MsgSemMaterias;
        QTest::newRow("sem nutrientes") << 1 << TdtmRptProd::MsgSemNutrientes;
        QTest::newRow("sem cliente") << 2 << TdtmRptCliProd::MsgSemCliente;
        QTest::newRow("sem grupos") << 3 << TdtmRptForn::MsgSemGrupos;
        QTest::newRow("sem fornecedores") << 4 << TdtmRptForn::MsgSemFornecedores;
        QTest::newRow("sem soluções") << 5 << TdtmRptForm::MsgSemSolucoes;
    }

    void selecaoVazia()
    {
        QFETCH(int, relatorio);
        QFETCH(QString, mensagem);
        fb::Connection& con = m_amb.dtm->sqlCon();
        // The array is indexed by the data column, so its order must match the rows in
        // selecaoVazia_data. The last entry is the formulation listing, which raises the same
        // message as the analytical report.
        const std::function<void()> gerar[] = {
            [&] { TdtmRptProd(con).gerar({}, {1}); },   [&] { TdtmRptProd(con).gerar({1}, {}); },
            [&] { TdtmRptCliProd(con).gerar(0, {1}); }, [&] { TdtmRptForn(con).gerar_2({1}, {}); },
            [&] { TdtmRptForn(con).gerar_2({}, {1}); }, [&] { TdtmRptLstForm_Nutr(con).gerar({}); },
        };
        try {
            // Each call has one empty selection and must throw before any document is returned.
            gerar[relatorio]();
            QFAIL("sem erro");
        } catch (const EUserException& e) {
            QCOMPARE(e.mensagem(), mensagem);
        }
    }

    // A dollar price with the rate unreadable is no report at all.
    void cotacaoIlegivel()
    {
        // Writes an unreadable rate into the settings file and reloads the settings, so TConfig
        // holds no usable rate.
        QSettings(Pastas::ArqIni(), QSettings::IniFormat).setValue(QStringLiteral("Geral/CotDolar"), "abc");
        TConfig::Ler();
        // The guard removes the bad key, reloads the settings and restores 5,0 on every exit,
        // including a failed check, so later slots keep the rate.
        const auto repor = qScopeGuard([] {
            QSettings(Pastas::ArqIni(), QSettings::IniFormat).remove(QStringLiteral("Geral/CotDolar"));
            TConfig::Ler();
            TConfig::setCotDolar(5.0);
        });
        // Raw material 4 is priced in dollars, so without a rate the report throws instead of
        // being built.
        QVERIFY_THROWS_EXCEPTION(EUserException, TdtmRptProd(m_amb.dtm->sqlCon()).gerar({4}, {1}));
        // Reais alone need no rate.
        QCOMPARE(TdtmRptProd(m_amb.dtm->sqlCon()).gerar({1}, {1}).paginas.size(), std::size_t(1));
    }
};

QTEST_MAIN(TstRptListagens)
#include "tst_rptlistagens.moc"
