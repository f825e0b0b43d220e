// The raw-material, supplier and unit-converter windows, from the main
// window, on a real database.
#include "tests/support/AmbienteJanela.h"
#include "tests/support/DigitacaoTeste.h"
#include "tests/support/FixtureSql.h"
#include "tests/support/JanelaModalTeste.h"

#include "app/gui/TfrmMenu.h"
#include "data/dataset/DataSetModel.h"
#include "data/dataset/TNSimpleDataSet.h"
#include "formulation/ui/TfchSelCliProdDlg.h"
#include "masterdata/TfchForn.h"
#include "masterdata/TfchProd.h"
#include "masterdata/ui/TdlgConvUnid.h"
#include "masterdata/ui/TfchFornDlg.h"
#include "masterdata/ui/TfchProdDlg.h"
#include "masterdata/ui/TlstForn.h"
#include "masterdata/ui/TlstProd.h"
#include "ui/controls/TNBitBtn.h"
#include "ui/controls/TNDBBitBtn.h"
#include "ui/controls/TNDBComboBox.h"
#include "ui/controls/TNDBEdit.h"
#include "ui/controls/TNDBGrid.h"
#include "ui/controls/TNDBGridPopup.h"
#include "ui/controls/TNDBLookupComboBox.h"
#include "ui/controls/TNJvDBUltimGrid.h"
#include "ui/framework/TNframeGridDep.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QThread>
#include <QtTest>

namespace {

// The row of the lookup's list whose key is `chave`, chosen with Enter.
void escolher(TNDBLookupComboBox* lkp, const QVariant& chave)
{
    // Focus goes to the lookup before dropDown, and the assertion then confirms the list really
    // opened.
    lkp->setFocus();
    lkp->dropDown();
    QVERIFY(lkp->listaAberta());
    TNDBGrid* g = lkp->popup()->grade();
    // The popup grid's dataset is searched by the lookup's own key field, so callers pass a key
    // value, not a row number.
    QVERIFY(g->dataSet()->locate(lkp->gridKeyField(), chave));
    QTest::keyClick(g, Qt::Key_Return);
}

// What the grid's cell editor writes when the user types `texto` in the
// row whose `chave` is `valor`; that row becomes the current one.
void digitar(TNDBGrid* g, const QString& chave, const QVariant& valor, const QString& campo, const QString& texto)
{
    ds::DataSet& d = *g->dataSet();
    QVERIFY(d.locate(chave, valor));
    // recNo counts from 1 and model rows from 0. If locate lands on recNo 3, the index uses row 2.
    const QModelIndex i = g->modelo()->index(d.recNo() - 1, g->modelo()->columnOf(campo));
    QVERIFY2(i.isValid(), qPrintable(campo));
    // Writing through the model with EditRole goes through the same path as the grid's cell
    // editor.
    g->modelo()->setData(i, texto, Qt::EditRole);
}

}  // namespace

class TstDlgProd : public QObject {
    Q_OBJECT

private:
    AmbienteJanela m_amb;
    // Id of the raw material created by the first test. The delete test after it depends on that
    // test having run first and set it.
    int m_novo = 0;
    // Set only by the callback that waitLeftBehind leaves pending. The next test checks it never
    // fires.
    bool m_esperaDeixadaTocou = false;

    QVariant valor(const QString& sql) { return valorSql(m_amb.dtm->sqlCon(), sql); }
    QString ultimoErroBanco() const
    {
        return m_amb.interacao.errosBanco().isEmpty() ? QString() : m_amb.interacao.errosBanco().last().mensagem;
    }

private slots:
    void initTestCase()
    {
        // The Brazilian locale makes "1234,5" parse as a decimal and gives the "US$ 1.234,50" and
        // "13,000000" forms the tests expect.
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        m_amb.iniciar();
    }
    void cleanupTestCase() { m_amb.encerrar(); }

