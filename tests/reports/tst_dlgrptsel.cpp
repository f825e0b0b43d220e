// The selection dialogs of the raw-material and supplier reports, offscreen
// on the demo database, and the commands that open them.
#include "tests/support/AmbienteJanela.h"

#include "data/TConfig.h"
#include "data/dataset/DataSet.h"
#include "data/dataset/Field.h"
#include "masterdata/ui/TlstForn.h"
#include "reports/TdtmRptCliProd.h"
#include "reports/TdtmRptForn.h"
#include "reports/TdtmRptProd.h"
#include "reports/ui/GradeSelecao.h"
#include "reports/ui/TNdlgVisRpt.h"
#include "reports/ui/TdlgRptCliProd.h"
#include "reports/ui/TdlgRptForn.h"
#include "reports/ui/TdlgRptProd.h"
#include "ui/controls/TNBitBtn.h"
#include "ui/controls/TNDBGrid.h"

#include <QComboBox>
#include <QTabWidget>

namespace {

// Finds the button by object name within the page; a hidden button counts as missing, so a click
// aimed at a page that is not shown is reported.
void clicar(QWidget* pagina, const char* botao)
{
    auto* b = pagina->findChild<TNBitBtn*>(QLatin1String(botao));
    QVERIFY2(b && b->isVisible(), botao);
    b->click();
}

}  // namespace

class TstDlgRptSel : public QObject {
    Q_OBJECT

    AmbienteJanela m_amb;

    // The last message the window environment recorded; with none recorded, value() at index -1
    // gives an empty string.
    QString ultimaMensagem() const { return m_amb.interacao.mensagens().value(m_amb.interacao.mensagens().size() - 1); }

private slots:
    void initTestCase()
    {
        m_amb.iniciar();
        TConfig::setCotDolar(5.0);
    }
    void cleanupTestCase() { m_amb.encerrar(); }

