// The formulation window from the main window, as a user drives it, on the
// demo database with the real solver: list, type, pages, selections,
// Otimizar with its results and sensitivity, bad input.
#include "tests/support/AmbienteJanela.h"
#include "tests/support/DigitacaoTeste.h"
#include "tests/support/FixtureSql.h"
#include "tests/support/JanelaModalTeste.h"

#include "app/gui/TfrmMenu.h"
#include "data/TConfig.h"
#include "data/dataset/DataSetModel.h"
#include "data/dataset/Field.h"
#include "formulation/ExibicaoForm.h"
#include "formulation/TfchForm.h"
#include "formulation/TfchRelFormNutr.h"
#include "formulation/ui/PaginaMateriasPrimasForm.h"
#include "formulation/ui/PaginaNutrientesForm.h"
#include "formulation/ui/PaginaResultadosForm.h"
#include "reports/ui/GraficoPizza.h"
#include "reports/ui/TNdlgVisRpt.h"
#include "reports/ui/TdlgVisGrp.h"
#include "formulation/ui/PaginaSensibilidadeForm.h"
#include "formulation/ui/TdlgSelTipForm.h"
#include "formulation/ui/TfchFormDlg.h"
#include "formulation/ui/TfchRelFormNutrDlg.h"
#include "formulation/ui/TfchRelFormProdDlg.h"
#include "formulation/ui/TfchSelCliProdDlg.h"
#include "ui/controls/TNBitBtn.h"
#include "ui/controls/TNDBBitBtn.h"
#include "ui/controls/TNDBEdit.h"
#include "ui/controls/TNDBGrid.h"
#include "ui/controls/TNDBGridPopup.h"
#include "ui/controls/TNDBLookupComboBox.h"
#include "ui/controls/TNDBMemo.h"
#include "ui/controls/TNJvDBUltimGrid.h"
#include "ui/framework/TNdlgLista.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QListWidget>
#include <QtTest>

#include <cmath>

namespace {

// Shorthand for the grid's data set, which the helpers read row by row.
ds::DataSet& dados(TNDBGrid* g)
{
    return *g->dataSet();
}

// The cell of `campo` on the row whose `chaves` hold `valores`, found the
// way the eye finds it: the cursor stays where it is.
QModelIndex celula(TNDBGrid* g, const QString& chaves, const QVariant& valores, const QString& campo)
{
    const ds::DataSet& d = dados(g);
    // chaves holds field names separated by ';'; the k-th name is compared with the k-th value,
    // for example "TIPO;NUTR_ID" with {2, 1}.
    const QStringList nomes = chaves.split(u';');
    const QVariantList procurados =
        valores.typeId() == QMetaType::QVariantList ? valores.toList() : QVariantList{valores};
    ds::DataSetModel* m = g->modelo();
    for (int linha = 0; linha < d.recordCount(); ++linha) {
        bool igual = true;
        // readRow reads the row without moving the cursor. A name with no matching value compares
        // with an empty QVariant, so the row cannot match.
        d.readRow(linha, [&] {
            for (int k = 0; k < nomes.size(); ++k)
                igual = igual && d.fieldByName(nomes[k]).value() == procurados.value(k);
        });
        if (igual)
            return m->index(linha, m->columnOf(campo));
    }
    // An invalid index tells the caller that no row matched; digitar and clicar turn that into a
    // failure naming the field.
    return {};
}

// What the grid's cell editor writes when the user types `texto` and leaves.
void digitar(TNDBGrid* g, const QString& chave, const QVariant& valor, const QString& campo, const QString& texto)
{
    // The row is found by its key fields, so the edit does not depend on the rows' order or on
    // where the cursor is.
    const QModelIndex i = celula(g, chave, valor, campo);
    QVERIFY2(i.isValid(), qPrintable(campo));
    // The text goes straight to the model with EditRole, through the same conversion and checks a
    // cell editor's commit would trigger; refusals show up in m_amb.erros.
    g->modelo()->setData(i, texto, Qt::EditRole);
}

// A click on a tick cell.
void clicar(TNDBGrid* g, const QString& chave, const QVariant& valor, const QString& campo)
{
    const QModelIndex i = celula(g, chave, valor, campo);
    QVERIFY2(i.isValid(), qPrintable(campo));
    // Scrolled into view first, so visualRect gives a point inside the viewport.
    g->scrollTo(i);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(i).center());
}

}  // namespace

class TstDlgForm : public QObject {
    Q_OBJECT

private:
    // Shared main window and demo database for every test; tests run in order and some read what
    // earlier ones stored, such as the "Adubação Milho" formulation that deleteFromTheList
    // removes.
    AmbienteJanela m_amb;

    QVariant valor(const QString& sql) { return valorSql(m_amb.dtm->sqlCon(), sql); }
    // num reads the first value of a query as a double; quantos counts; sql runs commands directly
    // on the window's connection to prepare or restore data around a test.
    double num(const QString& sql) { return valor(sql).toDouble(); }
    qlonglong quantos(const QString& sql) { return contar(m_amb.dtm->sqlCon(), sql); }
    void sql(const QStringList& comandos) { executarSql(m_amb.dtm->sqlCon(), comandos); }

    // "Soluções" in the main window; the user acts in the list.
    void naLista(const std::function<void(TNdlgLista&)>& usuario) { m_amb.naLista("actForm", usuario); }

    // Incluir in the list, a type chosen with its button, then the window.
    void incluir(TNdlgLista& l, bool adubacao, const std::function<void(TfchFormDlg&)>& usuario)
    {
        bool mostrada = false;
        // Both handlers are registered before incluir: the type dialog opens first, and the
        // formulation window opens from its button, so the inner handler is set while the type
        // dialog is up.
        quandoModal([&](QWidget* w) {
            auto* tipo = qobject_cast<TdlgSelTipForm*>(w);
            QVERIFY(tipo);
            QCOMPARE(tipo->windowTitle(), QStringLiteral("Nova Formulação"));
            quandoModal([&](QWidget* w2) {
                auto* dlg = qobject_cast<TfchFormDlg*>(w2);
                QVERIFY(dlg);
                mostrada = true;
                ativar(*dlg);
                usuario(*dlg);
            });
            // adubacao picks the Adubação button, otherwise the Fórmula button; the choice decides
            // the type the new formulation is stored with.
            QTest::mouseClick(adubacao ? tipo->btnAdub : tipo->btnForm, Qt::LeftButton);
        });
        l.incluir();
        // Fails if the formulation window never came up, for example when the type dialog was
        // closed instead.
        QVERIFY(mostrada);
    }