    // Created with a supplier, a group and three contents (one through the
    // converter), listed under its group, and read back the same.
    void rawMaterialCreatedListedAndReopened()
    {
        QString titulo, cabecalhoAcima;
        int atual = 0;
        m_amb.naLista("actMatPrm", [&](TNdlgLista& l) {
            titulo = l.windowTitle();
            quandoModal([&](QWidget* w) {
                auto* dlg = qobject_cast<TfchProdDlg*>(w);
                QVERIFY(dlg);
                escrever(dlg->edtNome, QStringLiteral("Nitrato de Potássio Teste"));
                escrever(dlg->edtCusto, QStringLiteral("1234,5"));
                dlg->cboMoeda->setCurrentIndex(1);
                // In Qt, setCurrentIndex does not emit activated, which only follows user
                // interaction. The signal is emitted so the dialog reacts as it would to a real
                // choice.
                emit dlg->cboMoeda->activated(1);
                escolher(dlg->lkpForn, 3);
                escolher(dlg->lkpGrpProd, 5);
                dlg->pgc->setCurrentWidget(dlg->pgTeores);  // saves the new raw material first
                QCOMPARE(dlg->pgc->currentWidget(), dlg->pgTeores);
                digitar(dlg->grdRPN, QStringLiteral("NUTR_ID1"), 1, QStringLiteral("RELPRODNUTR_QT"),
                        QStringLiteral("13"));
                digitar(dlg->grdRPN, QStringLiteral("NUTR_ID1"), 6, QStringLiteral("RELPRODNUTR_QT"),
                        QStringLiteral("0,5"));
                // Making nutrient 3 the current contents row is what lets the converter's Copiar
                // write its result into that row.
                QVERIFY(dlg->grdRPN->dataSet()->locate(QStringLiteral("NUTR_ID1"), 3));
                // The converter's callback is registered before btnConvUnid is clicked, because it
                // must act inside the converter opened by that click.
                quandoModal([&](QWidget* w2) {
                    auto* conv = qobject_cast<TdlgConvUnid*>(w2);
                    QVERIFY(conv);
                    QVERIFY(conv->btnCopiar->isVisible());
                    digitar(conv->grdConv, QStringLiteral("Origem_Nome"), QStringLiteral("K2O"),
                            QStringLiteral("Origem_Valor"), QStringLiteral("60"));
                    QTest::mouseClick(conv->btnCopiar, Qt::LeftButton);
                });
                QTest::mouseClick(dlg->btnConvUnid, Qt::LeftButton);
                dlg->pgc->setCurrentIndex(0);
                QTest::mouseClick(dlg->btnOk, Qt::LeftButton);
            });
            // The click opens the new-record dialog, which the callback above fills in. After it
            // closes, the list's current row is the new raw material.
            l.btnInc->click();
            ds::DataSet& d = l.cdsMestre();
            atual = d.fieldByName(QStringLiteral("PROD_ID")).asInteger();
            // Walks upward from the current row until the first row with TIPO 1, the group header
            // above it, or until row 0.
            for (int linha = d.recNo() - 1; linha >= 0 && cabecalhoAcima.isEmpty(); --linha)
                d.readRow(linha, [&] {
                    if (d.fieldByName(QStringLiteral("TIPO")).asInteger() == 1)
                        cabecalhoAcima = d.fieldByName(QStringLiteral("PROD_NOME")).asString();
                });
        });
        QCOMPARE(titulo, QStringLiteral("Cadastro de Matérias Primas"));
        m_novo =
            valor(QStringLiteral("select Prod_Id from Prod where Prod_Nome = 'Nitrato de Potássio Teste'")).toInt();
        QVERIFY(m_novo > 0);
        QCOMPARE(atual, m_novo);
        QCOMPARE(cabecalhoAcima, QStringLiteral("Potássicos"));

        QStringList lido;
        quandoModal([&](QWidget* w) {
            auto* dlg = qobject_cast<TfchProdDlg*>(w);
            QVERIFY(dlg);
            lido << dlg->edtNome->text() << dlg->edtCusto->text() << dlg->cboMoeda->currentText()
                 << dlg->lkpForn->text() << dlg->lkpGrpProd->text();
            dlg->pgc->setCurrentWidget(dlg->pgTeores);
            ds::DataSet& t = *dlg->grdRPN->dataSet();
            for (int nutr : {1, 3, 6}) {
                QVERIFY(t.locate(QStringLiteral("NUTR_ID1"), nutr));
                lido << t.fieldByName(QStringLiteral("RELPRODNUTR_QT")).asString();
            }
            dlg->pgc->setCurrentIndex(0);
            QTest::mouseClick(dlg->btnCcl, Qt::LeftButton);
        });
        TfchProdTipo::instancia().exbEdt(QStringLiteral("Prod_Id"), m_novo, QString(), QVariant(), QString());
        // The expected list shows the cost formatted in the chosen currency per tonne. Contents
        // are shown with six decimals, and nutrient 3 holds the converter's copied result, not a
        // typed value.
        QCOMPARE(lido, (QStringList{QStringLiteral("Nitrato de Potássio Teste"), QStringLiteral("US$ 1.234,50 / t"),
                                    QStringLiteral("Dolar"),
                                    QStringLiteral("Porto Sul Importação de Insumos Agrícolas Ltda."),
                                    QStringLiteral("Potássicos"), QStringLiteral("13,000000"),
                                    QStringLiteral("49,809000"), QStringLiteral("0,500000")}));
        QCOMPARE(valor(QStringLiteral("select count(*) from RelProdNutr where Prod_Id = %1").arg(m_novo)).toInt(), 3);
    }