    // OK checks the groups first, then the suppliers, each time bringing
    // up the page concerned; the selection buttons keep the current row.
    void fornecedores()
    {
        // The dialog is shown so that the isVisible checks on its buttons hold.
        TdlgRptForn dlg;
        dlg.show();
        QVERIFY(dlg.grdForn->ItensSelecionados().isEmpty());
        QCOMPARE(dlg.pgc->currentWidget(), dlg.tsForn);

        clicar(dlg.tsForn, "btnProximo");
        QCOMPARE(dlg.pgc->currentWidget(), dlg.tsGrpProd);
        // OK with no group selected shows the message, keeps the dialog open and stays on the
        // groups page.
        clicar(dlg.tsGrpProd, "btnOk");
        QVERIFY(dlg.isVisible());
        QCOMPARE(ultimaMensagem(), TdtmRptForn::MsgSemGrupos);
        QCOMPARE(dlg.pgc->currentWidget(), dlg.tsGrpProd);

        // With every group selected, OK now stops at the suppliers and switches back to their
        // page.
        clicar(dlg.tsGrpProd, "btnSelTudo");
        clicar(dlg.tsGrpProd, "btnOk");
        QVERIFY(dlg.isVisible());
        QCOMPARE(ultimaMensagem(), TdtmRptForn::MsgSemFornecedores);
        QCOMPARE(dlg.pgc->currentWidget(), dlg.tsForn);

        ds::DataSet& forn = *dlg.grdForn->cdsSel;
        // Row 2 is made current first, so the check after the invert shows the current row kept.
        forn.setRecNo(2);
        clicar(dlg.tsForn, "btnInvSel");
        QCOMPARE(forn.recNo(), 2);
        // Inverting an empty selection selects every row.
        QCOMPARE(dlg.grdForn->ItensSelecionados().size(), forn.recordCount());
        clicar(dlg.tsForn, "btnLimparSel");
        QVERIFY(dlg.grdForn->ItensSelecionados().isEmpty());
        forn.edit();
        // The tick is still in edit state, not posted; OK must still count it, as vetSelForn holds
        // just this id.
        dlg.grdForn->fldSel->setValue(true);  // a tick by hand, still pending
        const int escolhido = forn.fieldByName(QStringLiteral("FORN_ID")).asInteger();

        // Rows are neither added nor deleted.
        const int linhas = forn.recordCount();
        dlg.grdForn->grdSel->setFocus();
        // The keys that would add a row and delete one; the record count must not change.
        QTest::keyClick(dlg.grdForn->grdSel, Qt::Key_Insert);
        QTest::keyClick(dlg.grdForn->grdSel, Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(forn.recordCount(), linhas);

        clicar(dlg.tsForn, "btnProximo");
        clicar(dlg.tsGrpProd, "btnAnterior");
        QCOMPARE(dlg.pgc->currentWidget(), dlg.tsForn);
        clicar(dlg.tsForn, "btnProximo");
        clicar(dlg.tsGrpProd, "btnOk");
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(dlg.vetSelForn, QVector<int>{escolhido});
        // The groups selected earlier survive going back and forward between the pages.
        QCOMPARE(dlg.vetSelGrpProd.size(), dlg.grdGrpProd->cdsSel->recordCount());
    }

    // A client given hides its page; none given asks for it first.
    void cliente()
    {
        {
            // Client 1 given: the client page is hidden and the dialog opens on the nutrients page
            // with no way back.
            TdlgRptCliProd dlg(1);
            dlg.show();
            QVERIFY(!dlg.pgc->isTabVisible(dlg.pgc->indexOf(dlg.tsCli)));
            QCOMPARE(dlg.pgc->currentWidget(), dlg.tsNutr);
            QVERIFY(!dlg.tsNutr->findChild<TNBitBtn*>(QStringLiteral("btnAnterior"))->isVisible());
            clicar(dlg.tsNutr, "btnOk");
            QCOMPARE(ultimaMensagem(), TdtmRptProd::MsgSemNutrientes);
            clicar(dlg.tsNutr, "btnSelTudo");
            clicar(dlg.tsNutr, "btnOk");
            QCOMPARE(dlg.result(), int(QDialog::Accepted));
            QCOMPARE(dlg.Cli_Id, 1);
            // btnSelTudo selects all 12 nutrients in the demo database.
            QCOMPARE(dlg.vetSelNutr.size(), 12);
        }
        TdlgRptCliProd dlg;
        dlg.show();
        QCOMPARE(dlg.pgc->currentWidget(), dlg.tsCli);
        // Two clients are listed and none is chosen at start.
        QCOMPARE(dlg.cboCli->count(), 2);
        QCOMPARE(dlg.cboCli->currentIndex(), -1);
        clicar(dlg.tsCli, "btnProximo");
        clicar(dlg.tsNutr, "btnSelTudo");
        clicar(dlg.tsNutr, "btnOk");
        // With no client chosen, OK shows the message and brings the client page up.
        QCOMPARE(ultimaMensagem(), TdtmRptCliProd::MsgSemCliente);
        QCOMPARE(dlg.pgc->currentWidget(), dlg.tsCli);
        dlg.cboCli->setCurrentIndex(dlg.cboCli->findText(QStringLiteral("Cooperativa Vale Verde")));
        clicar(dlg.tsCli, "btnProximo");
        clicar(dlg.tsNutr, "btnOk");
        QCOMPARE(dlg.Cli_Id, 2);
    }

    // The main window's command, through the dialog, to the viewer.
    void bibliotecaPeloMenu()
    {
        QString titulo;
        std::size_t paginas = 0;
        quandoModal([&](QWidget* w) {
            auto* dlg = qobject_cast<TdlgRptProd*>(w);
            QVERIFY(dlg);
            clicar(dlg->tsProd, "btnSelTudo");
            clicar(dlg->tsProd, "btnProximo");
            clicar(dlg->tsNutr, "btnOk");
            QCOMPARE(ultimaMensagem(), TdtmRptProd::MsgSemNutrientes);
            // The viewer handler is registered after the refused OK and before the OK that opens
            // the report.
            quandoModal([&](QWidget* v) {
                auto* vis = qobject_cast<TNdlgVisRpt*>(v);
                QVERIFY(vis);
                titulo = vis->Nome;
                paginas = vis->rpt().paginas.size();
                vis->actFechar->trigger();
            });
            clicar(dlg->tsNutr, "btnSelTudo");
            clicar(dlg->tsNutr, "btnOk");
        });
        m_amb.frm->acao(QStringLiteral("actRptProd"))->trigger();
        QCOMPARE(titulo, TdtmRptProd::TituloVisualizador);
        // The report from all products and nutrients has two pages.
        QCOMPARE(paginas, std::size_t(2));
    }

    // The supplier list's "Relatório": the current supplier with its raw materials.
    void relatorioDaListaDeFornecedores()
    {
        QString titulo;
        int fornecedores = 0;
        m_amb.naLista("actForn", [&](TNdlgLista& l) {
            // actForn opens this list type, so the static_cast reaches its btnRelatorio.
            auto& lista = static_cast<TlstForn&>(l);
            QVERIFY(lista.btnRelatorio->isEnabled());
            // Supplier 3 is made current; the report must cover only it.
            QVERIFY(lista.cdsMestre().locate(QStringLiteral("FORN_ID"), 3));
            quandoModal([&](QWidget* v) {
                auto* vis = qobject_cast<TNdlgVisRpt*>(v);
                QVERIFY(vis);
                titulo = vis->Nome;
                for (const PaginaRelatorio& p : vis->rpt().paginas)
                    for (const ItemRelatorio& i : p.itens)
                        fornecedores += i.texto == QStringLiteral("Fornecedor:");
                vis->actFechar->trigger();
            });
            lista.btnRelatorio->click();
        });
        QCOMPARE(titulo, TdtmRptForn::TituloFornProd);
        QCOMPARE(fornecedores, 1);
    }
};

QTEST_MAIN(TstDlgRptSel)
#include "tst_dlgrptsel.moc"
