// The client/solutions selection, the spreadsheet from the main window and
// the chart view, offscreen on the demo database.
#include "tests/support/AmbienteJanela.h"
#include "tests/support/LeitorXlsx.h"

#include "data/TConfig.h"
#include "data/dataset/DataSetModel.h"
#include "data/dataset/Field.h"
#include "reports/PintorPizza.h"
#include "reports/ui/GraficoPizza.h"
#include "reports/ui/PlanilhaCliSol.h"
#include "reports/ui/TdlgSelCliLotes.h"
#include "reports/ui/TdlgVisGrp.h"
#include "data/Pastas.h"
#include "ui/TdlgMail.h"
#include "ui/controls/TNBitBtn.h"
#include "ui/controls/TNDBGrid.h"
#include "ui/controls/TNDBLookupComboBox.h"
#include "ui/framework/Tfm2btnHorz.h"
#include "ui/framework/TfmGridMultiSel.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QImageReader>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// Ticks the row of the formulation named `nome`.
void marcar(TdlgSelCliLotes& dlg, const QString& nome)
{
    // Takes the selection grid's model and finds the name column once, so the loop only has to
    // compare text.
    ds::DataSetModel* m = dlg.fmGridSel1->grdMultiSel->modelo();
    const int colNome = m->columnOf(QStringLiteral("FORM_NOME"));
    // The search stops at the first row whose name matches. Ticking works through the model's
    // CheckStateRole, the same way a click on the check box would.
    for (int l = 0; l < m->rowCount(); ++l)
        if (m->index(l, colNome).data().toString() == nome) {
            QVERIFY(m->setData(m->index(l, m->columnOf(QStringLiteral("SEL"))), Qt::Checked, Qt::CheckStateRole));
            return;
        }
    // This is reached only when no row carries that name, and the failure message is the missing
    // name.
    QFAIL(qPrintable(nome));
}

// Returns the text of column `campo` for every row the grid's model currently exposes, in model
// order. Comparing it shows which rows a filter keeps and how they are sorted.
QStringList coluna(TdlgSelCliLotes& dlg, const char* campo)
{
    ds::DataSetModel* m = dlg.fmGridSel1->grdMultiSel->modelo();
    QStringList r;
    for (int l = 0; l < m->rowCount(); ++l)
        r << m->index(l, m->columnOf(QLatin1String(campo))).data().toString();
    return r;
}

// Four slices that add up to 100. The ratios 50/30 and 30/20 are checked against pixel counts in
// graficoSalvo. The last slice is 0 and must leave no pixel of its colour.
const DadosPizza Fatias{
    QStringLiteral("Participação das Matérias-Primas na Solução"),
    {QStringLiteral("Ureia"), QStringLiteral("MAP"), QStringLiteral("Caulim"), QStringLiteral("Zerada")},
    {50, 30, 20, 0}};

}  // namespace

// Every slot shares one started main window environment and one temporary folder. The spreadsheets
// and pictures the tests write go into that folder.
class TstPlanilhaCli : public QObject {
    Q_OBJECT