    void deleteRefusedWhileAFormulationUsesIt()
    {
        QVERIFY(m_novo > 0);
        // Linking the new raw material to the first formulation makes the database refuse its
        // deletion. The link is removed at the end so later tests see no such relation.
        const int form = valor(QStringLiteral("select first 1 Form_Id from Form order by Form_Id")).toInt();
        executarSql(
            m_amb.dtm->sqlCon(),
            {QStringLiteral("insert into RelFormProd (Form_Id, Prod_Id) values (%1, %2)").arg(form).arg(m_novo)});
        m_amb.naLista("actMatPrm", [&](TNdlgLista& l) {
            QVERIFY(l.cdsMestre().locate(QStringLiteral("PROD_ID"), m_novo));
            l.btnExc->click();
        });
        QCOMPARE(valor(QStringLiteral("select count(*) from Prod where Prod_Id = %1").arg(m_novo)).toInt(), 1);
        QCOMPARE(ultimoErroBanco(),
                 QStringLiteral("Exclusão não permitida. Há registros de Matérias-Primas de Soluções "
                                "relacionados ao registro de Matéria-Prima"));
        executarSql(m_amb.dtm->sqlCon(), {QStringLiteral("delete from RelFormProd where Prod_Id = %1").arg(m_novo)});
    }

    // The database's refusal is explained, the window stays open with what
    // was typed, and nothing is stored.
    void duplicateNameKeepsTheWindow()
    {
        const int antes = valor(QStringLiteral("select count(*) from Prod")).toInt();
        bool aberta = false;
        QString nome;
        quandoModal([&](QWidget* w) {
            auto* dlg = qobject_cast<TfchProdDlg*>(w);
            QVERIFY(dlg);
            // "Ureia" collides with an existing name, as the expected refusal message shows.
            escrever(dlg->edtNome, QStringLiteral("Ureia"));
            dlg->cboMoeda->setCurrentIndex(0);
            emit dlg->cboMoeda->activated(0);
            QTest::mouseClick(dlg->btnOk, Qt::LeftButton);
            aberta = dlg->isVisible();
            nome = dlg->edtNome->text();
            QTest::mouseClick(dlg->btnCcl, Qt::LeftButton);
        });
        // exbInc opens the dialog for a new record, so no row exists unless the save succeeds.
        TfchProdTipo::instancia().exbInc(QString(), QVariant(), QString());
        QVERIFY(aberta);
        QCOMPARE(nome, QStringLiteral("Ureia"));
        QCOMPARE(ultimoErroBanco(),
                 QStringLiteral("Já existe um outro registro de Matéria-Prima, com os mesmos valores "
                                "para Nome da Matéria-Prima."));
        QCOMPARE(valor(QStringLiteral("select count(*) from Prod")).toInt(), antes);
    }

