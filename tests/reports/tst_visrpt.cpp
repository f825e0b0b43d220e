// The report viewer, the export dialog and the formulation report's
// selection window, offscreen on the demo database.
#include "tests/support/AbridorFalso.h"
#include "tests/support/AmbienteJanela.h"
#include "tests/support/DigitacaoTeste.h"

#include "data/Pastas.h"
#include "reports/ExportacaoRelatorio.h"
#include "reports/GeradorRelatorio.h"
#include "reports/TdtmRptForm.h"
#include "reports/ui/TNdlgVisRpt.h"
#include "reports/ui/TNdtmRptExpRB.h"
#include "reports/ui/TdlgRptForm.h"
#include "reports/ui/VistaPagina.h"
#include "ui/controls/TNBitBtn.h"
#include "ui/framework/TframeSelForm.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QScrollArea>
#include <QStatusBar>

namespace {

// `n` pages of the given size with their number on them.
DocumentoRelatorio paginas(int n, QSizeF tamanho = {210, 297})
{
    DefinicaoRelatorio def;
    def.pagina.largura = tamanho.width();
    def.pagina.altura = tamanho.height();
    // One band as tall as n pages: cut into n pages.
    def.titulo = [n, altura = def.pagina.alturaUtil()](ConstrutorBanda& c) {
        for (int i = 0; i < n; ++i)
            c.texto(0, i * altura, 50, QStringLiteral("p%1").arg(i + 1), {});
        c.alturaMinima(n * altura);
    };
    return GeradorRelatorio::gerar(def);
}

}  // namespace

class TstVisRpt : public QObject {
    Q_OBJECT

    AmbienteJanela m_amb;

private slots:
    void initTestCase() { m_amb.iniciar(); }
    void cleanupTestCase() { m_amb.encerrar(); }

    void zoomENavegacao_data()
    {
        QTest::addColumn<QSizeF>("tamanho");
        QTest::newRow("retrato") << QSizeF(210, 297);
        QTest::newRow("paisagem") << QSizeF(297, 210);
    }

    void zoomENavegacao()
    {
        QFETCH(QSizeF, tamanho);
        TNdlgVisRpt v(paginas(3, tamanho));
        QCOMPARE(v.rpt().paginas.size(), std::size_t(3));
        v.resize(900, 700);
        v.show();
        QVERIFY(QTest::qWaitForWindowExposed(&v));

        // Opens at page width; the field shows the zoom computed.
        const int largura = v.area->viewport()->width();
        QVERIFY2(v.vista->width() <= largura && v.vista->width() > largura - 40,
                 qPrintable(QStringLiteral("%1 em %2").arg(v.vista->width()).arg(largura)));
        QCOMPARE(v.edtZoom->text(), QString::number(v.zoom()));

        // A zoom typed in the field; letters change nothing.
        escrever(v.edtZoom, QStringLiteral("50"));
        QTest::keyClick(v.edtZoom, Qt::Key_Return);
        QCOMPARE(v.zoom(), 50);
        const int meia = v.vista->width();
        escrever(v.edtZoom, QStringLiteral("abc"));
        QTest::keyClick(v.edtZoom, Qt::Key_Return);
        QCOMPARE(v.zoom(), 50);
        QCOMPARE(v.edtZoom->text(), QStringLiteral("50"));
        v.actPagina100->trigger();
        QCOMPARE(v.zoom(), 100);
        QVERIFY(qAbs(v.vista->width() - 2 * meia) <= 2);
        v.actPaginaInteira->trigger();
        QVERIFY(v.vista->width() <= v.area->viewport()->width());
        QVERIFY(v.vista->height() <= v.area->viewport()->height());

        // Pages: typed (each key counts), with the buttons, and nothing outside the report.
        escrever(v.edtPagina, QStringLiteral("3"));
        QCOMPARE(v.pagina(), 3);
        QCOMPARE(v.status->currentMessage(), QStringLiteral("Página 3 de 3"));
        QVERIFY(!v.actProxima->isEnabled());
        escrever(v.edtPagina, QStringLiteral("x"));
        QCOMPARE(v.pagina(), 3);
        escrever(v.edtPagina, QStringLiteral("9"));
        QCOMPARE(v.pagina(), 3);
        v.actPrimeira->trigger();
        QCOMPARE(v.pagina(), 1);
        QCOMPARE(v.edtPagina->text(), QStringLiteral("1"));
        v.actProxima->trigger();
        QCOMPARE(v.pagina(), 2);
        v.actUltima->trigger();
        QCOMPARE(v.pagina(), 3);
        v.actAnterior->trigger();
        QCOMPARE(v.pagina(), 2);

        QVERIFY(!v.actExcel->isVisible());
        v.setExportarExcel([](const QString&) {});
        QVERIFY(v.actExcel->isVisible());
    }

    // A report without a title is proposed as "Relatório Kavenor"; forbidden
    // characters leave the proposed name.
    void nomeProposto()
    {
        QString nome;
        quandoModal([&](QWidget* w) {
            nome = qobject_cast<TNdlgVisRpt*>(w)->Nome;
            w->close();
        });
        TNdlgVisRpt::exb(paginas(1), QString());
        QCOMPARE(nome, TNdlgVisRpt::TituloPadrao);

        std::unique_ptr<QFileDialog> d(
            TNdtmRptExpRB::dialogo(QStringLiteral(" Soluções: 1/2 <a> "), QString(), nullptr));
        QCOMPARE(d->selectedFiles().value(0).section(QLatin1Char('/'), -1), QStringLiteral("Soluções 12 a.pdf"));
        QCOMPARE(d->nameFilters().size(), 10);
        QCOMPARE(d->nameFilters().value(3), QStringLiteral("Planilha do Microsoft Excel (*.xlsx)"));
    }

