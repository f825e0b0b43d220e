// The client solutions spreadsheet in both layouts, for a client with three
// formulations on the demo database, read back cell by cell.
#include "tests/support/AmbienteBanco.h"
#include "tests/support/LeitorXlsx.h"

#include "data/EUserException.h"
#include "data/TConfig.h"
#include "reports/TdtmRptCliForm.h"

#include <QtTest>

#include <clocale>

namespace {

// Client 1's formulations 1, 2 and 3 solved. Raw-material columns by number
// of formulations, then by summed share: Caulim (3, 109), Ureia (3, 76),
// Cloreto (3, 65), MAP (2, 50); Sulfato de Amônio and Superfosfato Simples
// are candidates left at 0. Formulations 1 and 2 are priced in reais at
// stored rates of 5 and 4, formulation 3 in dollars and not up to date.
const QStringList Solucao{
    "update Form set Form_OtimizStatus = 1, Form_Custo = 1518.6, Form_Preco = 1900.25, Form_CotDolar = 5, "
    "Form_Prods_Acresc = 50, Form_Prods_Moeda = 0, Form_Prods_Margem = 12 where Form_Id = 1",
    "update Form set Form_OtimizStatus = 1, Form_Custo = 1320, Form_Preco = 1650.5, Form_CotDolar = 4, "
    "Form_Prods_Acresc = 50, Form_Prods_Moeda = 0, Form_Prods_Margem = 10 where Form_Id = 2",
    "update Form set Form_OtimizStatus = 2, Form_Custo = 1100, Form_Preco = null, "
    "Form_Prods_Acresc = 20, Form_Prods_Moeda = 1, Form_Prods_Margem = 12 where Form_Id = 3",
    "update RelFormProd set RelFormProd_Qt = 100, RelFormProd_Prop = 10 where Form_Id = 1 and Prod_Id = 1",
    "update RelFormProd set RelFormProd_Qt = 300, RelFormProd_Prop = 30 where Form_Id = 1 and Prod_Id = 4",
    "update RelFormProd set RelFormProd_Qt = 150, RelFormProd_Prop = 15 where Form_Id = 1 and Prod_Id = 8",
    "update RelFormProd set RelFormProd_Qt = 450, RelFormProd_Prop = 45 where Form_Id = 1 and Prod_Id = 18",
    "update RelFormProd set RelFormProd_Qt = 220, RelFormProd_Prop = 22 where Form_Id = 2 and Prod_Id = 1",
    "update RelFormProd set RelFormProd_Qt = 200, RelFormProd_Prop = 20 where Form_Id = 2 and Prod_Id = 4",
    "update RelFormProd set RelFormProd_Qt = 170, RelFormProd_Prop = 17 where Form_Id = 2 and Prod_Id = 8",
    "update RelFormProd set RelFormProd_Qt = 410, RelFormProd_Prop = 41 where Form_Id = 2 and Prod_Id = 18",
    "update RelFormProd set RelFormProd_Qt = 440, RelFormProd_Prop = 44 where Form_Id = 3 and Prod_Id = 1",
    "update RelFormProd set RelFormProd_Qt = 330, RelFormProd_Prop = 33 where Form_Id = 3 and Prod_Id = 8",
    "update RelFormProd set RelFormProd_Qt = 230, RelFormProd_Prop = 23 where Form_Id = 3 and Prod_Id = 18",
    "update RelFormNutr set RelFormNutr_Qt = 45, RelFormNutr_Prop = 4.5 where Form_Id = 1 and Nutr_Id = 1",
    "update RelFormNutr set RelFormNutr_Qt = 140, RelFormNutr_Prop = 14 where Form_Id = 1 and Nutr_Id = 2",
    "update RelFormNutr set RelFormNutr_Qt = 80, RelFormNutr_Prop = 8 where Form_Id = 1 and Nutr_Id = 3",
    "update RelFormNutr set RelFormNutr_Qt = 21, RelFormNutr_Prop = 2.1 where Form_Id = 1 and Nutr_Id = 6",
    "update RelFormNutr set RelFormNutr_Qt = 100, RelFormNutr_Prop = 10 where Form_Id = 2 and Nutr_Id in (1, 2)",
    // The same nutrient without a minimum prints normal.
    "update RelFormNutr set RelFormNutr_Qt = 100, RelFormNutr_Prop = 10, RelFormNutr_Min = null "
    "where Form_Id = 2 and Nutr_Id = 3",
    "update RelFormNutr set RelFormNutr_Qt = 200, RelFormNutr_Prop = 20 where Form_Id = 3 and Nutr_Id in (1, 3)",
};

// Fills are read back as ARGB hex text, and this is the alpha byte put in front of every colour.
const QString Preenchido = QStringLiteral("FF");  // solid fills are written with full opacity

// Builds the expected fill text in upper case. For example, cor(226, 107, 10) gives "FF" + "E2" +
// "6B" + "0A" = "FFE26B0A".
QString cor(int r, int g, int b)
{
    return Preenchido
           + QStringLiteral("%1%2%3")
                 .arg(r, 2, 16, QLatin1Char('0'))
                 .arg(g, 2, 16, QLatin1Char('0'))
                 .arg(b, 2, 16, QLatin1Char('0'))
                 .toUpper();
}

// True only when the cell has a border on all four sides.
bool bordado(const LeitorXlsx::Estilo& e)
{
    return e.cima && e.baixo && e.esquerda && e.direita;
}

}  // namespace

