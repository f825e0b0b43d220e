// The analytical formulation report on the demo database: what it prints,
// read back from the PDF with pdftotext, and every export format read back
// by a reader of its own.
#include "tests/support/AmbienteBanco.h"
#include "tests/support/LeitorXlsx.h"
#include "tests/support/TextoPdf.h"

#include "data/EUserException.h"
#include "reports/ExportacaoRelatorio.h"
#include "reports/ExportadorImagem.h"
#include "reports/TdtmRptForm.h"
#include "formulation/TfchForm.h"

#include <QImageReader>
#include <QProcess>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

// Formulation 1 solved with MAP priced in dollars at a stored rate of 5.2
// (the settings say 5.0); Sulfato de Amônio and Cálcio are candidates left
// at 0. Formulation 5, a fertilisation, has no solution yet.
const QStringList Solucao{
    "update Form set Form_OtimizStatus = 1, Form_Custo = 1518.6, Form_CotDolar = 5.2, Form_Qt = 100 where Form_Id = 1",
    "update RelFormProd set RelFormProd_Qt = 300, RelFormProd_Prop = 30, RelFormProd_CustoTotal = 183 "
    "where Form_Id = 1 and Prod_Id = 4",
    "update RelFormProd set RelFormProd_Qt = 200, RelFormProd_Prop = 20, RelFormProd_CustoTotal = 610 "
    "where Form_Id = 1 and Prod_Id = 1",
    "update RelFormProd set RelFormProd_Qt = 500, RelFormProd_Prop = 50, RelFormProd_CustoTotal = 725 "
    "where Form_Id = 1 and Prod_Id = 6",
    "update RelFormNutr set RelFormNutr_Qt = 45, RelFormNutr_Prop = 4.5 where Form_Id = 1 and Nutr_Id = 1",
    "update RelFormNutr set RelFormNutr_Qt = 140, RelFormNutr_Prop = 14 where Form_Id = 1 and Nutr_Id = 2",
    "update RelFormNutr set RelFormNutr_Qt = 80, RelFormNutr_Prop = 8 where Form_Id = 1 and Nutr_Id = 3",
    "update RelFormNutr set RelFormNutr_Qt = 0, RelFormNutr_Prop = 0 where Form_Id = 1 and Nutr_Id = 4",
    "update Form set Form_Qt = 12.5 where Form_Id = 5",
};

// Looks for a run of adjacent cells, anywhere in any row, that equals the piece exactly and in
// order. The bound `i + trecho.size() <= l.size()` keeps each window inside the row, so rows
// shorter than the piece are skipped. For example, a piece of two cells in a row of five cells is
// tried at positions 0 to 3.
bool temLinha(const QList<QStringList>& linhas, const QStringList& trecho)
{
    for (const QStringList& l : linhas)
        for (int i = 0; i + trecho.size() <= l.size(); ++i)
            if (l.mid(i, trecho.size()) == trecho)
                return true;
    // Reached only when no row holds the piece, including when the sheet has no rows at all.
    return false;
}

}  // namespace

// Qt runs these slots in the order they are declared, after initTestCase. adubacaoEmToneladas
// changes formulation 5 in the database, but m_doc was built before that, so later slots still see
// formulation 5 without a solution.
class TstRptForm : public QObject {
    Q_OBJECT

    AmbienteBanco m_amb;
    // Every file the tests write goes into this folder, so the runs leave nothing behind once the
    // object is destroyed.
    QTemporaryDir m_dir;
    // Built once in initTestCase from formulations 1 and 5. pdf, nomeArquivo, formatos and falhas
    // all read it, and formatos edits only a copy of it.
    DocumentoRelatorio m_doc;