    // "Salvar" starts in the user's folder of the program and proposes the
    // name the document asks for (one formulation's own); "Imprimir" shows
    // a printer.
    void salvarEImprimir()
    {
        DocumentoRelatorio doc = paginas(1);
        doc.nomeArquivo = QStringLiteral("Cobertura 20/05/20");
        TNdlgVisRpt v(doc);
        v.Nome = QStringLiteral("Relatório de Soluções Analítico");
        QString proposto;
        QString pasta;
        quandoModal([&](QWidget* w) {
            auto* d = qobject_cast<QFileDialog*>(w);
            QVERIFY(d);
            proposto = d->selectedFiles().value(0).section(QLatin1Char('/'), -1);
            pasta = d->directory().absolutePath();
            d->reject();
        });
        v.actSalvar->trigger();
        QCOMPARE(proposto, QStringLiteral("Cobertura 200520.pdf"));
        QCOMPARE(pasta, QDir(Pastas::DirUsuario()).absolutePath());
        QVERIFY(!v.actImprimir->icon().pixmap(32).isNull());
        QVERIFY(v.actImprimir->icon().cacheKey() != v.actSalvar->icon().cacheKey());
    }

    // A report saved that no program opens: the user learns where it is.
    void salvoSemPrograma()
    {
        const AbridorFalso abridor(3);
        QTemporaryDir dir;
        const QString arquivo = dir.filePath(QStringLiteral("relatorio.pdf"));
        m_amb.interacao = InteracaoSilenciosa(Interacao::Resposta::Sim);
        quandoModal([&](QWidget* w) {
            auto* d = qobject_cast<QFileDialog*>(w);
            QVERIFY(d);
            d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(arquivo);
            QMetaObject::invokeMethod(d, "accept");
        });
        TNdtmRptExpRB::exbExportar(paginas(1), QStringLiteral("x"), dir.path());
        QVERIFY(QFileInfo::exists(arquivo));
        QTRY_COMPARE(m_amb.interacao.mensagens(),
                     QStringList{QStringLiteral("O arquivo foi salvo em \"%1\", mas nenhum programa do sistema o abriu.")
                                     .arg(QDir::toNativeSeparators(arquivo))});
    }

    // The filter entry decides the format: a spreadsheet under a .pdf name.
    void formatoPeloFiltro()
    {
        QTemporaryDir dir;
        const QString arquivo = dir.filePath(QStringLiteral("planilha.pdf"));
        quandoModal([&](QWidget* w) {
            auto* d = qobject_cast<QFileDialog*>(w);
            QVERIFY(d);
            d->selectNameFilter(QStringLiteral("Planilha do Microsoft Excel (*.xlsx)"));
            // Typed as the user does: the dialog leaves a name box that has the focus alone.
            auto* nome = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(nome);
            nome->setText(arquivo);
            QMetaObject::invokeMethod(d, "accept");
        });
        TNdtmRptExpRB::exbExportar(paginas(1), QStringLiteral("x"), dir.path());
        const auto inicio = [&] {
            QFile f(arquivo);
            return f.open(QIODevice::ReadOnly) ? f.read(4) : QByteArray();
        };
        QCOMPARE(inicio(), QByteArray("PK\x03\x04"));
        QVERIFY(TNdtmRptExpRB::gravar(paginas(1), arquivo, 1));
        QCOMPARE(inicio(), QByteArray("%PDF"));
        m_amb.interacao = InteracaoSilenciosa(Interacao::Resposta::Sim);
        QVERIFY(!TNdtmRptExpRB::gravar(paginas(1), dir.filePath(QStringLiteral("a.odt")), 0));
        QCOMPARE(m_amb.interacao.mensagens(), QStringList{QStringLiteral("Formato não reconhecido: .odt")});
    }

    // "Relatório de Soluções": nothing ticked warns and stays; the ticked
    // formulations go to the viewer under the report's title.
    void selecaoDeSolucoes()
    {
        m_amb.interacao = InteracaoSilenciosa(Interacao::Resposta::Sim);
        QString titulo;
        std::size_t n = 0;
        QVector<int> escolhidas;
        quandoModal([&](QWidget* w) {
            auto* dlg = qobject_cast<TdlgRptForm*>(w);
            QVERIFY(dlg);
            dlg->btnOk->click();
            QVERIFY(dlg->isVisible());
            QCOMPARE(m_amb.interacao.mensagens(),
                     QStringList{QStringLiteral("Para preparar o relatório, é necessário selecionar Soluções.")});
            quandoModal([&](QWidget* v) {
                auto* vis = qobject_cast<TNdlgVisRpt*>(v);
                QVERIFY(vis);
                titulo = vis->Nome;
                n = vis->rpt().paginas.size();
                vis->actFechar->trigger();
            });
            dlg->btnSelTudo->click();
            escolhidas = dlg->frameSelForm->ItensSelecionados();
            dlg->btnOk->click();
        });
        m_amb.frm->acao(QStringLiteral("actRptForm"))->trigger();
        QCOMPARE(titulo, TdtmRptForm::Titulo);
        QCOMPARE(escolhidas.size(), 7);  // every demo formulation
        QVERIFY(n >= 7);
    }
};

QTEST_MAIN(TstVisRpt)
#include "tst_visrpt.moc"