    // Editar on the formulation's row of the list.
    void editar(int formId, const std::function<void(TfchFormDlg&)>& usuario)
    {
        naLista([&](TNdlgLista& l) {
            // A formulation not in the list fails here, before any window is opened.
            QVERIFY(l.cdsMestre().locate(QStringLiteral("FORM_ID"), formId));
            bool mostrada = false;
            quandoModal([&](QWidget* w) {
                auto* dlg = qobject_cast<TfchFormDlg*>(w);
                QVERIFY(dlg);
                mostrada = true;
                ativar(*dlg);
                usuario(*dlg);
            });
            // editar opens the formulation window modally; the handler above runs inside it.
            l.editar();
            QVERIFY(mostrada);
        });
    }

    // The window the user works in has the keyboard.
    static void ativar(QWidget& janela)
    {
        // The window is activated and awaited so key clicks and focus moves in the test reach it
        // and not another window.
        janela.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&janela));
        // The short wait lets the events the window queued while it was shown, such as its first
        // focus, run before the test types, so they cannot move focus afterwards.
        QTest::qWait(20);  // what the window queued on showing (its first focus) is done
    }

    void escolherCliente(TfchFormDlg& dlg, int cliId)
    {
        // The lookup gets focus first, then its list is dropped down; the popup grid is positioned
        // on the client, and Return picks that row as the keyboard would.
        dlg.lkpCli->setFocus();
        dlg.lkpCli->dropDown();
        QVERIFY(dlg.lkpCli->listaAberta());
        TNDBGrid* g = dlg.lkpCli->popup()->grade();
        QVERIFY(g->dataSet()->locate(QStringLiteral("CLI_ID"), cliId));
        QTest::keyClick(g, Qt::Key_Return);
    }

    // Back to the first page and Ok.
    void fechar(TfchFormDlg& dlg)
    {
        // Returns to page 0, then Ok.
        dlg.pgc->setCurrentIndex(0);
        QTest::mouseClick(dlg.btnOk, Qt::LeftButton);
        // The window must be gone after Ok; a refused value would keep it open and fail here.
        QVERIFY(!dlg.isVisible());
    }