    // The columns in their order; headers stay through any filter; Editar
    // on one opens nothing.
    void filterKeepsGroupHeaders()
    {
        int linhas = 0, cabecalhos = 0;
        bool abriu = false;
        QStringList colunas;
        m_amb.naLista("actMatPrm", [&](TNdlgLista& l) {
            QAbstractItemModel* m = l.grdMestre->model();
            for (int c = 0; c < m->columnCount(); ++c)
                colunas << m->headerData(c, Qt::Horizontal).toString();
            l.edtFiltro->setText(QStringLiteral("quimimicro"));
            l.aplicarFiltro();
            ds::DataSet& d = l.cdsMestre();
            linhas = d.recordCount();
            for (int i = 0; i < linhas; ++i)
                d.readRow(i, [&] { cabecalhos += d.fieldByName(QStringLiteral("TIPO")).asInteger() == 1; });
            d.first();
            // After first(), the current row is a header, so Editar must open no dialog.
            QVERIFY(static_cast<TlstProd&>(l).cabecalho());
            // This wait gives up after 300 ms, and qWait(400) outlasts it. So abriu stays false
            // unless a window really opened.
            quandoModal(
                [&](QWidget* w) {
                    abriu = true;
                    w->close();
                },
                300);
            l.btnEdt->click();
            QTest::qWait(400);
        });
        QCOMPARE(colunas, (QStringList{QStringLiteral("Matéria Prima"), QStringLiteral("Fornecedor"),
                                       QStringLiteral("Custo ($/t)"), QStringLiteral("Fonte Macro"),
                                       QStringLiteral("Fonte Micro")}));
        const int grupos = valor(QStringLiteral("select count(distinct GrpProd_Id) from Prod")).toInt();
        QCOMPARE(cabecalhos, grupos);
        // Rows that are not headers must be exactly the raw materials of supplier 4, as the filter
        // leaves them.
        QCOMPARE(linhas - cabecalhos, valor(QStringLiteral("select count(*) from Prod where Forn_Id = 4")).toInt());
        QVERIFY(!abriu);
    }

    void converterHandsBackOnlyWhenCopied_data()
    {
        QTest::addColumn<bool>("copiar");
        QTest::addColumn<QVariant>("esperado");
        QTest::newRow("Fechar returns nothing") << false << QVariant();
        QTest::newRow("Copiar returns the current row's result") << true << QVariant(10 / 0.43642);
    }
    void converterHandsBackOnlyWhenCopied()
    {
        QFETCH(bool, copiar);
        QFETCH(QVariant, esperado);
        quandoModal([&](QWidget* w) {
            auto* conv = qobject_cast<TdlgConvUnid*>(w);
            QVERIFY(conv);
            // Typing in the P row last makes it current, which is the row whose result Copiar
            // hands back.
            digitar(conv->grdConv, QStringLiteral("Origem_Nome"), QStringLiteral("P2O5"),
                    QStringLiteral("Origem_Valor"), QStringLiteral("10"));
            digitar(conv->grdConv, QStringLiteral("Origem_Nome"), QStringLiteral("P"), QStringLiteral("Origem_Valor"),
                    QStringLiteral("10"));
            QTest::mouseClick(copiar ? conv->btnCopiar : conv->btnFechar, Qt::LeftButton);
        });
        // With true, the Copiar button is shown. The return value is null when the converter is
        // closed with Fechar.
        const QVariant r = TdlgConvUnid::Exb(true);
        QCOMPARE(r.isNull(), esperado.isNull());
        if (!esperado.isNull())
            QCOMPARE(r.toDouble(), esperado.toDouble());
    }

    void converterFromTheMainWindowIsACalculator()
    {
        bool semCopiar = false;
        quandoModal([&](QWidget* w) {
            auto* conv = qobject_cast<TdlgConvUnid*>(w);
            QVERIFY(conv);
            // Opened from the main window, the converter hides Copiar because there is nowhere to
            // copy to.
            semCopiar = conv->btnCopiar->isHidden();
            conv->btnFechar->click();
        });
        m_amb.frm->acao(QStringLiteral("actConvUnid"))->trigger();
        QVERIFY(semCopiar);
    }

