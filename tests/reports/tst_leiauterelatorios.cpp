// Every report as a client receives it, on the demo database and on one
// with the longest names the database allows, checked on the PDF's own
// word boxes (pdftotext -bbox-layout): no two words overlap, every word
// lies inside the printable area, every page of a table carries its column
// headings, and the engine shortened nothing.
#include "tests/support/AmbienteBanco.h"
#include "tests/support/Identificadores.h"
#include "tests/support/NomesLongos.h"
#include "tests/support/TextoPdf.h"

#include "data/TConfig.h"
#include "reports/TdtmRptCliProd.h"
#include "reports/TdtmRptForm.h"
#include "reports/TdtmRptForn.h"
#include "reports/TdtmRptLstForm.h"
#include "reports/TdtmRptProd.h"

#include <QFile>
#include <QImage>
#include <QXmlStreamReader>
#include <QtTest>

#include <functional>

namespace {

// Points per millimetre in the PDF: 72 per inch over 25.4 mm per inch, so the 6.35 mm margin is
// 6.35 × 72 / 25.4 = 18 points.
constexpr double PtPorMm = 72 / 25.4;
constexpr double Margem = 6.35 * PtPorMm;
// pdftotext boxes a word by its font's ascent and descent, which reach a
// little past the line the layout measured.
constexpr double Tolerancia = 0.6;

struct Palavra {
    QString texto;
    QRectF caixa;  // points
};

// One page of pdftotext output: its size and its word boxes, both in points.
struct PaginaPdf {
    QSizeF tamanho;
    QList<Palavra> palavras;

    // Matches whole words exactly, so "R$" is not found inside "(R$)".
    bool tem(const QString& palavra) const
    {
        return std::any_of(palavras.begin(), palavras.end(), [&](const Palavra& p) { return p.texto == palavra; });
    }
};

// Reads the -bbox-layout output as XML. Each page element starts a new page, and each word element
// joins the last page opened. Words before any page are dropped. A file that cannot be opened
// gives an empty list, which then fails the page-count comparison.
QList<PaginaPdf> lerPalavras(const QString& html)
{
    QFile f(html);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QList<PaginaPdf> paginas;
    QXmlStreamReader xml(&f);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto a = xml.attributes();
        const auto num = [&](const char* nome) { return a.value(QLatin1String(nome)).toDouble(); };
        if (xml.name() == QLatin1String("page")) {
            paginas.append({QSizeF(num("width"), num("height")), {}});
        } else if (xml.name() == QLatin1String("word") && !paginas.isEmpty()) {
            // Built from the top-left and bottom-right corners, with y growing downwards as
            // pdftotext writes it.
            const QRectF caixa(QPointF(num("xMin"), num("yMin")), QPointF(num("xMax"), num("yMax")));
            paginas.last().palavras.append({xml.readElementText(), caixa});
        }
    }
    return paginas;
}

// How to build one report from a connection, and which headings prove a page of its table is
// complete.
struct Relatorio {
    std::function<DocumentoRelatorio(fb::Connection&)> gerar;
    // Words every page holding a row of its table must show: the column
    // headings and what the table belongs to. Empty: no table.
    QStringList cabecalhos;
};

// Built once on first use. QMap sorts its keys, so the test rows follow the names in alphabetical
// order.
const QMap<QString, Relatorio>& relatorios()
{
    static const QMap<QString, Relatorio> r{
        {"analítico", {[](fb::Connection& c) { return TdtmRptForm(c).gerar(idsAte(7)); }, {}}},
        {"soluções e matérias-primas", {[](fb::Connection& c) { return TdtmRptLstForm_Prod(c).gerar(idsAte(7)); }, {}}},
        {"soluções e nutrientes", {[](fb::Connection& c) { return TdtmRptLstForm_Nutr(c).gerar(idsAte(7)); }, {}}},
        {"biblioteca",
         {[](fb::Connection& c) {
              // The same ids offset by 100 are added so the second lot of long-named products is
              // printed too.
              QVector<int> prods = idsAte(18);
              for (int i : idsAte(18))
                  prods << 100 + i;  // the second lot of the long names
              return TdtmRptProd(c).gerar(prods, idsAte(12));
          },
          {"Matéria-Prima", "(R$)"}}},
        {"cliente",
         {[](fb::Connection& c) { return TdtmRptCliProd(c).gerar(1, idsAte(12)); },
          {"Matéria-Prima", "(R$)", "Cliente"}}},
        {"fornecedores e matérias-primas",
         {[](fb::Connection& c) { return TdtmRptForn(c).gerar_2(idsAte(4), idsAte(8)); },
          {"Matéria-Prima", "(R$)", "Fornecedor:"}}},
        {"fornecedores", {[](fb::Connection& c) { return TdtmRptForn(c).gerar(false, 0); }, {}}},
    };
    return r;
}

}  // namespace

class TstLeiauteRelatorios : public QObject {
    Q_OBJECT