// Both layouts are exported once in initTestCase, to m_padrao and m_dulmar. padrao and dulmar then
// only read those files back.
class TstRptCliForm : public QObject {
    Q_OBJECT

    AmbienteBanco m_amb;
    QTemporaryDir m_dir;
    QString m_padrao;
    QString m_dulmar;

    // Each export builds its own report object on the environment's connection, always for client
    // 1.
    void exportar(TdtmRptCliForm::Layout layout, const QVector<int>& ids, const QString& arquivo)
    {
        TdtmRptCliForm rpt(m_amb.dtm->sqlCon());
        rpt.exportar(layout, 1, ids, arquivo);
    }

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        // As the window program runs: the C library's numbers with a decimal comma.
        QVERIFY(std::setlocale(LC_NUMERIC, "pt_BR.UTF-8"));
        m_amb.iniciar();
        TConfig::setCotDolar(5.0);
        // The solution data must be in the database before either workbook is written.
        executarSql(m_amb.dtm->sqlCon(), Solucao);
        m_padrao = m_dir.filePath(QStringLiteral("padrao.xlsx"));
        m_dulmar = m_dir.filePath(QStringLiteral("dulmar.xlsx"));
        // The ids are passed as 3, 1, 2, but both layouts are expected to list the rows by name:
        // 04-14-08, 10-10-10, 20-00-20.
        exportar(TdtmRptCliForm::Layout::Padrao, {3, 1, 2}, m_padrao);
        exportar(TdtmRptCliForm::Layout::Dulmar, {3, 1, 2}, m_dulmar);
    }

    void padrao()
    {
        const LeitorXlsx x(m_padrao);
        QCOMPARE(x.nomeFolha(), QStringLiteral("Principal"));

        // Title rows across twelve columns, framed as one box.
        QCOMPARE(x.texto("A1"), QStringLiteral("Relatório de Fórmulas do Cliente"));
        QCOMPARE(x.texto("A2"), QStringLiteral("Cliente / Grupo de Soluções: Fazenda Santa Rita"));
        QCOMPARE(x.texto("A3"), QStringLiteral("Descrição: Agropecuária Santa Rita Ltda."));
        // A1 to A3 each span A to L, and the row-4 headers span A–C and D–G.
        for (const char* m : {"A1:L1", "A2:L2", "A3:L3", "A4:C4", "D4:G4"})
            QVERIFY2(x.mesclas().contains(QLatin1String(m)), m);
        // The three title cells together form one box. A1 carries the top border, A3 the bottom
        // border, and every row carries the left and right borders.
        const LeitorXlsx::Estilo t1 = x.estilo("A1"), t2 = x.estilo("A2"), t3 = x.estilo("A3");
        QCOMPARE(t1.pontos, 16.0);
        QCOMPARE(t2.pontos, 12.0);
        QCOMPARE(t1.horizontal, QStringLiteral("center"));
        QVERIFY(t1.cima && t1.esquerda && t1.direita && !t1.baixo);
        QVERIFY(!t2.cima && t2.esquerda && t2.direita && !t2.baixo);
        QVERIFY(!t3.cima && t3.esquerda && t3.direita && t3.baixo);

        QCOMPARE(x.estilo("A4").fundo, cor(226, 107, 10));
        QVERIFY(bordado(x.estilo("A4")));
        QCOMPARE(x.texto("D4"), QStringLiteral("Ingrediente"));
        QVERIFY(x.estilo("D4").negrito);

        // Headings, and the raw materials most used first; none at 0 gets a column.
        const QStringList cab{"Fórmula",
                              "Custo",
                              "Preço de Venda",
                              "Enchimento (Caulim)",
                              "Ureia",
                              "Cloreto de Potássio",
                              "MAP (Fosfato Monoamônico)"};
        // Row 5 holds seven headings. Columns 1 to 3 share a darker fill and the raw-material
        // columns a lighter one.
        for (int c = 1; c <= cab.size(); ++c) {
            // The column order follows the comment in Solucao. Caulim appears in 3 formulations
            // with 45+41+23 = 109, Ureia in 3 with 10+22+44 = 76, Cloreto in 3 with 15+17+33 = 65,
            // and MAP only in 2 with 30+20 = 50.
            const QString r = LeitorXlsx::ref(5, c);
            QCOMPARE(x.texto(r), cab[c - 1]);
            QVERIFY(x.estilo(r).negrito);
            QVERIFY(bordado(x.estilo(r)));
            QCOMPARE(x.estilo(r).fundo, c <= 3 ? cor(250, 191, 143) : cor(252, 213, 180));
        }
        // The two candidates left at 0 get no column, so the headings end at G.
        QVERIFY(!x.contem("H5"));
        QCOMPARE(x.larguraPixels(1), 150);
        QCOMPARE(x.larguraPixels(2), 75);
        QCOMPARE(x.larguraPixels(3), 110);
        // Zero means no width is written and the column keeps its default.
        QCOMPARE(x.larguraPixels(4), 0);  // the default
        QVERIFY(x.larguraPixels(7) > 150);  // fitted to "MAP (Fosfato Monoamônico)"

        // One row per formulation by name; quantities under their raw material.
        struct Linha {
            const char* nome;
            double custo, preco;
            QList<double> qt;  // -1: no quantity
        };
        // Quantities are listed in the heading order Caulim, Ureia, Cloreto, MAP. For formulation
        // 1 that is products 18, 1, 8 and 4, giving 450, 100, 150 and 300.
        const QList<Linha> linhas{{"04-14-08", 1518.6, 1900.25, {450, 100, 150, 300}},
                                  {"10-10-10", 1320, 1650.5, {410, 220, 170, 200}},
                                  {"20-00-20", 1100, -1, {230, 440, 330, -1}}};
        for (int i = 0; i < linhas.size(); ++i) {
            // Data rows start at row 6, right under the headings.
            const int l = 6 + i;
            const Linha& e = linhas[i];
            QCOMPARE(x.texto(LeitorXlsx::ref(l, 1)), QString::fromUtf8(e.nome));
            QCOMPARE(x.estilo(LeitorXlsx::ref(l, 1)).fundo, cor(250, 191, 143));
            for (int c : {2, 3}) {
                const QString r = LeitorXlsx::ref(l, c);
                const double v = c == 2 ? e.custo : e.preco;
                // A stored null price leaves the cell without a number, while the format and
                // border are still applied.
                QCOMPARE(x.celula(r).numero, v >= 0);
                if (v >= 0)
                    QCOMPARE(x.celula(r).valor, v);
                QCOMPARE(x.estilo(r).formatoNumero, QStringLiteral("\"R$ \"#,##0.00"));
                QVERIFY(bordado(x.estilo(r)));
            }
            for (int p = 0; p < e.qt.size(); ++p) {
                const QString r = LeitorXlsx::ref(l, 4 + p);
                QVERIFY2(x.contem(r) && bordado(x.estilo(r)), qPrintable(r));  // empty cells framed too
                QCOMPARE(x.celula(r).numero, e.qt[p] >= 0);
                if (e.qt[p] >= 0)
                    QCOMPARE(x.celula(r).valor, e.qt[p]);
            }
        }
        // Nothing follows the three formulations, and this layout writes no comments.
        QVERIFY(!x.contem("A9"));
        QCOMPARE(x.comentarios(), 0);
    }

    void dulmar()
    {
        const LeitorXlsx x(m_dulmar);
        QCOMPARE(x.nomeFolha(), QStringLiteral("Principal"));
        QCOMPARE(x.texto("A1"), QStringLiteral("Relatório Dulmar de Fórmulas do Cliente"));
        QCOMPARE(x.estilo("A1").pontos, 16.0);
        // Unlike the standard layout, the Dulmar title has no border and no horizontal alignment.
        QVERIFY(!x.estilo("A1").cima && x.estilo("A1").horizontal.isEmpty());
        QCOMPARE(x.texto("A3"), QStringLiteral("Descrição: Agropecuária Santa Rita Ltda."));

        // Group headers over 1, 2, 4, four raw-material and four nutrient columns.
        const QList<std::pair<const char*, const char*>> grupos{{"A4", "FECHAMENTO"},
                                                                {"B4", "PRODUTOS"},
                                                                {"D4", "COMPOSIÇÃO PREÇO"},
                                                                {"H4", "INGREDIENTES"},
                                                                {"L4", "GARANTIAS"}};
        for (const auto& [r, texto] : grupos) {
            QCOMPARE(x.texto(QLatin1String(r)), QString::fromUtf8(texto));
            const LeitorXlsx::Estilo e = x.estilo(QLatin1String(r));
            QCOMPARE(e.fundo, cor(36, 64, 98));
            QCOMPARE(e.corFonte, QStringLiteral("FFFFFFFF"));
            QVERIFY(e.negrito && bordado(e));
        }
        // Several headings are merged across rows 5 and 6. H5 is not merged, because row 6 under
        // the raw materials holds their costs.
        for (const char* m : {"A1:L1", "B4:C4", "D4:G4", "H4:K4", "L4:O4", "A5:A6", "G5:G6", "L5:L6", "O5:O6"})
            QVERIFY2(x.mesclas().contains(QLatin1String(m)), m);
        QVERIFY(!x.mesclas().contains(QStringLiteral("H5:H6")));

        // Headings with their widths; raw materials with the client's cost in reais.
        const QList<std::pair<QString, int>> cab{{"Otimização", 104},
                                                 {"Código", 89},
                                                 {"Fórmula", 192},
                                                 {"Custo", 89},
                                                 {"Acréscimo (US$)", 89},
                                                 {"Margem (%)", 89},
                                                 {"Preço de Venda", 89},
                                                 {"Enchimento (Caulim)", 89},
                                                 {"Ureia", 89},
                                                 {"Cloreto de Potássio", 89},
                                                 {"MAP (Fosfato Monoamônico)", 89},
                                                 {"Nitrogênio (%)", 76},
                                                 {"Fósforo (P2O5) (%)", 76},
                                                 {"Potássio (K2O) (%)", 76},
                                                 {"Enxofre (%)", 76}};
        // There are fifteen headings, each with its own width in pixels. Columns 8 to 11, the raw
        // materials, have a different fill from the rest.
        for (int c = 1; c <= cab.size(); ++c) {
            const QString r = LeitorXlsx::ref(5, c);
            QCOMPARE(x.texto(r), cab[c - 1].first);
            QCOMPARE(x.larguraPixels(c), cab[c - 1].second);
            QCOMPARE(x.estilo(r).fundo, c >= 8 && c <= 11 ? cor(216, 228, 188) : cor(235, 241, 222));
            QVERIFY(x.estilo(r).negrito && bordado(x.estilo(r)));
        }
        // Only some headings wrap their text, and row 5 is 50 pixels high to make room for the
        // wrapped lines.
        QVERIFY(x.estilo("E5").quebrar && x.estilo("G5").quebrar && x.estilo("H5").quebrar);
        QVERIFY(!x.estilo("A5").quebrar);
        QCOMPARE(x.alturaPixels(5), 50);
        const QList<double> custoReal{110, 3050, 345 * 5.0, 610 * 5.0};  // dollars at the current rate
        // Row 6, columns H to K, holds one cost per raw material in the heading order.
        for (int i = 0; i < custoReal.size(); ++i) {
            const QString r = LeitorXlsx::ref(6, 8 + i);
            QCOMPARE(x.celula(r).valor, custoReal[i]);
            QCOMPARE(x.estilo(r).formatoNumero, QStringLiteral("\"R$ \"#,##0.00"));
            QCOMPARE(x.estilo(r).fundo, cor(196, 215, 155));
            QVERIFY(x.estilo(r).negrito);
        }

        // The comments, lines kept.
        QCOMPARE(x.comentarios(), 6);
        QCOMPARE(x.comentario("D5"),
                 QStringLiteral("Custo da Fórmula (R$)\nVaria conforme o tipo de formulação:\n"
                                "- Adubação: Custo Total da Adubação\n- Fórmula: Custo por Tonelada"));
        QCOMPARE(x.comentario("E5"), QStringLiteral("Acréscimo (US$) nas matérias-primas definido na Fórmula"));
        QCOMPARE(x.comentario("F5"), QStringLiteral("Margem (%) nas matérias-primas definida na Fórmula"));
        QVERIFY(x.comentario("G5").startsWith(QStringLiteral("Preço da Fórmula (R$)\n")));
        QCOMPARE(x.comentario("H6"),
                 QStringLiteral("Custo base no Cliente (R$).\n"
                                "Pode variar nas Formulações, se não estiverem atualizadas com o Cliente."));
        QCOMPARE(x.comentario("H7"),
                 QStringLiteral("Inclusão dos Ingredientes:\n- Adubação: (kg)\n- Formulação: (kg/ton)"));

        // Rows: the increment in dollars at the formulation's stored rate,
        // the margin as a share; guarantees in bold.
        struct Linha {
            // The acresc values are expected in dollars. nutr uses -1 for a nutrient with no
            // value, and negrito gives the expected bold flag for each nutrient column.
            const char *status, *cod, *nome;
            double acresc, margem;
            QList<double> qt;
            QList<double> nutr;
            QList<bool> negrito;
        };
        // The increments come from Solucao. Formulation 1 has 50 reais at a rate of 5, so 10;
        // formulation 2 has 50 at a rate of 4, so 12.5; formulation 3 is already in dollars, so
        // 20. A margin of 12 is written as 0.12.
        const QList<Linha> linhas{
            {"atualizado",
             "SR-01",
             "04-14-08",
             10,
             0.12,
             {450, 100, 150, 300},
             {4.5, 14, 8, 2.1},
             {true, true, true, false}},
            {"atualizado",
             "SR-02",
             "10-10-10",
             12.5,
             0.10,
             {410, 220, 170, 200},
             {10, 10, 10, -1},
             {true, true, false, false}},
            {"não atualizado",
             "SR-03",
             "20-00-20",
             20,
             0.12,
             {230, 440, 330, -1},
             {20, -1, 20, -1},
             {true, false, true, false}},
        };
        for (int i = 0; i < linhas.size(); ++i) {
            // Data rows start at 7, because the headings take rows 5 and 6.
            const int l = 7 + i;
            const Linha& e = linhas[i];
            const auto r = [l](int c) { return LeitorXlsx::ref(l, c); };
            QCOMPARE(x.texto(r(1)), QString::fromUtf8(e.status));
            QCOMPARE(x.texto(r(2)), QString::fromUtf8(e.cod));
            QCOMPARE(x.texto(r(3)), QString::fromUtf8(e.nome));
            QCOMPARE(x.estilo(r(3)).fundo, cor(235, 241, 222));
            QCOMPARE(x.estilo(r(4)).formatoNumero, QStringLiteral("\"R$ \"#,##0.00"));
            QCOMPARE(x.celula(r(5)).valor, e.acresc);
            QCOMPARE(x.estilo(r(5)).formatoNumero, QStringLiteral("\"US$ \"#,##0.00"));
            // 12 / 100 is not exact in binary, so the margin is compared with a tolerance rather
            // than with QCOMPARE.
            QVERIFY(qAbs(x.celula(r(6)).valor - e.margem) < 1e-12);
            QCOMPARE(x.estilo(r(6)).formatoNumero, QStringLiteral("0.00%"));
            QCOMPARE(x.estilo(r(7)).formatoNumero, QStringLiteral("\"R$ \"#,##0.00"));
            for (int p = 0; p < e.qt.size(); ++p) {
                QVERIFY(bordado(x.estilo(r(8 + p))));
                QCOMPARE(x.celula(r(8 + p)).numero, e.qt[p] >= 0);
                if (e.qt[p] >= 0)
                    QCOMPARE(x.celula(r(8 + p)).valor, e.qt[p]);
            }
            for (int n = 0; n < e.nutr.size(); ++n) {
                const QString rn = r(12 + n);
                QVERIFY2(bordado(x.estilo(rn)), qPrintable(rn));
                QCOMPARE(x.estilo(rn).fundo, cor(235, 241, 222));
                // Nutrient cells are framed and filled even when they hold no number. Boldness is
                // checked only where there is a value.
                QCOMPARE(x.celula(rn).numero, e.nutr[n] >= 0);
                if (e.nutr[n] >= 0) {
                    QCOMPARE(x.celula(rn).valor, e.nutr[n]);
                    QVERIFY2(x.estilo(rn).negrito == e.negrito[n], qPrintable(rn));
                }
            }
        }
        QCOMPARE(x.celula("D7").valor, 1518.6);
        QVERIFY(!x.celula("G9").numero);  // no price stored
    }

    // Each row gives the increment, the currency (0 for reais, 1 for dollars), the stored rate and
    // the result. An expected value of -1 marks a call that must throw.
    void acrescimoDolar_data()
    {
        QTest::addColumn<double>("acresc");
        QTest::addColumn<int>("moeda");
        QTest::addColumn<QVariant>("cot");
        QTest::addColumn<double>("esperado");
        QTest::newRow("reais à cotação 5") << 50.0 << 0 << QVariant(5.0) << 10.0;
        QTest::newRow("reais sem cotação") << 50.0 << 0 << QVariant() << 50.0;
        QTest::newRow("dólares") << 50.0 << 1 << QVariant(5.0) << 50.0;
        QTest::newRow("cotação zero") << 50.0 << 0 << QVariant(0.0) << -1.0;
        QTest::newRow("cotação negativa") << 50.0 << 0 << QVariant(-2.0) << -1.0;
    }

    // A reais increment is divided by the rate, so 50 / 5 = 10. A null rate or a dollar increment
    // leaves 50 unchanged, and a rate of zero or below throws EUserException.
    void acrescimoDolar()
    {
        QFETCH(double, acresc);
        QFETCH(int, moeda);
        QFETCH(QVariant, cot);
        QFETCH(double, esperado);
        if (esperado < 0)
            QVERIFY_THROWS_EXCEPTION(EUserException,
                                     TdtmRptCliForm::AcrescimoDolar(acresc, moeda, cot, QStringLiteral("x")));
        else
            QCOMPARE(TdtmRptCliForm::AcrescimoDolar(acresc, moeda, cot, QStringLiteral("x")), esperado);
    }

    // With cliente set to true, the name comes from nomeProposto, which drops characters such as /
    // : ? " * and wraps the rest as "Soluções do cliente - ….xlsx". Otherwise arquivoXlsx only
    // changes a ".xls" ending, in any case, to ".xlsx".
    void nomes_data()
    {
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<QString>("esperado");
        QTest::addColumn<bool>("cliente");
        QTest::newRow("barra e dois-pontos") << "Grupo A/B: C?"
                                             << "Soluções do cliente - Grupo AB C.xlsx" << true;
        QTest::newRow("aspas e asterisco") << "\"Sítio\" *1*"
                                           << "Soluções do cliente - Sítio 1.xlsx" << true;
        QTest::newRow("xls vira xlsx") << "/tmp/p.xls"
                                       << "/tmp/p.xlsx" << false;
        QTest::newRow("XLS maiúsculo") << "/tmp/p.XLS"
                                       << "/tmp/p.xlsx" << false;
        QTest::newRow("xlsx fica") << "/tmp/p.xlsx"
                                   << "/tmp/p.xlsx" << false;
        QTest::newRow("sem extensão fica") << "/tmp/p"
                                           << "/tmp/p" << false;
    }

    void nomes()
    {
        QFETCH(QString, entrada);
        QFETCH(QString, esperado);
        QFETCH(bool, cliente);
        QCOMPARE(cliente ? TdtmRptCliForm::nomeProposto(entrada) : TdtmRptCliForm::arquivoXlsx(entrada), esperado);
    }

    // A ".xls" name gets the workbook under ".xlsx".
    void xlsViraXlsx()
    {
        // No ".xls" file may appear. The workbook is written under the ".xlsx" name with
        // formulation 1 in row 6.
        exportar(TdtmRptCliForm::Layout::Padrao, {1}, m_dir.filePath(QStringLiteral("velho.xls")));
        QVERIFY(!QFileInfo::exists(m_dir.filePath(QStringLiteral("velho.xls"))));
        QCOMPARE(LeitorXlsx(m_dir.filePath(QStringLiteral("velho.xlsx"))).texto("A6"), QStringLiteral("04-14-08"));
    }

    // Errors are messages, and an earlier file of that name is left as it was.
    void falhas_data()
    {
        QTest::addColumn<QVector<int>>("ids");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("mensagem");
        // The three failures are no ids, an id belonging to another client, and a stored dollar
        // rate of 0.
        QTest::newRow("sem soluções") << QVector<int>{} << QString() << "Selecione alguma Solução para continuar.";
        QTest::newRow("solução de outro cliente")
            << QVector<int>{1, 6} << QString()
            << "Alguma das soluções escolhidas não é do cliente \"Fazenda Santa Rita\".";
        QTest::newRow("cotação zero") << QVector<int>{1} << "update Form set Form_CotDolar = 0 where Form_Id = 1"
                                      << "A solução \"04-14-08\" tem uma cotação do dólar inválida (0).";
    }

    void falhas()
    {
        QFETCH(QVector<int>, ids);
        QFETCH(QString, sql);
        QFETCH(QString, mensagem);
        // A file of the target name is written first, so the test can show that a failed export
        // leaves it untouched.
        const QString arquivo = m_dir.filePath(QStringLiteral("antigo.xlsx"));
        {
            QFile f(arquivo);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("antes");
        }
        if (!sql.isEmpty())
            executarSql(m_amb.dtm->sqlCon(), {sql});
        try {
            // Reaching QFAIL means the export did not throw. The message of the EUserException it
            // does throw is compared with the expected one.
            exportar(TdtmRptCliForm::Layout::Dulmar, ids, arquivo);
            QFAIL("sem erro");
        } catch (const EUserException& e) {
            QCOMPARE(e.mensagem(), mensagem);
        }
        // The first Solucao statement restores formulation 1, including its rate of 5, for
        // whatever runs later.
        if (!sql.isEmpty())
            executarSql(m_amb.dtm->sqlCon(), {Solucao.first()});
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("antes"));
        // No hidden entry named "." + file name + anything may remain beside the target after the
        // failure.
        QVERIFY(QFileInfo(arquivo)
                    .dir()
                    .entryList({QLatin1Char('.') + QFileInfo(arquivo).fileName() + QStringLiteral("*")},
                               QDir::Files | QDir::Hidden)
                    .isEmpty());
    }
};

QTEST_MAIN(TstRptCliForm)
#include "tst_rptcliform.moc"