private slots:
    void initTestCase()
    {
        m_amb.iniciar();
        // Also the value staleDollarRateIsAskedAbout puts back after changing it, so later tests
        // see the same rate.
        TConfig::setCotDolar(5.0);  // the demo formulations' rate
    }
    void cleanupTestCase() { m_amb.encerrar(); }
    void init()
    {
        m_amb.erros.clear();
        // Each test starts with no recorded errors and yes as the answer to every question.
        m_amb.interacao.setResposta(Interacao::Resposta::Sim);
    }

    void listFromTheMainWindow()
    {
        QString titulo;
        int linhas = 0;
        QStringList colunas;
        naLista([&](TNdlgLista& l) {
            titulo = l.windowTitle();
            linhas = l.cdsMestre().recordCount();
            ds::DataSetModel* m = l.grdMestre->modelo();
            // The header texts of all the list's columns, checked below for the code column.
            for (int c = 0; c < m->columnCount(); ++c)
                colunas << m->headerData(c, Qt::Horizontal).toString();
        });
        QCOMPARE(titulo, TfchFormTipo::CaptionLista);
        // The list shows every stored formulation, one row each.
        QCOMPARE(linhas, valor(QStringLiteral("select count(*) from Form")).toInt());
        QVERIFY2(colunas.contains(QStringLiteral("Código")), qPrintable(colunas.join(u',')));
    }

    // A saved formulation opens as it is stored: looking at every page
    // changes nothing, Aplicar stays off and Esc closes without a question.
    void savedFormulationOpensUnchanged()
    {
        QStringList estados;
        // Count of questions before opening; an unchanged count afterwards means no question was
        // asked while looking through the pages or closing.
        const int perguntas = m_amb.interacao.perguntas().size();
        bool fechou = false;
        editar(2, [&](TfchFormDlg& dlg) {
            // Visits every page and records whether Aplicar is enabled on each; five pages with
            // Aplicar off are expected.
            for (int p = 0; p < dlg.pgc->count(); ++p) {
                dlg.pgc->setCurrentIndex(p);
                estados << QStringLiteral("%1:%2").arg(p).arg(dlg.btnApl->isEnabled() ? "Aplicar" : "-");
            }
            dlg.pgc->setCurrentIndex(0);
            // Esc should close at once because nothing changed; if it does not, reject closes the
            // window so the test can go on and report it.
            QTest::keyClick(&dlg, Qt::Key_Escape);
            fechou = !dlg.isVisible();
            if (!fechou)
                dlg.reject();
        });
        QCOMPARE(estados, (QStringList{"0:-", "1:-", "2:-", "3:-", "4:-"}));
        QCOMPARE(m_amb.interacao.perguntas().size(), perguntas);
        QVERIFY(fechou);
        QVERIFY2(m_amb.erros.isEmpty(), qPrintable(m_amb.erros.join(u'\n')));
    }

    void cancellingTheTypeCreatesNothing()
    {
        const qlonglong antes = quantos(QStringLiteral("select count(*) from Form"));
        naLista([&](TNdlgLista& l) {
            // The type dialog is closed by its close button; no formulation window should follow,
            // and the count stays the same.
            quandoModal([](QWidget* w) {
                QVERIFY(qobject_cast<TdlgSelTipForm*>(w));
                w->close();  // the window's close button
            });
            l.incluir();
        });
        QCOMPARE(quantos(QStringLiteral("select count(*) from Form")), antes);
    }

    // A "Fórmula" for a client: two nutrients with minimums, a raw material
    // left out, Otimizar, then the results and sensitivity pages.
    void formulaFromTheWindow()
    {
        QString caption, mensagemObrig, custoExibido;
        int paginaDepois = -1, linhasSensibilidade = 0;
        double somaProp = 0, menorInclusao = -1;
        bool cabecalhoNutr = false, botoesEsperando = false;
        naLista([&](TNdlgLista& l) {
            incluir(l, false, [&](TfchFormDlg& dlg) {
                // Client 2 is picked through the lookup's popup as a user would.
                escolherCliente(dlg, 2);
                escrever(dlg.edtNome, QStringLiteral("Fórmula d'Água"));
                // Changing the page stores the new formulation; the comparison checks the switch
                // was not refused.
                dlg.pgc->setCurrentIndex(1);  // stores the new formulation
                QCOMPARE(dlg.pgc->currentIndex(), 1);

                // Sulphur joins the requirements; nitrogen is mandatory.
                quandoModal([&](QWidget* w) {
                    // Handler for the nutrient selection. The first row's TIPO of 1 is checked as
                    // a group heading. Clicking nitrogen's tick records the first refusal message,
                    // and sulphur (6) is ticked before Ok.
                    auto* sel = qobject_cast<TfchRelFormNutrDlg*>(w);
                    QVERIFY(sel);
                    ds::DataSet& d = dados(sel->grdSel);
                    d.first();
                    cabecalhoNutr = d.fieldByName(QStringLiteral("TIPO")).asInteger() == 1;
                    clicar(sel->grdSel, QStringLiteral("TIPO;NUTR_ID"), QVariantList{2, 1}, QStringLiteral("SEL"));
                    // erros was cleared in init, so the first entry is the refusal caused by
                    // unticking nitrogen.
                    mensagemObrig = m_amb.erros.value(0);
                    clicar(sel->grdSel, QStringLiteral("TIPO;NUTR_ID"), QVariantList{2, 6}, QStringLiteral("SEL"));
                    QTest::mouseClick(sel->btnOk, Qt::LeftButton);
                });
                QTest::mouseClick(dlg.pgNutr->btnSelNutr, Qt::LeftButton);
                TNDBGrid* rfn = dlg.pgNutr->grdRFN;
                // Minimums of 10 for nitrogen (1) and 5 for sulphur (6), written through the
                // requirements grid's model.
                digitar(rfn, QStringLiteral("NUTR_ID"), 1, QStringLiteral("RELFORMNUTR_MIN"), QStringLiteral("10"));
                digitar(rfn, QStringLiteral("NUTR_ID"), 6, QStringLiteral("RELFORMNUTR_MIN"), QStringLiteral("5"));

                // Superphosphate is left out.
                dlg.pgc->setCurrentIndex(2);
                // Unticks raw material 6 in the selection, so the solution cannot use it.
                quandoModal([&](QWidget* w) {
                    auto* sel = qobject_cast<TfchRelFormProdDlg*>(w);
                    QVERIFY(sel);
                    clicar(sel->grdSel, QStringLiteral("PROD_ID"), 6, QStringLiteral("SEL"));
                    QTest::mouseClick(sel->btnOk, Qt::LeftButton);
                });
                QTest::mouseClick(dlg.pgProd->btnSelProd, Qt::LeftButton);

                // Otimizar runs the solver and moves to the results page, which paginaDepois
                // records.
                QTest::mouseClick(dlg.btnOtimizar, Qt::LeftButton);
                paginaDepois = dlg.pgc->currentIndex();
                caption = dlg.windowTitle();
                ds::DataSet& sol = dados(dlg.pgResultados->grdSolRFP);
                // The proportions of all the solution's rows are summed; they must total 100
                // percent.
                for (int i = 0; i < sol.recordCount(); ++i)
                    sol.readRow(i, [&] { somaProp += sol.fieldByName(QStringLiteral("RELFORMPROD_PROP")).asFloat(); });
                custoExibido = dlg.pgResultados->edtCusto->text();
                // The report and the charts come with their own windows; a
                // chart has a slice per raw material of the solution.
                botoesEsperando = dlg.pgResultados->btnAnalitico->isEnabled();
                for (TNBitBtn* b : {dlg.pgResultados->btnGrafProp, dlg.pgResultados->btnGrafCusto}) {
                    quandoModal([&](QWidget* w) {
                        auto* vis = qobject_cast<TdlgVisGrp*>(w);
                        // Starts from the previous result, so any chart that fails its check turns
                        // the whole flag false.
                        botoesEsperando = botoesEsperando && vis && vis->Chart
                                          && vis->Chart->dados().valores.size() == sol.recordCount()
                                          && vis->GrpNome == vis->Chart->dados().titulo;
                        if (vis)
                            vis->close();
                    });
                    QTest::mouseClick(b, Qt::LeftButton);
                }

                dlg.pgc->setCurrentIndex(dlg.pgc->indexOf(dlg.pgSensibilidade));
                ds::DataSet& anl = dados(dlg.pgSensibilidade->grdAnlRFP);
                linhasSensibilidade = anl.recordCount();
                for (int i = 0; i < anl.recordCount(); ++i)
                    anl.readRow(i, [&] {
                        const double v = anl.fieldByName(QStringLiteral("RELFORMPROD_CUSTOSOMBRA")).asFloat();
                        // menorInclusao starts at -1 as "not set": the first value replaces it,
                        // then the minimum is kept. All these costs must be positive.
                        menorInclusao = menorInclusao < 0 ? v : std::min(menorInclusao, v);
                    });
                fechar(dlg);
            });
        });
        QVERIFY(cabecalhoNutr);
        QVERIFY(botoesEsperando);
        QCOMPARE(mensagemObrig, TfchRelFormNutr::MensagemObrigatorio);
        // The apostrophe is doubled inside the SQL literal to find the name as it was typed.
        const int id = valor(QStringLiteral("select Form_Id from Form where Form_Nome = 'Fórmula d''Água'")).toInt();
        QVERIFY(id > 0);
        const QString onde = QStringLiteral(" from Form where Form_Id = %1").arg(id);
        // The stored formulation belongs to client 2, has type 0 (Fórmula) and status 1, the value
        // for an optimal solution.
        QCOMPARE(valor("select Cli_Id" + onde).toInt(), 2);
        QCOMPARE(valor("select Form_Tipo" + onde).toInt(), 0);
        QCOMPARE(valor("select Usr_Id" + onde).toInt(), 1);  // the default user
        QCOMPARE(valor("select Form_OtimizStatus" + onde).toInt(), 1);
        QCOMPARE(paginaDepois, 3);  // the results page
        QVERIFY2(caption.contains(QStringLiteral("Otimização: atualizado")), qPrintable(caption));
        QVERIFY(std::abs(somaProp - 100.0) < 1e-4);
        // The shown cost is the stored cost formatted by ExibicaoForm::TextoCusto, so window and
        // database agree.
        QCOMPARE(custoExibido, ExibicaoForm::TextoCusto(num("select Form_Custo" + onde), 0));
        // Sulphur was stored with minimum 5 and its restriction flag set to 'T'.
        QCOMPARE(quantos(QStringLiteral("select count(*) from RelFormNutr where Form_Id = %1 and Nutr_Id = 6 "
                                        "and RelFormNutr_Min = 5 and RelFormNutr_Restr = 'T'")
                             .arg(id)),
                 1);
        // The unticked raw material has no row in the formulation.
        QCOMPARE(quantos(QStringLiteral("select count(*) from RelFormProd where Form_Id = %1 and Prod_Id = 6").arg(id)),
                 0);
        // Nitrogen's proportion meets its minimum of 10, allowing 1e-6 for rounding in the solver.
        QVERIFY(
            num(QStringLiteral("select RelFormNutr_Prop from RelFormNutr where Form_Id = %1 and Nutr_Id = 1").arg(id))
            >= 10 - 1e-6);
        // Raw materials left out, each with the cost that would bring it in.
        QVERIFY(linhasSensibilidade > 0);
        // Every excluded raw material has a positive cost that would bring it into the solution.
        QVERIFY(menorInclusao > 0);
        QVERIFY(m_amb.interacao.mensagens().contains(QStringLiteral("Solução ótima encontrada!")));
    }

    void adubacaoFromTheWindow()
    {
        QString rotuloCusto;
        double somaQt = 0;
        naLista([&](TNdlgLista& l) {
            incluir(l, true, [&](TfchFormDlg& dlg) {
                // Same client and steps as the Fórmula test, but through the Adubação button, with
                // minimums in kilograms: 120 for nitrogen (1) and 60 for nutrient 3.
                escolherCliente(dlg, 2);
                escrever(dlg.edtNome, QStringLiteral("Adubação Milho"));
                dlg.pgc->setCurrentIndex(1);
                digitar(dlg.pgNutr->grdRFN, QStringLiteral("NUTR_ID"), 1, QStringLiteral("RELFORMNUTR_MIN"),
                        QStringLiteral("120"));
                digitar(dlg.pgNutr->grdRFN, QStringLiteral("NUTR_ID"), 3, QStringLiteral("RELFORMNUTR_MIN"),
                        QStringLiteral("60"));
                QTest::mouseClick(dlg.btnOtimizar, Qt::LeftButton);
                // The cost label of an Adubação reads as a total, checked below.
                rotuloCusto = dlg.pgResultados->lblCusto->text();
                ds::DataSet& sol = dados(dlg.pgResultados->grdSolRFP);
                for (int i = 0; i < sol.recordCount(); ++i)
                    sol.readRow(i, [&] { somaQt += sol.fieldByName(QStringLiteral("RELFORMPROD_QT")).asFloat(); });
                fechar(dlg);
            });
        });
        const int id = valor(QStringLiteral("select Form_Id from Form where Form_Nome = 'Adubação Milho'")).toInt();
        const QString onde = QStringLiteral(" from Form where Form_Id = %1").arg(id);
        // Type 1 is Adubação; status 1 again means an optimal solution.
        QCOMPARE(valor("select Form_Tipo" + onde).toInt(), 1);
        QCOMPARE(valor("select Form_OtimizStatus" + onde).toInt(), 1);
        QCOMPARE(rotuloCusto, QStringLiteral("Custo total ($)"));
        // The solution's rows add up to the stored Form_Qt within 1e-4.
        QVERIFY(std::abs(somaQt - num("select Form_Qt" + onde)) < 1e-4);
        // Maximums in percent mean nothing in kilograms.
        QCOMPARE(quantos(QStringLiteral("select count(*) from RelFormProd where Form_Id = %1 "
                                        "and RelFormProd_Max is not null")
                             .arg(id)),
                 0);
        // Nitrogen's quantity meets its 120 minimum within rounding.
        QVERIFY(num(QStringLiteral("select RelFormNutr_Qt from RelFormNutr where Form_Id = %1 and Nutr_Id = 1").arg(id))
                >= 120 - 1e-6);
    }

    void infeasibleSaysSoAndPointsToTheRequirements()
    {
        QString caption;
        bool aviso = false;
        // Formulation 6 with a nitrogen minimum of 90 has no feasible mix; the original minimum is
        // restored by SQL at the end so later tests open it as before.
        editar(6, [&](TfchFormDlg& dlg) {
            dlg.pgc->setCurrentIndex(1);
            digitar(dlg.pgNutr->grdRFN, QStringLiteral("NUTR_ID"), 1, QStringLiteral("RELFORMNUTR_MIN"),
                    QStringLiteral("90"));
            QTest::mouseClick(dlg.btnOtimizar, Qt::LeftButton);
            caption = dlg.windowTitle();
            // The results page lists the clashing requirements at once.
            QCOMPARE(dlg.pgc->currentWidget(), dlg.pgResultados);
            // The infeasibility notice and the conflict list must both be visible on the results
            // page.
            aviso = dlg.pgResultados->lblInviavel->isVisible();
            QVERIFY(dlg.pgResultados->lblInviavel->text().contains(QStringLiteral("não há mistura que atenda")));
            QListWidget* lista = dlg.pgResultados->lstConflito;
            QVERIFY(lista->isVisible());
            // The requirement that clashes is listed by nutrient, bound and value, exactly once.
            const auto itens = lista->findItems(QStringLiteral("N mínimo 90 %"), Qt::MatchExactly);
            QCOMPARE(itens.size(), 1);

            // Activating it leads to the cell of the requirement.
            emit lista->itemActivated(itens.first());
            QCOMPARE(dlg.pgc->currentWidget(), dlg.pgNutr);
            TNDBGrid* g = dlg.pgNutr->grdRFN;
            QCOMPARE(g->dataSet()->fieldByName(QStringLiteral("NUTR_ID")).asInteger(), 1);
            QCOMPARE(g->fieldIndexAtColumn(g->currentIndex().column()),
                     g->dataSet()->fieldByName(QStringLiteral("RELFORMNUTR_MIN")).index());
            fechar(dlg);
        });
        QVERIFY2(caption.contains(QStringLiteral("inviável")), qPrintable(caption));
        QVERIFY(aviso);
        const QStringList msgs = m_amb.interacao.mensagens();
        // The last message starts with the not-found text followed by the clashing requirement.
        QVERIFY(!msgs.isEmpty() && msgs.last().startsWith(QStringLiteral("Solução não encontrada!\n\nN mínimo 90 %")));
        // Status 3 is what the failed optimisation stored for formulation 6.
        QCOMPARE(valor(QStringLiteral("select Form_OtimizStatus from Form where Form_Id = 6")).toInt(), 3);
        // Restores nitrogen's minimum of formulation 6 to 4, since nameCheckedPerClient later
        // edits the same formulation.
        sql({QStringLiteral("update RelFormNutr set RelFormNutr_Min = 4 where Form_Id = 6 and Nutr_Id = 1")});
    }

    // "Analítico" stores the pending edit, then reports that formulation alone.
    void analyticalReportOfThePendingEdit()
    {
        QStringList textos;
        editar(3, [&](TfchFormDlg& dlg) {
            // The name is changed but not stored; the Analítico button must store it before
            // building the report.
            escrever(dlg.edtNome, QStringLiteral("20-00-20 Safrinha"));
            dlg.pgc->setCurrentIndex(dlg.pgc->indexOf(dlg.pgResultados));
            // The report window's handler gathers the text of every item on every page, then
            // closes it through its own action.
            quandoModal([&](QWidget* w) {
                auto* vis = qobject_cast<TNdlgVisRpt*>(w);
                QVERIFY(vis);
                for (const PaginaRelatorio& p : vis->rpt().paginas)
                    for (const ItemRelatorio& item : p.itens)
                        textos << item.texto;
                vis->actFechar->trigger();
            });
            QTest::mouseClick(dlg.pgResultados->btnAnalitico, Qt::LeftButton);
            fechar(dlg);
        });
        QCOMPARE(valor(QStringLiteral("select Form_Nome from Form where Form_Id = 3")).toString(),
                 QStringLiteral("20-00-20 Safrinha"));
        // The report shows the new name, and a single "Solução:" heading means it covers this
        // formulation alone.
        QVERIFY(textos.contains(QStringLiteral("20-00-20 Safrinha")));
        QCOMPARE(textos.count(QStringLiteral("Solução:")), 1);
        // Puts the old name back for the tests that follow.
        sql({QStringLiteral("update Form set Form_Nome = '20-00-20' where Form_Id = 3")});
    }

    // Each refused value leaves a message and nothing stored; the window
    // keeps what the user typed.
    void badInputIsRefused()
    {
        // Form 7's name and rate, and its requirements, are read before editing so the end of the
        // test can prove nothing was stored.
        const QString antes =
            valor(QStringLiteral("select Form_Nome || '|' || Form_CotDolar from Form where Form_Id = 7")).toString();
        const QString nutrAntes =
            valor(
                QStringLiteral(
                    "select list(coalesce(RelFormNutr_Min, -1) || ':' || coalesce(RelFormNutr_Max, -1)) from RelFormNutr "
                    "where Form_Id = 7"))
                .toString();
        QStringList erros;
        QString nomeNaCaixa;
        // Takes the last error and removes it from erros, or gives an empty string, so each check
        // sees only the refusal of the step before it.
        const auto ultimoErro = [&] { return m_amb.erros.isEmpty() ? QString() : m_amb.erros.takeLast(); };
        editar(7, [&](TfchFormDlg& dlg) {
            // A rate of 0 is under the 0.01 limit and 11 is over the 10.00 limit; moving the focus
            // away is what makes the field check its value.
            escrever(dlg.edtCotDolar, QStringLiteral("0"));
            dlg.edtNome->setFocus();
            erros << ultimoErro();
            escrever(dlg.edtCotDolar, QStringLiteral("11"));
            dlg.edtNome->setFocus();
            erros << ultimoErro();
            escrever(dlg.edtCotDolar, QStringLiteral("5"));
            // 51 characters, one over the 50 the name field allows; the box keeps the text after
            // the refusal.
            escrever(dlg.edtNome, QString(51, QLatin1Char('x')));
            dlg.edtCod->setFocus();
            erros << ultimoErro();
            nomeNaCaixa = dlg.edtNome->text();
            // A valid name and rate are typed back so the window is left with acceptable header
            // values.
            escrever(dlg.edtNome, QStringLiteral("05-25-15"));
            dlg.edtCod->setFocus();

            dlg.pgc->setCurrentIndex(1);
            TNDBGrid* rfn = dlg.pgNutr->grdRFN;
            // Text that is not a number, then 1001, above the range, both go to nitrogen's
            // minimum.
            digitar(rfn, QStringLiteral("NUTR_ID"), 1, QStringLiteral("RELFORMNUTR_MIN"), QStringLiteral("abc"));
            erros << ultimoErro();
            digitar(rfn, QStringLiteral("NUTR_ID"), 1, QStringLiteral("RELFORMNUTR_MIN"), QStringLiteral("1001"));
            erros << ultimoErro();
            // N's minimum is 5: a maximum of 3 is refused as it is typed.
            digitar(rfn, QStringLiteral("NUTR_ID"), 1, QStringLiteral("RELFORMNUTR_MAX"), QStringLiteral("3"));
            erros << ultimoErro();
            // The refused maximum of 3 was not written into the field.
            QVERIFY(rfn->dataSet()->fieldByName(QStringLiteral("RELFORMNUTR_MAX")).asFloat() != 3);

            dlg.pgc->setCurrentIndex(2);
            // 1001 as a raw material's maximum percentage, outside its range.
            digitar(dlg.pgProd->grdRFP, QStringLiteral("PROD_ID"), 1, QStringLiteral("RELFORMPROD_MAX"),
                    QStringLiteral("1001"));
            erros << ultimoErro();

            // Leave without saving.
            dlg.pgc->setCurrentIndex(0);
            // The window asks whether to save; answering no leaves without storing, and the
            // default yes is set back at once for the checks and tests after it.
            m_amb.interacao.setResposta(Interacao::Resposta::Nao);
            dlg.reject();
            m_amb.interacao.setResposta(Interacao::Resposta::Sim);
        });
        QCOMPARE(erros.value(0), QStringLiteral("Cotação do dólar não pode ser inferior a 0,01."));
        QCOMPARE(erros.value(1), QStringLiteral("Cotação do dólar não pode ser superior a 10,00."));
        QCOMPARE(erros.value(2), QStringLiteral("O texto do campo \"Formulação\" tem 51 caracteres; o máximo é 50."));
        QCOMPARE(nomeNaCaixa, QString(51, QLatin1Char('x')));  // nothing typed is lost
        QVERIFY2(erros.value(3).contains(QStringLiteral("\"abc\""))
                     && erros.value(3).contains(QStringLiteral("Mínimo")),
                 qPrintable(erros.value(3)));
        QVERIFY2(erros.value(4).startsWith(QStringLiteral("O valor de \"Mínimo\" deve ficar entre 0 e ")),
                 qPrintable(erros.value(4)));
        QCOMPARE(erros.value(5),
                 QStringLiteral("Valor da restrição mínima de %1 não pode ser superior à restrição máxima.")
                     .arg(valor(QStringLiteral("select Nutr_Nome from Nutr where Nutr_Id = 1")).toString().trimmed()));
        QVERIFY2(erros.value(6).startsWith(QStringLiteral("O valor de \"Max (%)\" deve ficar entre 0 e ")),
                 qPrintable(erros.value(6)));
        // Header and requirements read the same as before, so none of the refused or retyped
        // values reached the database.
        QCOMPARE(
            valor(QStringLiteral("select Form_Nome || '|' || Form_CotDolar from Form where Form_Id = 7")).toString(),
            antes);
        QCOMPARE(
            valor(QStringLiteral("select list(coalesce(RelFormNutr_Min, -1) || ':' || coalesce(RelFormNutr_Max, -1)) "
                                 "from RelFormNutr where Form_Id = 7"))
                .toString(),
            nutrAntes);
    }

    void apostrophesAndAccentsAreStoredAsTyped()
    {
        const QString nome = QStringLiteral("Solução d'Água – Ç");
        const QString obs = QStringLiteral("Não usar 'ureia' com ação\nsegunda linha: ç, ã, é");
        editar(7, [&](TfchFormDlg& dlg) {
            escrever(dlg.edtNome, nome);
            dlg.memoObs->setFocus();
            // The observation is typed key by key; a newline is sent as Return with no text, every
            // other character as its own text.
            for (const QChar c : obs)
                QTest::sendKeyEvent(QTest::Click, dlg.memoObs, c == u'\n' ? Qt::Key_Return : Qt::Key_unknown,
                                    c == u'\n' ? QString() : QString(c), Qt::NoModifier);
            fechar(dlg);
        });
        // Apostrophes, accents and the line break come back as typed. Formulation 7 keeps this
        // name, which nameCheckedPerClient uses next.
        QCOMPARE(valor(QStringLiteral("select Form_Nome from Form where Form_Id = 7")).toString(), nome);
        QCOMPARE(valor(QStringLiteral("select Form_Obs from Form where Form_Id = 7")).toString(), obs);
    }

    // Names are unique per client: the name of the other client's
    // formulation is accepted, the same client's is refused.
    void nameCheckedPerClient()
    {
        editar(6, [&](TfchFormDlg& dlg) {
            // A name another client's formulation uses is accepted, so no error is recorded when
            // the focus leaves the field.
            escrever(dlg.edtNome, QStringLiteral("10-10-10"));  // Fazenda Santa Rita's
            dlg.edtCod->setFocus();
            QVERIFY(m_amb.erros.isEmpty());
            // The name formulation 7 got in the previous test is refused for formulation 6, which
            // shares its client.
            escrever(dlg.edtNome, QStringLiteral("Solução d'Água – Ç"));  // this client's
            dlg.edtCod->setFocus();
            QCOMPARE(m_amb.erros.value(0), QStringLiteral("Formulação com o nome 'Solução d'Água – Ç' já cadastrada."));
            // A free name is typed so Ok can store it, as the final check shows.
            escrever(dlg.edtNome, QStringLiteral("04-14-08"));
            fechar(dlg);
        });
        QCOMPARE(valor(QStringLiteral("select Form_Nome from Form where Form_Id = 6")).toString(),
                 QStringLiteral("04-14-08"));
    }

    void staleDollarRateIsAskedAbout_data()
    {
        // sim is the answer given to the rate question: yes updates the stored rate, no keeps it.
        QTest::addColumn<bool>("sim");
        QTest::newRow("yes recalculates") << true;
        QTest::newRow("no keeps") << false;
    }

    void staleDollarRateIsAskedAbout()
    {
        QFETCH(bool, sim);
        const double cotacao = num(QStringLiteral("select Form_CotDolar from Form where Form_Id = 4"));
        const int statusAntes = valor(QStringLiteral("select Form_OtimizStatus from Form where Form_Id = 4")).toInt();
        // The configured rate is set to one above the stored rate so opening formulation 4 finds
        // it out of date.
        TConfig::setCotDolar(cotacao + 1);
        m_amb.interacao.setResposta(sim ? Interacao::Resposta::Sim : Interacao::Resposta::Nao);
        const int perguntas = m_amb.interacao.perguntas().size();
        int status = -1;
        editar(4, [&](TfchFormDlg& dlg) {
            status = dlg.form().Status();
            // The rate question was already answered on opening; no now answers the save question,
            // so reject stores nothing else.
            m_amb.interacao.setResposta(Interacao::Resposta::Nao);  // not saving what was not changed
            dlg.reject();
        });
        // Restores the rate every other test expects.
        TConfig::setCotDolar(5.0);
        QCOMPARE(m_amb.interacao.perguntas().value(perguntas),
                 QStringLiteral("A cotação do dólar da solução está desatualizada. Deseja atualizar?"));
        // With yes the stored rate is the new one even though the window was rejected; with no it
        // is unchanged.
        QCOMPARE(num(QStringLiteral("select Form_CotDolar from Form where Form_Id = 4")), sim ? cotacao + 1 : cotacao);
        // Yes sets the formulation's status to 2; no leaves the status it had.
        QCOMPARE(status, sim ? 2 : statusAntes);
    }

    void libraryCommands()
    {
        QString caption;
        int pagina = -1;
        editar(2, [&](TfchFormDlg& dlg) {
            // Updating from the library asks the question checked below and switches to page 3,
            // recorded right after.
            QTest::mouseClick(dlg.btnAtualizarBiblio, Qt::LeftButton);
            pagina = dlg.pgc->currentIndex();
            // Importing runs next; the caption then shows the optimisation out of date and both
            // libraries up to date.
            QTest::mouseClick(dlg.btnImportarBiblio, Qt::LeftButton);
            caption = dlg.windowTitle();
            fechar(dlg);
        });
        QCOMPARE(pagina, 3);
        QVERIFY(m_amb.interacao.perguntas().contains(
            QStringLiteral("Este comando atualiza os preços, restrições de mínimo e máximo e composição nutricional de "
                           "todos os ingredientes da formulação.\r\nDeseja continuar?")));
        QCOMPARE(caption, QStringLiteral("Solução: Fórmula (Otimização: não atualizado, Biblioteca: atualizada, "
                                         "Biblioteca do Cliente: atualizada)"));
        // After the import formulation 2 has as many raw materials as client 1's library.
        QCOMPARE(quantos(QStringLiteral("select count(*) from RelFormProd where Form_Id = 2")),
                 quantos(QStringLiteral("select count(*) from RelCliProd where Cli_Id = 1")));
    }

    // A ticked client raw material takes the client's limits in a Fórmula
    // ("Restr" on unless they leave it free) and none in an Adubação.
    void rawMaterialSelectionCopiesClientLimits_data()
    {
        // formId and prodId pick the formulation and raw material; esperado is Restr, Min and Max
        // joined by '|', with empty text for a null limit.
        QTest::addColumn<int>("formId");
        QTest::addColumn<int>("prodId");
        QTest::addColumn<QString>("esperado");  // Restr|Min|Max
        QTest::newRow("Fórmula, limits 5 and 40") << 1 << 13 << "T|5.000000|40.000000";
        QTest::newRow("Fórmula, no minimum, 100") << 1 << 10 << "F||100.000000";
        QTest::newRow("Adubação") << 5 << 13 << "F||";
    }

    void rawMaterialSelectionCopiesClientLimits()
    {
        QFETCH(int, formId);
        QFETCH(int, prodId);
        QFETCH(QString, esperado);
        // Client 1's raw material 13 is given limits 5 and 40, and the raw material is removed
        // from the formulation so it can be ticked anew.
        sql({QStringLiteral("update RelCliProd set RelCliProd_UsoMin = 5, RelCliProd_UsoMax = 40 "
                            "where Cli_Id = 1 and Prod_Id = 13"),
             QStringLiteral("delete from RelFormProd where Form_Id = %1 and Prod_Id = %2").arg(formId).arg(prodId)});
        editar(formId, [&](TfchFormDlg& dlg) {
            dlg.pgc->setCurrentIndex(2);
            quandoModal([&](QWidget* w) {
                auto* sel = qobject_cast<TfchRelFormProdDlg*>(w);
                QVERIFY(sel);
                // Ticks the raw material in the selection and confirms, which copies it from the
                // client into the formulation.
                clicar(sel->grdSel, QStringLiteral("PROD_ID"), prodId, QStringLiteral("SEL"));
                QTest::mouseClick(sel->btnOk, Qt::LeftButton);
            });
            QTest::mouseClick(dlg.pgProd->btnSelProd, Qt::LeftButton);
            // The raw material now has a row in the formulation's grid before the window is
            // closed.
            QVERIFY(dlg.pgProd->grdRFP->dataSet()->locate(QStringLiteral("PROD_ID"), prodId));
            fechar(dlg);
        });
        const QString onde =
            QStringLiteral(" from RelFormProd where Form_Id = %1 and Prod_Id = %2").arg(formId).arg(prodId);
        // Limits are cast to text so they compare as shown in the data rows, for example 5 as
        // 5.000000, and a null becomes an empty field.
        QCOMPARE(
            valor("select RelFormProd_Restr || '|' || coalesce(cast(RelFormProd_Min as varchar(30)), '') || '|' || "
                  "coalesce(cast(RelFormProd_Max as varchar(30)), '')"
                  + onde)
                .toString(),
            esperado);
        // Its composition came along.
        QCOMPARE(
            quantos(QStringLiteral("select count(*) from RelFormProdNutr where Form_Id = %1 and Prod_Id = %2")
                        .arg(formId)
                        .arg(prodId)),
            quantos(
                QStringLiteral("select count(*) from RelCliProdNutr where Cli_Id = 1 and Prod_Id = %1").arg(prodId)));
        // Adding a raw material sets the formulation's status back to 0.
        QCOMPARE(valor(QStringLiteral("select Form_OtimizStatus from Form where Form_Id = %1").arg(formId)).toInt(), 0);
    }

    // Before the client's selection, unsaved ticks: Cancel stays, Yes stores
    // them (and the dialog reports a change even when cancelled), No drops
    // them once the client's selection is confirmed.
    void saveQuestionBeforeTheClientSelection()
    {
        // Raw materials 4, 5 and 7 are removed from formulation 3 so all three start unticked in
        // the selection.
        sql({QStringLiteral("delete from RelFormProd where Form_Id = 3 and Prod_Id in (4, 5, 7)")});
        const QString pergunta = QStringLiteral(
            "Deseja salvar as seleções realizadas antes de abrir a Seleção de Matérias-Primas do Cliente? As seleções "
            "não salvas serão perdidas.");
        bool marcado7 = true, cadProdVisivel = true;
        int prods = 0;
        editar(3, [&](TfchFormDlg& dlg) {
            dlg.pgc->setCurrentIndex(2);
            quandoModal([&](QWidget* w) {
                auto* sel = qobject_cast<TfchRelFormProdDlg*>(w);
                QVERIFY(sel);
                // Raw material 4 is ticked and not stored; with Cancelar the client's selection
                // does not open, but the question is recorded.
                clicar(sel->grdSel, QStringLiteral("PROD_ID"), 4, QStringLiteral("SEL"));
                m_amb.interacao.setResposta(Interacao::Resposta::Cancelar);
                QTest::mouseClick(sel->btnSelCliProd, Qt::LeftButton);  // nothing opens
                QCOMPARE(m_amb.interacao.perguntas().last(), pergunta);

                // Yes stores the tick of raw material 4, and the client's selection that then
                // opens is rejected at once.
                m_amb.interacao.setResposta(Interacao::Resposta::Sim);
                quandoModal([](QWidget* w2) {
                    QVERIFY(qobject_cast<TfchSelCliProdDlg*>(w2));
                    qobject_cast<QDialog*>(w2)->reject();
                });
                QTest::mouseClick(sel->btnSelCliProd, Qt::LeftButton);

                // Raw material 7 is ticked; no drops that tick, then in the client's selection
                // every raw material is selected and confirmed.
                clicar(sel->grdSel, QStringLiteral("PROD_ID"), 7, QStringLiteral("SEL"));
                m_amb.interacao.setResposta(Interacao::Resposta::Nao);
                quandoModal([&](QWidget* w2) {
                    auto* cli = qobject_cast<TfchSelCliProdDlg*>(w2);
                    QVERIFY(cli);
                    cadProdVisivel = cli->btnCadProd->isVisible();
                    QTest::mouseClick(cli->btnSelTodas, Qt::LeftButton);
                    QTest::mouseClick(cli->btnOk, Qt::LeftButton);
                });
                QTest::mouseClick(sel->btnSelCliProd, Qt::LeftButton);
                m_amb.interacao.setResposta(Interacao::Resposta::Sim);
                ds::DataSet& d = dados(sel->grdSel);
                // Back in the formulation's selection, raw material 7 is unticked, and the row
                // count, headings included, is kept.
                QVERIFY(d.locate(QStringLiteral("PROD_ID"), 7));
                marcado7 = d.fieldByName(QStringLiteral("SEL")).asBoolean();
                prods = d.recordCount();
                // Cancelling here stores nothing more; raw material 4 was stored by the yes above.
                QTest::mouseClick(sel->btnCcl, Qt::LeftButton);
            });
            QTest::mouseClick(dlg.pgProd->btnSelProd, Qt::LeftButton);
            fechar(dlg);
        });
        // Raw material 4 is stored and raw material 7 is not.
        QCOMPARE(quantos(QStringLiteral("select count(*) from RelFormProd where Form_Id = 3 and Prod_Id = 4")), 1);
        QCOMPARE(quantos(QStringLiteral("select count(*) from RelFormProd where Form_Id = 3 and Prod_Id = 7")), 0);
        QVERIFY(!marcado7);
        QVERIFY(cadProdVisivel);  // the main window gives it the raw-material list
        // "Selecionar Todas" put the whole library in the client's, compositions included.
        QCOMPARE(quantos(QStringLiteral("select count(*) from RelCliProd where Cli_Id = 1")),
                 quantos(QStringLiteral("select count(*) from Prod")));
        // Raw material 11's composition was copied into client 1's library with all its nutrients.
        QCOMPARE(quantos(QStringLiteral("select count(*) from RelCliProdNutr where Cli_Id = 1 and Prod_Id = 11")),
                 quantos(QStringLiteral("select count(*) from RelProdNutr where Prod_Id = 11")));
        QVERIFY(prods > quantos(QStringLiteral("select count(*) from Prod")));  // with the group headers
        // The formulation's status was reset by the selection.
        QCOMPARE(valor(QStringLiteral("select Form_OtimizStatus from Form where Form_Id = 3")).toInt(), 0);
    }

    void markAllOnAFlagColumn()
    {
        QStringList itens;
        editar(1, [&](TfchFormDlg& dlg) {
            dlg.pgc->setCurrentIndex(2);
            QMenu* menu = dlg.pgProd->menuMarcar(QStringLiteral("RELFORMPROD_SOLINT"));
            QVERIFY(menu);
            for (QAction* a : menu->actions())
                itens << (a->isSeparator() ? QStringLiteral("-") : a->text() + (a->isEnabled() ? "" : " (título)"));
            menu->actions().value(2)->trigger();  // "Marcar Todos"
            QVERIFY(!dlg.pgProd->menuMarcar(QStringLiteral("PROD_NOME")));  // other titles open nothing
            fechar(dlg);
        });
        QCOMPARE(itens, (QStringList{QStringLiteral("Sol Int (título)"), QStringLiteral("-"),
                                     QStringLiteral("Marcar Todos"), QStringLiteral("Desmarcar Todos")}));
        QCOMPARE(
            quantos(QStringLiteral("select count(*) from RelFormProd where Form_Id = 1 and RelFormProd_SolInt = 'T'")),
            quantos(QStringLiteral("select count(*) from RelFormProd where Form_Id = 1")));
    }

    void deleteFromTheList()
    {
        // The Adubação formulation created earlier in this class is the one deleted.
        const int id = valor(QStringLiteral("select Form_Id from Form where Form_Nome = 'Adubação Milho'")).toInt();
        QVERIFY(id > 0);
        naLista([&](TNdlgLista& l) {
            QVERIFY(l.cdsMestre().locate(QStringLiteral("FORM_ID"), id));
            // The deletion question is answered yes by init's default.
            l.excluir();
        });
        QCOMPARE(m_amb.interacao.perguntas().last(), QStringLiteral("Deseja excluir este registro?"));
        QCOMPARE(quantos(QStringLiteral("select count(*) from Form where Form_Id = %1").arg(id)), 0);
        // The formulation's raw materials went with it.
        QCOMPARE(quantos(QStringLiteral("select count(*) from RelFormProd where Form_Id = %1").arg(id)), 0);
    }

    // A choice the database refuses stores none of the others: the window
    // stays open with the ticks, and says why.
    void refusedSelectionStoresNothing()
    {
        // A database exception and trigger refuse any requirement row for nutrient 12, so
        // inserting the selection fails partway through.
        sql({QStringLiteral("create exception E_TESTE_SEL 'seleção recusada'"),
             QStringLiteral("create trigger TST_SEL for RelFormNutr before insert as begin "
                            "if (new.Nutr_Id = 12) then exception E_TESTE_SEL; end")});
        bool aberta = false;
        const int errosBanco = m_amb.interacao.errosBanco().size();
        editar(2, [&](TfchFormDlg& dlg) {
            dlg.pgc->setCurrentIndex(1);
            quandoModal([&](QWidget* w) {
                auto* sel = qobject_cast<TfchRelFormNutrDlg*>(w);
                QVERIFY(sel);
                // Nutrients 11 and 12 are ticked together; the trigger refuses 12 when Ok stores
                // them.
                clicar(sel->grdSel, QStringLiteral("TIPO;NUTR_ID"), QVariantList{2, 11}, QStringLiteral("SEL"));
                clicar(sel->grdSel, QStringLiteral("TIPO;NUTR_ID"), QVariantList{2, 12}, QStringLiteral("SEL"));
                QTest::mouseClick(sel->btnOk, Qt::LeftButton);
                // The selection window stays open after the refusal, keeping the ticks, so it is
                // cancelled by hand.
                aberta = sel->isVisible();
                QTest::mouseClick(sel->btnCcl, Qt::LeftButton);
            });
            QTest::mouseClick(dlg.pgNutr->btnSelNutr, Qt::LeftButton);
            fechar(dlg);
        });
        // The trigger and exception are dropped right after, so later runs and tests insert
        // nutrient 12 normally.
        sql({QStringLiteral("drop trigger TST_SEL"), QStringLiteral("drop exception E_TESTE_SEL")});
        QVERIFY(aberta);
        // Exactly one database error was shown for the refused selection.
        QCOMPARE(m_amb.interacao.errosBanco().size(), errosBanco + 1);
        // Neither nutrient was stored: nutrient 11's row is not kept either.
        QCOMPARE(quantos(QStringLiteral("select count(*) from RelFormNutr where Form_Id = 2 and Nutr_Id in (11, 12)")),
                 0);
    }
};

// Creates the application and runs the slots in declaration order, which the shared data between
// tests relies on.
QTEST_MAIN(TstDlgForm)
#include "tst_dlgform.moc"