    AmbienteBanco m_amb;
    QTemporaryDir m_dir;
    QString m_base;

private slots:
    // The locale and the dollar rate are set once, before any report is built.
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        m_amb.preparar();
        TConfig::setCotDolar(5.0);
    }

    void leiaute_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("relatorio");
        // Rows are grouped by base, all reports of one base together, so the check on m_base
        // rebuilds the database only twice.
        for (const QString base : {"demonstração", "nomes longos"})
            for (const QString& nome : relatorios().keys())
                QTest::newRow(qPrintable(base + QStringLiteral(", ") + nome)) << base << nome;
    }

    void leiaute()
    {
        QFETCH(QString, base);
        QFETCH(QString, relatorio);
        const bool longos = base == QLatin1String("nomes longos");
        // A new base replaces the database; the logo update below runs only after that rebuild.
        if (base != m_base) {
            m_amb.novoBanco(true, Interacao::Resposta::Sim, longos ? NomesLongos : QStringList());
            m_base = base;
            // The long names' company also has a wide logo.
            if (longos) {
                // A 600 × 200 image is three times wider than tall, to test the header with a wide
                // logo.
                const QString logo = m_dir.filePath(QStringLiteral("logo.png"));
                QImage img(600, 200, QImage::Format_RGB32);
                img.fill(Qt::darkGreen);
                QVERIFY(img.save(logo));
                executarSql(m_amb.dtm->sqlCon(), {QStringLiteral("update Emp set Emp_Logo = '%1'").arg(logo)});
            }
        }
        const Relatorio& r = relatorios()[relatorio];
        const DocumentoRelatorio doc = r.gerar(m_amb.dtm->sqlCon());
        // Nothing may have been shortened. The message lists every shortened text.
        QVERIFY2(doc.encurtados().isEmpty(), qPrintable(doc.encurtados().join(QLatin1Char('\n'))));

        const QString pdf = m_dir.filePath(QStringLiteral("rel.pdf"));
        const QString html = m_dir.filePath(QStringLiteral("rel.html"));
        ExportacaoRelatorio::exportar(doc, pdf, TRecTipoArq::tipos().at(0));
        // pdftotext must succeed; its word boxes are the reference for the checks below.
        QCOMPARE(executar(QStringLiteral("pdftotext"), {QStringLiteral("-bbox-layout"), pdf, html}).codigo, 0);
        const QList<PaginaPdf> paginas = lerPalavras(html);
        // One PDF page for each page the engine built, so the page index n can address
        // doc.paginas.
        QCOMPARE(paginas.size(), static_cast<qsizetype>(doc.paginas.size()));

        for (int n = 0; n < paginas.size(); ++n) {
            const PaginaPdf& p = paginas[n];
            // The printable area is the page shrunk by the margin less the tolerance on each side.
            // With 18 pt margins and 0.6 pt tolerance, each edge moves in by 17.4 pt.
            const QRectF util = QRectF(QPointF(0, 0), p.tamanho)
                                    .adjusted(Margem - Tolerancia, Margem - Tolerancia, Tolerancia - Margem,
                                              Tolerancia - Margem);
            const QString onde = QStringLiteral("página %1: ").arg(n + 1);
            QVERIFY2(p.tem(QStringLiteral("Página")), qPrintable(onde));  // the words were read
            // With long names, every page must still carry the logo image item.
            if (longos) {
                const auto& itens = doc.paginas[n].itens;
                QVERIFY2(std::any_of(itens.begin(), itens.end(),
                                     [](const ItemRelatorio& i) { return i.tipo == ItemRelatorio::Tipo::Imagem; }),
                         qPrintable(onde + QStringLiteral("sem logotipo")));
            }
            for (int i = 0; i < p.palavras.size(); ++i) {
                const Palavra& a = p.palavras[i];
                QVERIFY2(util.contains(a.caixa), qPrintable(onde + a.texto));
                for (int j = i + 1; j < p.palavras.size(); ++j) {
                    // The overlap is shrunk by the tolerance on each side, so words sharing a
                    // strip 1.2 pt wide or less still pass. Boxes that do not meet give an empty
                    // intersection, which stays invalid after the shrink.
                    const QRectF comum = a.caixa.intersected(p.palavras[j].caixa)
                                             .adjusted(Tolerancia, Tolerancia, -Tolerancia, -Tolerancia);
                    QVERIFY2(!comum.isValid() || comum.isEmpty(),
                             qPrintable(onde + a.texto + QStringLiteral(" × ") + p.palavras[j].texto));
                }
            }
            // A page with a row of the table (its cost cells) has its headings.
            if (!r.cabecalhos.isEmpty() && p.tem(QStringLiteral("R$")))
                for (const QString& c : r.cabecalhos)
                    QVERIFY2(p.tem(c), qPrintable(onde + c));
        }
    }
};

QTEST_MAIN(TstLeiauteRelatorios)
#include "tst_leiauterelatorios.moc"