    QString arquivo(const QString& nome) const { return m_dir.filePath(nome); }

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        m_amb.iniciar();
        // The solution must be in the database before the report is generated, because gerar reads
        // the formulation rows when it is called.
        executarSql(m_amb.dtm->sqlCon(), Solucao);
        TdtmRptForm rpt(m_amb.dtm->sqlCon());
        // With two formulations the document has at least two pages, since each formulation starts
        // its own page.
        m_doc = rpt.gerar({1, 5});
    }

    void pdf()
    {
        const QString pdf = arquivo(QStringLiteral("analitico.pdf"));
        // The first entry of the type list is exported and then read back as a PDF.
        ExportacaoRelatorio::exportar(m_doc, pdf, TRecTipoArq::tipos().at(0));
        const Processo texto =
            executar(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        QCOMPARE(texto.codigo, 0);
        // pdftotext ends each page with a form feed, so the final separator leaves an empty or
        // blank last piece. That piece is dropped so the page count matches the document.
        QStringList paginas = texto.saida.split(QLatin1Char('\f'));
        if (paginas.last().trimmed().isEmpty())
            paginas.removeLast();
        const int n = static_cast<int>(paginas.size());
        QCOMPARE(n, static_cast<int>(m_doc.paginas.size()));
        // Formulations 1 and 5 each start a page, so fewer than two pages would mean they were
        // merged.
        QVERIFY(n >= 2);
        for (int i = 0; i < n; ++i)
            QVERIFY2(paginas[i].contains(QStringLiteral("Página %1 de %2").arg(i + 1).arg(n)), qPrintable(paginas[i]));

        // Every page headed by the company and the title, and footed by the title.
        const QString titulo = TdtmRptForm::Titulo;
        for (int i = 0; i < n; ++i) {
            // One occurrence of the title is in the header and one is in the footer, so any other
            // count means a missing or extra copy.
            QCOMPARE(paginas[i].count(titulo), 2);
            // Only the first four lines of the page count as the header.
            QVERIFY(paginas[i].section(QLatin1Char('\n'), 0, 3).contains(QStringLiteral("Agronutri Consultoria")));
        }

        // Each formulation starts a page of its own.
        const QString& p1 = paginas[0];
        // Formulation 1's name and figures are on the first page, and formulation 5's name is not.
        QVERIFY(p1.contains(QStringLiteral("04-14-08")));
        QVERIFY(!p1.contains(QStringLiteral("Adubação Soja")));
        QVERIFY(p1.contains(QStringLiteral("100,00 %")));
        QVERIFY(p1.contains(QStringLiteral("R$ 1.518,60")));  // money as everywhere else
        QVERIFY(p1.contains(QStringLiteral("R$ 5,2000")));
        QVERIFY(p1.contains(QStringLiteral("05/08/2024")));
        QVERIFY(p1.contains(QStringLiteral("atualizado")));
        // QStringList::indexOf with a regular expression needs the whole page to match, so the
        // pattern is wrapped in `.*` and `(?s)` lets it cross line breaks. A result above 0 means
        // formulation 5 is on a later page than formulation 1.
        const int p5 = static_cast<int>(paginas.indexOf(QRegularExpression(QStringLiteral("(?s).*Adubação Soja.*"))));
        QVERIFY(p5 > 0);

        // Dollar costs at the formulation's stored rate, not the current one.
        const QString tudo = paginas.join(QLatin1Char('\n'));
        QVERIFY(tudo.contains(QStringLiteral("R$ 3.172,00")));  // 610 US$ x 5,2
        QVERIFY(tudo.contains(QStringLiteral("R$ 951,60")));  // 183 US$ x 5,2
        // 183 US$ at the current 5,0 would give this figure, so its absence shows the stored 5,2
        // was used.
        QVERIFY(!tudo.contains(QStringLiteral("R$ 915,00")));  // at the current 5,0
        QVERIFY(tudo.contains(QStringLiteral("300,00 Kg")));
        QVERIFY(tudo.contains(QStringLiteral("30,0%")));

        // Nothing at 0: no raw material, and no nutrient in the nutrient section.
        QVERIFY(!tudo.contains(QStringLiteral("Sulfato de Amônio")));
        // Takes the text between the nutrient heading and the raw-material heading, so the check
        // on calcium looks only at the nutrient section.
        const QString secaoNutr = p1.section(QStringLiteral("Composição Nutricional da Solução"), 1)
                                      .section(QStringLiteral("Composição de Matérias-Primas da Solução"), 0, 0);
        QVERIFY(secaoNutr.contains(QStringLiteral("Fósforo (P2O5)")));
        QVERIFY(!secaoNutr.contains(QStringLiteral("Cálcio")));

        // A formulation without a solution prints its header and empty sections.
        const QString& sem = paginas[p5];
        QVERIFY(sem.contains(QStringLiteral("0,01 ton")));  // 12,5 kg, in tonnes as the window shows it
        for (const char* secao : {"Composição Nutricional da Solução", "Composição de Matérias-Primas da Solução",
                                  "(por níveis de inclusão)", "Composição Nutricional das Matérias-Primas da Solução"})
            QVERIFY2(sem.contains(QString::fromUtf8(secao)), secao);
        // This label begins the block for each raw material, and a formulation with no solution
        // has none.
        QVERIFY(!sem.contains(QStringLiteral("Matéria-Prima:")));

        // A valid file with its fonts embedded (the "emb" column of pdffonts).
        QCOMPARE(executar(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf}).codigo, 0);
        // The first two lines of pdffonts output are its column headings and rule, so they are
        // skipped.
        const QStringList fontes = executar(QStringLiteral("pdffonts"), {pdf}).saida.split(QLatin1Char('\n')).mid(2);
        QVERIFY(fontes.join(QString()).contains(QStringLiteral("Liberation")));
        // Each font line must read yes in the emb column, then two yes/no columns, then the object
        // and generation numbers.
        for (const QString& f : fontes)
            if (!f.trimmed().isEmpty())
                QVERIFY2(f.contains(QRegularExpression(QStringLiteral("\\syes(\\s+(yes|no)){2}\\s+\\d+\\s+\\d+\\s*$"))),
                         qPrintable(f));
    }

    // The report of one formulation is saved under its name; of several,
    // under the report's title.
    void nomeArquivo()
    {
        TdtmRptForm rpt(m_amb.dtm->sqlCon());
        // A single formulation gives its own name as the file name.
        QCOMPARE(rpt.gerar({5}).nomeArquivo, QStringLiteral("Adubação Soja"));
        // The shared document covers two formulations, so its file name is empty.
        QCOMPARE(m_doc.nomeArquivo, QString());
    }

    // The demo fertilisation optimised: the quantity printed (tonnes, as the
    // window shows it) is its raw materials' kilograms.
    void adubacaoEmToneladas()
    {
        // Opens formulation 5 for editing through the form type, and the callback runs Otimizar on
        // the opened form, so the solution comes from the real optimiser rather than from SQL.
        TfchFormTipo::instancia().execPropProc(faEdt, QStringLiteral("Form_Id"), 5, QString(), QVariant(), QString(),
                                               nullptr,
                                               [](TNBaseFicha& f) { static_cast<TfchForm&>(f).Otimizar(); });
        // Status 1 is the value Solucao sets for a solved formulation.
        QCOMPARE(valorSql(m_amb.dtm->sqlCon(), QStringLiteral("select Form_OtimizStatus from Form where Form_Id = 5"))
                     .toInt(),
                 1);
        TdtmRptForm rpt(m_amb.dtm->sqlCon());
        const QStringList paginas = paginasDoPdf(rpt.gerar({5}), arquivo(QStringLiteral("adubacao.pdf")));
        QVERIFY(!paginas.isEmpty());
        const QString texto = paginas.join(QLatin1Char('\n'));
        // Captures a Brazilian-formatted number such as "1.234,56" that is followed by "ton".
        const QRegularExpression qt(QStringLiteral("Quantidade:\\s+([\\d.]+,\\d+) ton"));
        const QRegularExpressionMatch m = qt.match(texto);
        QVERIFY2(m.hasMatch(), qPrintable(texto));
        const double toneladas = QLocale().toDouble(m.captured(1));
        // Everything after the raw-material heading is searched, and every "Kg" figure in it is
        // added to the sum.
        const QString secao = texto.section(QStringLiteral("Composição de Matérias-Primas da Solução"), 1, 1);
        double kg = 0;
        auto it = QRegularExpression(QStringLiteral("([\\d.]+,\\d+) Kg")).globalMatch(secao);
        while (it.hasNext())
            kg += QLocale().toDouble(it.next().captured(1));
        QVERIFY(kg > 0);
        // Tonnes are printed with two decimals, so rounding can shift the printed value by up to
        // 0,005 t. That is 5 kg, which is why 5 kg is the tolerance.
        QVERIFY2(std::abs(toneladas * 1000 - kg) <= 5, qPrintable(QStringLiteral("%1 t, %2 kg").arg(toneladas).arg(kg)));
        const double guardado =
            valorSql(m_amb.dtm->sqlCon(), QStringLiteral("select Form_Qt from Form where Form_Id = 5")).toDouble();
        // Form_Qt is stored in kilograms, so after optimisation it must agree with the printed
        // kilograms.
        QVERIFY(std::abs(guardado - kg) < 0.05);
    }

    void formatos_data()
    {
        QTest::addColumn<int>("tipo");
        // There is one data row per export type, named after its text, and the row carries the
        // type's index.
        for (int i = 0; i < static_cast<int>(TRecTipoArq::tipos().size()); ++i)
            QTest::newRow(qPrintable(TRecTipoArq::tipos().at(i).texto)) << i;
    }

    void formatos()
    {
        QFETCH(int, tipo);
        const TRecTipoArq& t = TRecTipoArq::tipos().at(tipo);
        // The file name joins the type's DeviceType and extension, so each type writes a file of
        // its own in the shared folder.
        const QString nome = arquivo(QStringLiteral("rel-%1.%2").arg(t.DeviceType, t.ext));
        // A name holding control characters, which XML cannot hold at all.
        DocumentoRelatorio doc = m_doc;
        doc.paginas.front().itens.front().texto += QStringLiteral("\x1B[31m\x01");
        ExportacaoRelatorio::exportar(doc, nome, t);
        QVERIFY(QFileInfo::exists(nome));
        // No hidden file named after the output may be left in the folder, so nothing written
        // along the way survives a finished export.
        QVERIFY(QDir(m_dir.path())
                    .entryList({QLatin1Char('.') + QFileInfo(nome).fileName() + QStringLiteral("*")},
                               QDir::Files | QDir::Hidden)
                    .isEmpty());
        // The checks are chosen by DeviceType. Any value not listed below is handled as a picture
        // format.
        const QString& d = t.DeviceType;

        if (d == QLatin1String("PDF")) {
            const Processo info = executar(QStringLiteral("pdfinfo"), {nome});
            QCOMPARE(info.codigo, 0);
            QVERIFY(
                info.saida.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\b").arg(m_doc.paginas.size()))));
        } else if (d == QLatin1String("DOC")) {
            // The Word file is a zip package, and its body part is read through LeitorXlsx::parte.
            const QString xml = QString::fromUtf8(LeitorXlsx::parte(nome, QStringLiteral("word/document.xml")));
            QXmlStreamReader leitor(xml);
            // Reading to the end makes QXmlStreamReader report any malformed content, including
            // raw control characters.
            while (!leitor.atEnd())
                leitor.readNext();
            QVERIFY2(!leitor.hasError(), qPrintable(leitor.errorString()));
            // The control characters appear as literal backslash-escaped text, which XML can hold.
            QVERIFY(xml.contains(QStringLiteral("\\x1B[31m\\x01")));
            QVERIFY(xml.contains(QStringLiteral("R$ 3.172,00")));
            // There is one explicit page break between pages, so a document of two pages has
            // exactly one.
            QCOMPARE(static_cast<std::size_t>(xml.count(QStringLiteral("w:type=\"page\""))), m_doc.paginas.size() - 1);
            QVERIFY(!LeitorXlsx::parte(nome, QStringLiteral("[Content_Types].xml")).isEmpty());
        } else if (d == QLatin1String("XLSReport")) {
            const QList<QStringList> linhas = LeitorXlsx(nome).linhas();
            // The title must stand alone in a cell.
            QVERIFY(temLinha(linhas, {TdtmRptForm::Titulo}));
            // The formatted cells of the MAP row must sit side by side in this order.
            QVERIFY(temLinha(linhas,
                             {QStringLiteral("MAP (Fosfato Monoamônico)"), QStringLiteral("300,00 Kg"),
                              QStringLiteral("30,0%"), QStringLiteral("R$ 3.172,00"), QStringLiteral("R$ 951,60")}));
        } else if (d == QLatin1String("XLSData")) {
            // Values of the data, numbers as numbers; captions are not data.
            const QList<QStringList> linhas = LeitorXlsx(nome).linhas();
            // The same MAP row holds unformatted numbers here: "3172" rather than "R$ 3.172,00",
            // and "951.6" with a dot.
            QVERIFY(temLinha(linhas, {QStringLiteral("MAP (Fosfato Monoamônico)"), QStringLiteral("300"),
                                      QStringLiteral("30"), QStringLiteral("3172"), QStringLiteral("951.6")}));
            // No cell may be exactly the column caption.
            QVERIFY(!temLinha(linhas, {QStringLiteral("Matéria-Prima")}));
            // The formulation's header line by line, each left to right.
            QVERIFY(temLinha(linhas, {QStringLiteral("04-14-08"), QStringLiteral("Fórmula"), QStringLiteral("05/08/2024")}));
            // The header figures of formulation 1 are its status, cost, quantity and stored rate,
            // written as plain numbers.
            QVERIFY(temLinha(linhas, {QStringLiteral("atualizado"), QStringLiteral("1518.6"), QStringLiteral("100"),
                                      QStringLiteral("5.2")}));
        } else if (d == QLatin1String("TextFile")) {
            QFile f(nome);
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QString texto = QString::fromUtf8(f.readAll());
            // Pages are separated by form feeds, so there is one fewer form feed than there are
            // pages.
            QCOMPARE(static_cast<std::size_t>(texto.count(QLatin1Char('\f'))), m_doc.paginas.size() - 1);
            QVERIFY(texto.contains(
                QStringLiteral("MAP (Fosfato Monoamônico)\t300,00 Kg\t30,0%\tR$ 3.172,00\tR$ 951,60\n")));
        } else if (d == QLatin1String("ReportTextFile")) {
            // Right-aligned columns end in the same character column as their title.
            QFile f(nome);
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QStringList linhas = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
            // The raw-material table's heading row is the one that contains "Matéria-Prima" and
            // ends with the last column, "Custo Total".
            const auto titulo = std::find_if(linhas.begin(), linhas.end(), [](const QString& l) {
                return l.contains(QStringLiteral("Matéria-Prima")) && l.endsWith(QStringLiteral("Custo Total"));
            });
            QVERIFY(titulo != linhas.end());
            int linhasDeMateria = 0;
            // The rows after the heading are taken for as long as they hold a quantity in
            // kilograms, and the loop stops at the first row that does not.
            for (auto l = titulo + 1; l != linhas.end() && l->contains(QStringLiteral(" Kg "));
                 ++l, ++linhasDeMateria) {
                // Each data row has the heading's width, so the last column ends flush with "Custo
                // Total".
                QCOMPARE(l->size(), titulo->size());
                // "Kg" has 2 characters and "Quantidade" has 10, so their ends must fall in the
                // same column. If "Quantidade" starts at column 40, "Kg" must start at column 48.
                QCOMPARE(l->indexOf(QStringLiteral("Kg")) + 2, titulo->indexOf(QStringLiteral("Quantidade")) + 10);
            }
            // Formulation 1 has three raw materials with nonzero quantities in Solucao.
            QCOMPARE(linhasDeMateria, 3);
        } else {
            // Pictures: one file per page, each read back at the page's size.
            for (int p = 1; p <= static_cast<int>(m_doc.paginas.size()); ++p) {
                // Each page's file is named by arquivoDaPagina, whose naming nomesDasPaginas
                // checks.
                QImageReader leitor(ExportadorImagem::arquivoDaPagina(nome, p));
                // QImageReader reports JPEG files as "jpeg", so the "jpg" extension is mapped
                // before comparing.
                QCOMPARE(leitor.format(), t.ext == QLatin1String("jpg") ? QByteArray("jpeg") : t.ext.toLatin1());
                const QImage img = leitor.read();
                QVERIFY2(!img.isNull(), qPrintable(leitor.errorString()));
                QCOMPARE(img.size(), QSize(1240, 1754));  // A4 at 150 dpi
            }
            // The file for one page past the last must not exist, which shows no extra page was
            // written.
            QVERIFY(!QFileInfo::exists(
                ExportadorImagem::arquivoDaPagina(nome, static_cast<int>(m_doc.paginas.size()) + 1)));
        }
    }

    void nomesDasPaginas_data()
    {
        QTest::addColumn<QString>("arquivo");
        QTest::addColumn<int>("pagina");
        QTest::addColumn<QString>("esperado");
        // Page 1 keeps the name unchanged. Later pages put the number before the last extension,
        // dots in folder or file names do not count as the extension, and a name with no extension
        // gets the number at its end.
        QTest::newRow("primeira") << "/tmp/rel.png" << 1 << "/tmp/rel.png";
        QTest::newRow("segunda") << "/tmp/rel.png" << 2 << "/tmp/rel2.png";
        QTest::newRow("pontos no nome") << "/tmp/a.b/rel.v1.gif" << 12 << "/tmp/a.b/rel.v112.gif";
        QTest::newRow("sem extensão") << "/tmp/rel" << 3 << "/tmp/rel3";
    }

    void nomesDasPaginas()
    {
        QFETCH(QString, arquivo);
        QFETCH(int, pagina);
        QFETCH(QString, esperado);
        // The name depends only on the path and the page number, so no file is needed.
        QCOMPARE(ExportadorImagem::arquivoDaPagina(arquivo, pagina), esperado);
    }

    // A file that cannot be written is a message, and an earlier file
    // of that name is left as it was.
    void falhas()
    {
        // The folder does not exist, so every export type must fail to write.
        const QString semPasta = arquivo(QStringLiteral("nao/existe/rel.xlsx"));
        for (const TRecTipoArq& t : TRecTipoArq::tipos())
            QVERIFY_THROWS_EXCEPTION(EUserException, ExportacaoRelatorio::exportar(m_doc, semPasta, t));

        TdtmRptForm rpt(m_amb.dtm->sqlCon());
        try {
            // An empty selection has to throw. If it returns, QFAIL marks the test as failed.
            rpt.gerar({});
            QFAIL("sem soluções");
        } catch (const EUserException& e) {
            // The exception carries the message that is shown to the user.
            QCOMPARE(e.mensagem(), QStringLiteral("Para preparar o relatório, é necessário selecionar Soluções."));
        }
    }
};

QTEST_MAIN(TstRptForm)
#include "tst_rptform.moc"