    // A wait for a window that never came must leave the converter alone,
    // whether its time ran out while the event loop was too busy to count
    // it down, or it was left by an earlier test function: its `acao` would
    // write through references to locals that are gone, into whatever the
    // stack holds now (the converter opened by Exb).
    void lapsedWaitLeavesTheConverterAlone()
    {
        // A shared_ptr is captured by value, so the callback owns the flag and never writes
        // through a reference to a finished stack frame.
        auto tocou = std::make_shared<bool>(false);
        quandoModal([tocou](QWidget*) { *tocou = true; }, 50);
        // msleep blocks without processing events, so the 50 ms wait cannot count down while it
        // sleeps.
        QThread::msleep(200);  // no events: the wait's ticks are lost
        quandoModal([](QWidget* w) { w->close(); });
        TdlgConvUnid::Exb(true);
        // The lapsed wait must not have been handed the converter that Exb opened.
        QVERIFY(!*tocou);
    }
    void waitLeftBehind()
    {
        // Leaves a wait pending when the function ends. waitLeftBehindLeavesTheConverterAlone must
        // run right after this for the check to mean anything.
        quandoModal([this](QWidget*) { m_esperaDeixadaTocou = true; });
    }
    void waitLeftBehindLeavesTheConverterAlone()
    {
        quandoModal([](QWidget* w) { w->close(); });
        TdlgConvUnid::Exb(true);
        QVERIFY(!m_esperaDeixadaTocou);
    }

    // A supplier with a wrong CNPJ is stored as typed and shown with a
    // warning; a raw material created from its page is listed and current,
    // and leaves the page when moved to another supplier.
    void supplierAndItsRawMaterials()
    {
        QString aviso, presetForn;
        int linhasAntes = -1, linhasDepois = -1, atual = 0, linhasFim = -1;
        bool relatorio = false, editar = true;
        m_amb.naLista("actForn", [&](TNdlgLista& l) {
            relatorio = static_cast<TlstForn&>(l).btnRelatorio->isEnabled();
            editar = l.btnEdt->isEnabled();
            quandoModal([&](QWidget* w) {
                auto* dlg = qobject_cast<TfchFornDlg*>(w);
                QVERIFY(dlg);
                escrever(dlg->edtRS, QStringLiteral("Adubos Teste Ltda."));
                escrever(dlg->edtCNPJ, QStringLiteral("11.222.333/0001-82"));
                escrever(dlg->edtEmail, QStringLiteral("vendas@teste"));
                // gravarControles must succeed, so the CNPJ warning label is checked after the
                // fields have been written.
                QVERIFY(dlg->gravarControles());  // as leaving the fields does
                aviso = dlg->lblAvisoCNPJ->isVisible() ? dlg->lblAvisoCNPJ->text() : QString();
                dlg->pgc->setCurrentWidget(dlg->pgProd);
                ds::DataSet& p = *dlg->fmProd->dataSet();
                linhasAntes = p.recordCount();
                quandoModal([&](QWidget* w2) {
                    auto* prod = qobject_cast<TfchProdDlg*>(w2);
                    QVERIFY(prod);
                    presetForn = prod->lkpForn->text();
                    escrever(prod->edtNome, QStringLiteral("Torta de Mamona Teste"));
                    prod->cboMoeda->setCurrentIndex(0);
                    emit prod->cboMoeda->activated(0);
                    QTest::mouseClick(prod->btnOk, Qt::LeftButton);
                });
                // Adding from the supplier's page opens the raw-material dialog. The callback
                // above records which supplier it was preset with.
                dlg->fmProd->btnInc->click();
                linhasDepois = p.recordCount();
                atual = p.fieldByName(QStringLiteral("PROD_ID")).asInteger();
                quandoModal([&](QWidget* w2) {
                    auto* prod = qobject_cast<TfchProdDlg*>(w2);
                    QVERIFY(prod);
                    // Moving the raw material to supplier 1 should drop it from this supplier's
                    // page, so the final count is 0.
                    escolher(prod->lkpForn, 1);
                    QTest::mouseClick(prod->btnOk, Qt::LeftButton);
                });
                dlg->fmProd->btnEdt->click();
                linhasFim = p.recordCount();
                dlg->pgc->setCurrentIndex(0);
                QTest::mouseClick(dlg->btnOk, Qt::LeftButton);
            });
            l.btnInc->click();
        });
        QCOMPARE(relatorio, editar);  // the supplier report goes with Editar
        QVERIFY2(aviso.contains(QStringLiteral("CNPJ")), qPrintable(aviso));
        QCOMPARE(valor(QStringLiteral(
                           "select Forn_CNPJ || ' ' || Forn_Email from Forn where Forn_RS = 'Adubos Teste Ltda.'"))
                     .toString(),
                 QStringLiteral("11.222.333/0001-82 vendas@teste"));
        QCOMPARE(presetForn, QStringLiteral("Adubos Teste Ltda."));
        // A newly created supplier starts with no raw materials on its page.
        QCOMPARE(linhasAntes, 0);
        QCOMPARE(linhasDepois, 1);
        QCOMPARE(atual,
                 valor(QStringLiteral("select Prod_Id from Prod where Prod_Nome = 'Torta de Mamona Teste'")).toInt());
        QCOMPARE(linhasFim, 0);
        QCOMPARE(valor(QStringLiteral("select Forn_Id from Prod where Prod_Id = %1").arg(atual)).toInt(), 1);
    }