    AmbienteJanela m_amb;
    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        // The default locale is set before the environment starts, so everything created
        // afterwards uses Brazilian Portuguese.
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        // The environment has to be started before the window it creates can be shown. The test
        // then waits for exposure so the actions and modal dialogs act on a real, visible window.
        m_amb.iniciar();
        m_amb.frm->show();  // the Dulmar command shows with the window
        QVERIFY(QTest::qWaitForWindowExposed(m_amb.frm.get()));
        // A current dollar rate of 5 for the whole run.
        TConfig::setCotDolar(5.0);
        // Formulation 1 gets status 1. In selecao it then reads as "atualizado", and it is the
        // only row the "only up to date" filter keeps. Product 4 is given 300 kg / 30 % in
        // formulations 1 and 2.
        executarSql(m_amb.dtm->sqlCon(), {"update Form set Form_OtimizStatus = 1 where Form_Id = 1",
                                          "update RelFormProd set RelFormProd_Qt = 300, RelFormProd_Prop = 30 "
                                          "where Form_Id in (1, 2) and Prod_Id = 4"});
    }

    void cleanupTestCase() { m_amb.encerrar(); }

    // Clients with their number of formulations; OK wants a client and a
    // ticked formulation; the filter hides what it does not return.
    void selecao()
    {
        // The dialog is shown and exposed before its buttons are clicked, so the clicks act on a
        // visible dialog.
        TdlgSelCliLotes dlg;
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        ds::DataSet& cli = *dlg.sdCli;
        // The clients' dataset holds exactly two rows, each with a SOLUCOES count of its
        // formulations.
        QCOMPARE(cli.recordCount(), 2);
        QStringList clientes;
        // readRow positions the dataset on row i and runs the lambda, so fieldByName reads that
        // row's values. The result is built as "name=count", for example "Fazenda Santa Rita=5".
        for (int i = 0; i < cli.recordCount(); ++i)
            cli.readRow(i, [&] {
                clientes << cli.fieldByName(QStringLiteral("CLI_NOME")).asString() + QLatin1Char('=')
                                + cli.fieldByName(QStringLiteral("SOLUCOES")).asString();
            });
        QCOMPARE(clientes, (QStringList{"Cooperativa Vale Verde=2", "Fazenda Santa Rita=5"}));
        QCOMPARE(cli.fieldByName(QStringLiteral("SOLUCOES")).displayLabel(), QStringLiteral("Soluções"));

        // The number of messages is recorded before the click. value(antes) is then the first
        // message the click produces, and it is empty if none was shown, which fails the
        // comparison.
        const int antes = static_cast<int>(m_amb.interacao.mensagens().size());
        // OK with no client chosen shows a message and leaves the dialog open.
        dlg.fm2btnHorz1->btnOk->click();
        QVERIFY(dlg.isVisible());
        QCOMPARE(m_amb.interacao.mensagens().value(antes),
                 QStringLiteral("Selecione um Cliente / Grupo de Soluções para continuar."));

        // Choosing client 1 loads that client's five formulations into the grid, ordered by name.
        dlg.lkpCli->setKeyValue(1);
        QCOMPARE(coluna(dlg, "FORM_NOME"),
                 (QStringList{"04-14-08", "08-28-16 + B + Zn", "10-10-10", "20-00-20", "Adubação Soja"}));
        QCOMPARE(coluna(dlg, "FORM_OTIMIZSTATUS").mid(0, 2), (QStringList{"atualizado", "não calculado"}));
        QCOMPARE(coluna(dlg, "FORM_TIPO").last(), QStringLiteral("Adubação"));
        ds::DataSetModel* m = dlg.fmGridSel1->grdMultiSel->modelo();
        QCOMPARE(m->headerData(m->columnOf(QStringLiteral("FORM_NOME")), Qt::Horizontal).toString(),
                 QStringLiteral("Solução"));
        QCOMPARE(m->headerData(m->columnOf(QStringLiteral("FORM_OTIMIZSTATUS")), Qt::Horizontal).toString(),
                 QStringLiteral("Otimiz"));

        // Now a client is chosen but nothing is ticked, which produces the second, different
        // message.
        dlg.fm2btnHorz1->btnOk->click();
        QVERIFY(dlg.isVisible());
        QCOMPARE(m_amb.interacao.mensagens().value(antes + 1),
                 QStringLiteral("Selecione alguma Solução para continuar."));

        // A ticked formulation that is not up to date is not returned while filtered.
        marcar(dlg, QStringLiteral("10-10-10"));
        // Both 10-10-10 and 04-14-08 are ticked before the filter is switched on.
        marcar(dlg, QStringLiteral("04-14-08"));
        // With the filter on, only up-to-date rows stay. 10-10-10 drops out of the grid even
        // though it is still ticked.
        dlg.chkAtualizadas->setChecked(true);
        QCOMPARE(coluna(dlg, "FORM_NOME"), QStringList{"04-14-08"});
        QVector<int> ids;
        QString nomes;
        // Collects the ids and names of the ticked rows that are visible, so only id 1 comes back
        // while the filter is on.
        dlg.ColetarSelecionados(QStringLiteral("FORM_ID"), QStringLiteral("FORM_NOME"), ids, nomes);
        QCOMPARE(ids, QVector<int>{1});
        dlg.chkAtualizadas->setChecked(false);
        // With the filter off, both ticked rows come back in grid order, ids 1 and 2, and the
        // names are joined with ", ".
        dlg.ColetarSelecionados(QStringLiteral("FORM_ID"), QStringLiteral("FORM_NOME"), ids, nomes);
        QCOMPARE(ids, (QVector<int>{1, 2}));
        QCOMPARE(nomes, QStringLiteral("04-14-08, 10-10-10"));
        dlg.fm2btnHorz1->btnOk->click();
        // With a client and a ticked formulation, OK closes the dialog as accepted.
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
    }

    // "Soluções do Cliente" from the main window: the client and formulations,
    // then the save dialog with the proposed name, then the workbook.
    void planilhaDoMenu_data()
    {
        // Each row holds the action's object name, the caption the selection dialog must show and
        // the title expected in cell A1.
        QTest::addColumn<QString>("acao");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("titulo");
        QTest::newRow("padrão") << "actXlsCliSol" << PlanilhaCliSol::Caption << "Relatório de Fórmulas do Cliente";
        QTest::newRow("Dulmar") << "actXlsCliSol_Dulmar" << PlanilhaCliSol::CaptionDulmar
                                << "Relatório Dulmar de Fórmulas do Cliente";
    }

    void planilhaDoMenu()
    {
        QFETCH(QString, acao);
        QFETCH(QString, caption);
        QFETCH(QString, titulo);
        // A ".xls" name is typed into the save dialog, yet the workbook is read back under
        // ".xlsx".
        const QString arquivo = m_dir.filePath(acao + QStringLiteral(".xls"));
        QString janela, proposto, filtros;
        QAction* a = m_amb.frm->acao(acao);
        QVERIFY(a->isEnabled());
        // The handler runs on the next modal widget, which is the selection dialog opened by the
        // trigger below. Inside it, the file-dialog handler has to be registered before OK is
        // clicked, because that click opens the save dialog modally.
        quandoModal([&](QWidget* w) {
            auto* dlg = qobject_cast<TdlgSelCliLotes*>(w);
            QVERIFY(dlg);
            janela = dlg->windowTitle();
            dlg->lkpCli->setKeyValue(1);
            QTest::mouseClick(dlg->fmGridSel1->btnSelTodos, Qt::LeftButton);
            quandoModal([&](QWidget* s) {
                auto* d = qobject_cast<QFileDialog*>(s);
                QVERIFY(d);
                // Keeps only the last path segment, which is the proposed file name.
                proposto = d->selectedFiles().value(0).section(QLatin1Char('/'), -1);
                filtros = d->nameFilters().join(QLatin1Char('|'));
                // The path is typed into the dialog's name field and accepted, as a user would do,
                // without a native dialog.
                auto* nome = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                QVERIFY(nome);
                nome->setText(arquivo);
                QMetaObject::invokeMethod(d, "accept");
            });
            dlg->fm2btnHorz1->btnOk->click();
        });
        // trigger returns only after both nested modal dialogs have closed, so the captured values
        // are set by then.
        a->trigger();
        QCOMPARE(janela, caption);
        QCOMPARE(proposto, QStringLiteral("Soluções do cliente - Fazenda Santa Rita.xlsx"));
        QCOMPARE(filtros, QStringLiteral("Planilha do Microsoft Excel (*.xlsx)"));
        QVERIFY(m_amb.erros.isEmpty());
        const LeitorXlsx x(m_dir.filePath(acao + QStringLiteral(".xlsx")));
        QCOMPARE(x.texto("A1"), titulo);
        // At least ten rows: the heading rows plus one row for each of the five formulations.
        QVERIFY(x.linhas().size() >= 5 + 5);  // the five formulations
    }

    // The saved picture is the chart at its size, each slice in its colour
    // and in proportion; a slice at 0 is not drawn.
    void graficoSalvo()
    {
        // The chart sits inside a frame with a layout. The dialog takes ownership of the frame
        // through the unique_ptr.
        auto frame = std::make_unique<QWidget>();
        auto* l = new QVBoxLayout(frame.get());
        l->addWidget(new GraficoPizza(Fatias));
        TdlgVisGrp dlg(std::move(frame), Fatias.titulo);
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Kavenor - Visualização do Gráfico"));
        QVERIFY(dlg.Chart);
        QVERIFY(dlg.actEmail->isEnabled());
        QCOMPARE(dlg.actSalvar->toolTip(), QStringLiteral("Salvar gráfico como imagem"));
        // This size makes the saved chart large enough for the more-than-500-by-400 check.
        dlg.resize(900, 700);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));

        const QString png = m_dir.filePath(QStringLiteral("grafico.png"));
        QVERIFY(dlg.salvar(png));
        QImageReader leitor(png);
        QCOMPARE(leitor.format(), QByteArray("png"));
        const QImage img = leitor.read();
        // The picture has the chart widget's size, not the dialog's.
        QCOMPARE(img.size(), dlg.Chart->size());
        QVERIFY(img.width() > 500 && img.height() > 400);
        // Counts, for each slice, the pixels whose colour is exactly PintorPizza::cor(f).
        // Antialiased edges match no colour, which is why the ratios below allow a 0.15 tolerance.
        QVector<qint64> pixels(Fatias.valores.size(), 0);
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                for (int f = 0; f < pixels.size(); ++f)
                    if (img.pixel(x, y) == PintorPizza::cor(f).rgb())
                        ++pixels[f];
        // The smallest drawn slice, at 20, must still cover more than 2000 pixels. The count is
        // printed on failure.
        QVERIFY2(pixels[2] > 2000, qPrintable(QString::number(pixels[2])));
        QCOMPARE(pixels[3], 0);
        // Area follows value: 50/30 ≈ 1.667 and 30/20 = 1.5, each within 0.15.
        QVERIFY(qAbs(double(pixels[0]) / pixels[1] - 50.0 / 30) < 0.15);
        QVERIFY(qAbs(double(pixels[1]) / pixels[2] - 30.0 / 20) < 0.15);
    }

    // The extension decides the format, in capitals too; another one is refused.
    void formatosDoGrafico_data()
    {
        // Each row maps a file name to the format a reader must detect. An empty format means the
        // save must be refused.
        QTest::addColumn<QString>("arquivo");
        QTest::addColumn<QByteArray>("formato");
        QTest::newRow("jpg") << "g.jpg" << QByteArray("jpeg");
        QTest::newRow("bmp") << "g.bmp" << QByteArray("bmp");
        QTest::newRow("gif") << "g.gif" << QByteArray("gif");
        QTest::newRow("PNG") << "G.PNG" << QByteArray("png");
        QTest::newRow("emf") << "g.emf" << QByteArray();
    }

    void formatosDoGrafico()
    {
        QFETCH(QString, arquivo);
        QFETCH(QByteArray, formato);
        TdlgVisGrp dlg(std::make_unique<GraficoPizza>(Fatias), Fatias.titulo);
        dlg.resize(400, 300);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        const QString nome = m_dir.filePath(arquivo);
        // Errors are cleared so that only this save's message is compared.
        m_amb.erros.clear();
        // salvar returns true exactly when the extension is known, and a file exists only in that
        // case.
        QCOMPARE(dlg.salvar(nome), !formato.isEmpty());
        QCOMPARE(QFileInfo::exists(nome), !formato.isEmpty());
        if (formato.isEmpty()) {
            // The refusal reports the unknown extension and writes no file.
            QCOMPARE(m_amb.erros, QStringList{"Formato não reconhecido: .emf"});
            return;
        }
        QImageReader leitor(nome);
        QCOMPARE(leitor.format(), formato);
        QCOMPARE(leitor.read().size(), dlg.Chart->size());
    }

    // "Enviar por e-mail" writes the chart over one picture in the temporary
    // folder and composes a mail with it; cancelled, nothing goes and the
    // picture stays.
    void graficoPorEmail()
    {
        // The SMTP settings are set before the dialog is created.
        TConfig::setSmtp_Host(QStringLiteral("127.0.0.1"));
        TConfig::setSmtp_UserId(QStringLiteral("agronomo"));
        TConfig::setSmtp_FromAddress(QStringLiteral("joao@kavenor.test"));
        TdlgVisGrp dlg(std::make_unique<GraficoPizza>(Fatias), Fatias.titulo);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        // Any earlier picture is removed, so the checks at the end read the file written by these
        // triggers.
        QFile::remove(TdlgVisGrp::arquivoEmail());
        QStringList anexos;
        // The action is triggered twice, and each time the mail dialog is cancelled after its
        // attachment is recorded. Both rounds must name the same file, which is overwritten rather
        // than added to.
        for (int vez = 0; vez < 2; ++vez) {
            quandoModal([&](QWidget* w) {
                auto* m = qobject_cast<TdlgMail*>(w);
                QVERIFY(m);
                anexos << m->mensagem().anexo;
                m->reject();
            });
            dlg.actEmail->trigger();
        }
        // The attachment is always "kavenor_grp.png" in the process's temporary folder.
        QCOMPARE(anexos, QStringList(2, Pastas::DirTempProcesso() + QStringLiteral("kavenor_grp.png")));
        // After two cancelled mails the picture is still there, as a PNG of the chart's size.
        QImageReader leitor(TdlgVisGrp::arquivoEmail());
        QCOMPARE(leitor.format(), QByteArray("png"));
        QCOMPARE(leitor.read().size(), dlg.Chart->size());
    }

    // The view opens maximised and modal with the chart named for the file.
    void visGrp()
    {
        QString titulo, proposto;
        bool maximizada = false;
        // VisGrp runs the view modally. The handler reads its state and then closes it through
        // actFechar, so that the static call returns.
        quandoModal([&](QWidget* w) {
            auto* v = qobject_cast<TdlgVisGrp*>(w);
            QVERIFY(v);
            titulo = v->windowTitle();
            maximizada = v->windowState().testFlag(Qt::WindowMaximized);
            // The test owns the save dialog it gets back, and only its proposed file name is read.
            std::unique_ptr<QFileDialog> d(v->dialogoSalvar());
            proposto = d->selectedFiles().value(0).section(QLatin1Char('/'), -1);
            v->actFechar->trigger();
        });
        TdlgVisGrp::VisGrp(std::make_unique<GraficoPizza>(Fatias), Fatias.titulo);
        QCOMPARE(titulo, QStringLiteral("Kavenor - Visualização do Gráfico"));
        QVERIFY(maximizada);
        // The proposed name is the chart's title plus ".png".
        QCOMPARE(proposto, Fatias.titulo + QStringLiteral(".png"));
    }
};

QTEST_MAIN(TstPlanilhaCli)
#include "tst_planilhacli.moc"