    void supplierRefusals_data()
    {
        QTest::addColumn<bool>("excluir");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("duplicate name") << false
                                        << "Já existe um outro registro de Fornecedor, com os mesmos valores para "
                                           "Razão Social.";
        QTest::newRow("delete with raw materials") << true
                                                   << "Exclusão não permitida. Há registros de Matérias-Primas "
                                                      "relacionados ao registro de Fornecedor";
    }
    void supplierRefusals()
    {
        QFETCH(bool, excluir);
        QFETCH(QString, mensagem);
        const int antes = valor(QStringLiteral("select count(*) from Forn")).toInt();
        m_amb.naLista("actForn", [&](TNdlgLista& l) {
            if (excluir) {
                // Supplier 1 has raw materials, including the one moved to it earlier, so its
                // deletion is refused.
                QVERIFY(l.cdsMestre().locate(QStringLiteral("FORN_ID"), 1));
                l.btnExc->click();
                return;
            }
            quandoModal([&](QWidget* w) {
                auto* dlg = qobject_cast<TfchFornDlg*>(w);
                QVERIFY(dlg);
                // This name already exists, so Ok must leave the dialog open with the text kept.
                escrever(dlg->edtRS, QStringLiteral("Nutrisolo Fertilizantes Ltda."));
                QTest::mouseClick(dlg->btnOk, Qt::LeftButton);
                QVERIFY(dlg->isVisible());
                QCOMPARE(dlg->edtRS->text(), QStringLiteral("Nutrisolo Fertilizantes Ltda."));
                QTest::mouseClick(dlg->btnCcl, Qt::LeftButton);
            });
            l.btnInc->click();
        });
        QCOMPARE(ultimoErroBanco(), mensagem);
        QCOMPARE(valor(QStringLiteral("select count(*) from Forn")).toInt(), antes);
    }

    // Old data with wrong check digits opens, with the warning; a right
    // number opens without it.
    void storedWrongCnpjOpensWithWarning()
    {
        executarSql(m_amb.dtm->sqlCon(),
                    {QStringLiteral("update Forn set Forn_CNPJ = '22333444000172' where Forn_Id = 2")});
        // Supplier 2 is given a number with wrong check digits and must show the warning. Supplier
        // 1 must open without it.
        for (const auto& [forn, esperado] : {std::pair{2, true}, std::pair{1, false}}) {
            // The flag starts at the opposite of the expected value, so a dialog that never opens
            // fails the comparison.
            bool aviso = !esperado;
            quandoModal([&](QWidget* w) {
                auto* dlg = qobject_cast<TfchFornDlg*>(w);
                QVERIFY(dlg);
                aviso = dlg->lblAvisoCNPJ->isVisible();
                QTest::mouseClick(dlg->btnCcl, Qt::LeftButton);
            });
            TfchFornTipo::instancia().exbEdt(QStringLiteral("Forn_Id"), forn, QString(), QVariant(), QString());
            QCOMPARE(aviso, esperado);
        }
    }

    void clientLibrarySelectionOpensTheRawMaterialList()
    {
        bool visivel = false, listou = false;
        quandoModal([&](QWidget* w) {
            auto* sel = qobject_cast<TfchSelCliProdDlg*>(w);
            QVERIFY(sel);
            visivel = sel->btnCadProd->isVisible();
            // This inner callback is registered before btnCadProd is clicked. It records whether
            // the window that opens is the raw-material list, then closes it.
            quandoModal([&](QWidget* w2) {
                listou = qobject_cast<TlstProd*>(w2) != nullptr;
                w2->close();
            });
            sel->btnCadProd->click();
            sel->reject();
        });
        TfchSelCliProdDlg::exb(1);
        QVERIFY(visivel);
        QVERIFY(listou);
    }
};

QTEST_MAIN(TstDlgProd)
#include "tst_dlgprod.moc"
