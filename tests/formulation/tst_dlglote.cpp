// The batch runs and the copy from their windows, as a user drives them, on
// the demo database and the real solver: "Multi-Comandos" and its progress
// window under the client's formulations, and "Clonar" in the formulation list.
#include "tests/support/AmbienteJanela.h"
#include "tests/support/FixtureSql.h"
#include "tests/support/JanelaModalTeste.h"

#include "data/dataset/Field.h"
#include "data/firebird/FbQuery.h"
#include "data/dataset/TNSimpleDataSet.h"
#include "formulation/CopiaFormulacao.h"
#include "formulation/LoteFormulacoes.h"
#include "formulation/ui/DlgProgressoLote.h"
#include "formulation/ui/TdlgCopiarForm.h"
#include "formulation/SolucaoMicro.h"
#include "formulation/ui/TdlgMultiFormAct.h"
#include "formulation/ui/TdlgSolMicro.h"
#include "formulation/ui/TfchCliDlg.h"
#include "formulation/ui/TlstForm.h"
#include "ui/controls/TNBitBtn.h"
#include "ui/controls/TNDBBitBtn.h"
#include "ui/controls/TNDBGrid.h"
#include "ui/framework/Tfm2btnHorz.h"
#include "ui/framework/TfmGridMultiSel.h"
#include "ui/framework/TfmParam_DBMultiSel.h"
#include "ui/framework/TfmParam_EnumComboBox_editNum.h"
#include "ui/framework/TNdlgListaMultiSel.h"
#include "ui/framework/TNframeGridDep.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

// Each private slot is one Qt Test case; Qt calls init before it and cleanup after it, so every
// case starts a fresh window environment and leaves the database through m_amb. Dialogs that block
// are played by handlers registered with quandoModal before the click that opens them.
class TstDlgLote : public QObject {
    Q_OBJECT

private:
    // Shared by every helper: dtm gives the database connection, interacao records the messages
    // and questions shown and answers them, and erros collects problems reported while a window
    // was driven.
    AmbienteJanela m_amb;

    QVariant valor(const QString& sql) { return valorSql(m_amb.dtm->sqlCon(), sql); }
    qlonglong quantos(const QString& sql) { return contar(m_amb.dtm->sqlCon(), sql); }
    // Runs the query in one transaction and flattens every column of every row into one string
    // joined by '|'. Two rows of two columns give "a|b|c|d", and no rows give an empty string. The
    // result is a snapshot to compare before and after a run.
    QString linha(const QString& sql)
    {
        QStringList l;
        m_amb.dtm->sqlCon().run([&](fb::Transaction& tr) {
            fb::Query q(tr, sql);
            q.open();
            while (q.next())
                for (int i = 0; i < q.columnCount(); ++i)
                    l << q.value(i).toString();
        });
        return l.join(u'|');
    }

    // The client's window, from the client list; closed with OK afterwards.
    void naJanelaDoCliente(int cliId, const std::function<void(TfchCliDlg&)>& usuario)
    {
        m_amb.naLista("actCli", [&](TNdlgLista& l) {
            // The handler must be registered before editar(), because the client window is modal
            // and the call below returns only after the handler has closed it with OK.
            quandoModal([&](QWidget* w) {
                auto* dlg = qobject_cast<TfchCliDlg*>(w);
                QVERIFY(dlg);
                usuario(*dlg);
                dlg->pgc->setCurrentIndex(0);
                QTest::mouseClick(dlg->btnOk, Qt::LeftButton);
            });
            // If the locate failed, editar would open whatever row is current, so the test stops
            // here instead.
            QVERIFY(l.cdsMestre().locate(QStringLiteral("CLI_ID"), cliId));
            l.editar();
        });
        // Checked after the list has closed, so problems raised anywhere while the window was open
        // fail the test.
        QVERIFY2(m_amb.erros.isEmpty(), qPrintable(m_amb.erros.join(u'\n')));
    }

    // "Multi-Comandos" on the client's formulations page; `usuario` plays the batch dialog.
    void multiComandos(int cliId, const std::function<void(TdlgMultiFormAct&)>& usuario,
                       const std::function<void(TfchCliDlg&)>& antes = {})
    {
        naJanelaDoCliente(cliId, [&](TfchCliDlg& dlg) {
            // The Multi-Comandos button belongs to the formulations page frame, so that page is
            // shown first.
            dlg.pgc->setCurrentWidget(dlg.pgForm);
            // Runs before the batch dialog opens, so connections to dlgProgresso are in place
            // before the first step is emitted.
            if (antes)
                antes(dlg);
            // Registered before btnCmd3 is clicked; clicking OK in the handler starts the run, and
            // the click below returns only after the run ends.
            quandoModal([&](QWidget* w2) {
                auto* m = qobject_cast<TdlgMultiFormAct*>(w2);
                QVERIFY(m);
                QCOMPARE(m->windowTitle(), TdlgMultiFormAct::Caption);
                usuario(*m);
                QTest::mouseClick(m->fm2btnHorz1->btnOk, Qt::LeftButton);
            });
            QVERIFY(dlg.frameForm->btnCmd3->isEnabled());
            QTest::mouseClick(dlg.frameForm->btnCmd3, Qt::LeftButton);
            // Once the click returns, the run is over, and the progress window must be hidden
            // again.
            QVERIFY(!dlg.dlgProgresso->isVisible());
        });
    }

    // A parameter counts only while its checkbox is on. If the text is not in the combo, findText
    // gives -1 and the combo is left with no item.
    static void escolher(TfmParam_EnumComboBox* fm, const QString& texto)
    {
        fm->chkAtivo->setChecked(true);
        fm->cboEnum->setCurrentIndex(fm->cboEnum->findText(texto));
    }

private slots:
    void init()
    {
        m_amb.iniciar();
        // The default answer is Sim, so any confirmation asked during a run is accepted unless a
        // test sets another answer.
        m_amb.interacao.setResposta(Interacao::Resposta::Sim);
    }
    void cleanup() { m_amb.encerrar(); }

    // "Solução de Inteiros" on, applied to the ingredients, re-optimised: every
    // formulation of the client chosen in the list stores the flag and a new
    // status; fixed ingredients keep theirs. The progress window counts the
    // formulations and lets events through while the run goes on.
    void integerSolutionOnForEveryFormulation()
    {
        // Reused as a subquery below so that every check covers exactly the formulations of client
        // 1.
        const QString forms = QStringLiteral("select Form_Id from Form where Cli_Id = 1");
        // Snapshot of the fixed ingredients, ordered by formulation and product, so that the
        // before and after strings can be compared directly.
        const QString fixas = QStringLiteral("select Form_Id, Prod_Id, RelFormProd_SolInt from RelFormProd where "
                                             "RelFormProd_RestrFixa = 'T' and Form_Id in (%1) order by 1, 2")
                                  .arg(forms);
        const QString antesFixas = linha(fixas);
        const int total = int(quantos(QStringLiteral("select count(*) from Form where Cli_Id = 1")));
        // At least three formulations, so the first and the last step differ and at least one step
        // lies between them.
        QVERIFY(total >= 3);
        QStringList passos;
        bool eventoAtendido = false;
        bool atendidoDuranteOLote = false;

        multiComandos(
            1,
            [&](TdlgMultiFormAct& m) {
                QCOMPARE(m.fmPar_SolInt->cboEnum->count(), 2);
                escolher(m.fmPar_SolInt, QStringLiteral("Sim"));
                m.chkAtualizar_Prod->setChecked(false);
                QVERIFY(m.chkOtimizar->isChecked());
                quandoModal([&](QWidget* w) {
                    auto* sel = qobject_cast<TNdlgListaMultiSel*>(w);
                    QVERIFY(sel);
                    QTest::mouseClick(sel->fmGridSel1->btnSelTodos, Qt::LeftButton);
                    QTest::mouseClick(sel->fm2btnHorz1->btnOk, Qt::LeftButton);
                });
                // Opens the multi-selection list; the handler above selects every row and
                // confirms, which fills vet_Id with one id per formulation.
                QTest::mouseClick(m.fmPar_Forms->btnSel, Qt::LeftButton);
                QCOMPARE(m.fmPar_Forms->vet_Id.size(), total);
            },
            [&](TfchCliDlg& dlg) {
                // dlg is the connection context, so the lambda is dropped with the client window.
                connect(dlg.dlgProgresso, &DlgProgressoLote::passo, &dlg, [&, p = dlg.dlgProgresso](int pos) {
                    QVERIFY(p->isVisible());
                    passos << p->labelText();
                    // The single-shot timer queued at step 1 can fire only if events are processed
                    // between steps. At step total the flag records whether that has already
                    // happened; with total at least 3 both branches are reached.
                    if (pos == 1)
                        QTimer::singleShot(0, [&] { eventoAtendido = true; });
                    else if (pos == total)
                        atendidoDuranteOLote = eventoAtendido;
                });
            });

        QCOMPARE(passos.size(), total);
        // The label starts with "position/total: ", for example "1/3: " and "3/3: " when there are
        // three formulations.
        QVERIFY(passos.first().startsWith(QStringLiteral("1/%1: ").arg(total)));
        QVERIFY(passos.last().startsWith(QStringLiteral("%1/%1: ").arg(total)));
        QVERIFY(atendidoDuranteOLote);
        QCOMPARE(m_amb.interacao.mensagens().last(), LoteFormulacoes::MsgConcluida);
        QCOMPARE(quantos(QStringLiteral("select count(*) from Form where Cli_Id = 1 and Form_RestrProdInt = 'T'")),
                 total);
        // Either status value is accepted after re-optimisation.
        QCOMPARE(quantos(QStringLiteral("select count(*) from Form where Cli_Id = 1 and Form_OtimizStatus in (1, 3)")),
                 total);
        // coalesce makes a null RestrFixa count as not fixed, so those rows must have taken the
        // flag as well.
        QCOMPARE(quantos(QStringLiteral("select count(*) from RelFormProd where Form_Id in (%1) and "
                                        "coalesce(RelFormProd_RestrFixa, 'F') <> 'T' and RelFormProd_SolInt <> 'T'")
                             .arg(forms)),
                 0);
        QCOMPARE(linha(fixas), antesFixas);
    }

    // "Cancelar" while the first of three runs: that one is stored changed,
    // the other two stay as they were.
    void cancelAfterTheFirstOfThree()
    {
        const QString campos =
            QStringLiteral("select Form_TolNutr, Form_TolNutr_MinMax, Form_DHUA from Form where Form_Id = %1");
        const QString antes4 = linha(campos.arg(4));
        const QString antes2 = linha(campos.arg(2));
        multiComandos(
            1,
            [&](TdlgMultiFormAct& m) {
                escolher(m.fmPar_TolNutr, QStringLiteral("Sim"));
                m.fmPar_TolNutr->edtNum->setText(QStringLiteral("7"));
                m.chkAtualizar_Prod->setChecked(false);
                m.chkOtimizar->setChecked(false);
                // Formulation 1 is selected first, so it is the one running when step 1 is
                // reached.
                m.fmPar_Forms->DefinirSelecao({1, 4, 2}, QStringLiteral("três"));
            },
            [&](TfchCliDlg& dlg) {
                // The cancel click happens inside the step 1 signal. Formulation 1 is still stored
                // with the new values; 4 and 2 are never run.
                connect(dlg.dlgProgresso, &DlgProgressoLote::passo, &dlg, [p = dlg.dlgProgresso](int pos) {
                    if (pos == 1)
                        QTest::mouseClick(p->findChild<QPushButton*>(QStringLiteral("btnCancelar")), Qt::LeftButton);
                });
            });
        QCOMPARE(m_amb.interacao.mensagens().last(), LoteFormulacoes::MsgInterrompida);
        QCOMPARE(valor(QStringLiteral("select Form_TolNutr from Form where Form_Id = 1")).toString(),
                 QStringLiteral("T"));
        QCOMPARE(valor(QStringLiteral("select Form_TolNutr_MinMax from Form where Form_Id = 1")).toDouble(), 7.0);
        QCOMPARE(linha(campos.arg(4)), antes4);
        QCOMPARE(linha(campos.arg(2)), antes2);
    }

    // The batch dialog refuses OK without formulations, and asks before the
    // client's settings override what it would apply to the ingredients.
    void batchDialogChecksBeforeClosing()
    {
        // The answer is Nao, so the overlap question below is declined and the dialog stays open.
        m_amb.interacao.setResposta(Interacao::Resposta::Nao);
        TdlgMultiFormAct m(1);
        m.show();
        // With no formulations selected, accept refuses: the dialog stays visible and exactly one
        // message has been shown.
        m.accept();
        QVERIFY(m.isVisible());
        QCOMPARE(m_amb.interacao.mensagens().size(), 1);
        m.fmPar_Forms->DefinirSelecao({1}, QStringLiteral("um"));
        // Opc turned on while chkPar_Opc_MatPrm is still checked makes accept ask MsgSobreposicao;
        // the declined answer keeps the dialog open.
        escolher(m.fmPar_Opc, QStringLiteral("Não"));
        m.accept();
        QVERIFY(m.isVisible());
        QCOMPARE(m_amb.interacao.perguntas(), QStringList{TdlgMultiFormAct::MsgSobreposicao});
        // Without the raw-material option there is no overlap to ask about, so accept closes the
        // dialog.
        m.chkPar_Opc_MatPrm->setChecked(false);
        m.accept();
        QVERIFY(!m.isVisible());
        // Parametros is read after closing; only Opc was turned on, and the stored item is
        // compared against 0.
        const TPar_MultiFormAct par = m.Parametros();
        QVERIFY(par.Opc.Ativo && !par.Opc_MatPrm && !par.SolInt.Ativo);
        QCOMPARE(par.Opc.Enum, short(0));
        QCOMPARE(par.Forms.vet_Id, QVector<int>{1});
    }

    // The progress window is modal to the whole program: shown by itself (a
    // progress dialog does so 4 s after construction), it would block the
    // client window with nothing running behind it.
    void progressWindowHiddenUntilARunStarts()
    {
        naJanelaDoCliente(1, [&](TfchCliDlg& dlg) {
            // Waits longer than the 4 s after which a progress dialog would show itself, and the
            // window must still be hidden.
            QTest::qWait(4500);
            QVERIFY(!dlg.dlgProgresso->isVisible());
        });
    }

    // "Atualizar Todas" goes over every formulation of the client with its
    // prices and reloads the list; the designer opens for the client and
    // gives its raw-material list back open.
    void updateAllAndTheDesignerFromTheClientWindow()
    {
        // The client's margin is changed first, so every updated formulation should carry 12.5
        // afterwards.
        executarSql(m_amb.dtm->sqlCon(), {QStringLiteral("update Cli set Cli_Prods_Margem = 12.5 where Cli_Id = 1")});
        const int total = int(quantos(QStringLiteral("select count(*) from Form where Cli_Id = 1")));
        int passos = 0;
        int cliDoDesigner = 0;
        naJanelaDoCliente(1, [&](TfchCliDlg& dlg) {
            dlg.pgc->setCurrentWidget(dlg.pgForm);
            connect(dlg.dlgProgresso, &DlgProgressoLote::passo, &dlg, [&](int) { ++passos; });
            QCOMPARE(dlg.frameForm->btnCmd2->text(), QStringLiteral("Atualizar Todas"));
            QTest::mouseClick(dlg.frameForm->btnCmd2, Qt::LeftButton);
            // After the reload the list still holds one row per formulation of the client.
            QCOMPARE(dlg.frameForm->dataSet()->recordCount(), total);

            dlg.pgc->setCurrentWidget(dlg.pgProd);
            QVERIFY(dlg.btnSolMicro->isVisible());
            // The designer is modal; the handler records the client of its solution and closes it.
            quandoModal([&](QWidget* w) {
                auto* sol = qobject_cast<TdlgSolMicro*>(w);
                QVERIFY(sol);
                cliDoDesigner = sol->solucao().CliId();
                QTest::mouseClick(sol->btnFechar, Qt::LeftButton);
            });
            QTest::mouseClick(dlg.btnSolMicro, Qt::LeftButton);
            // The raw-material grid must still be open once the designer has closed.
            QVERIFY(dlg.grdCliProd->dataSet()->active());
        });
        QCOMPARE(passos, total);
        QCOMPARE(m_amb.interacao.mensagens().last(), LoteFormulacoes::MsgConcluida);
        QCOMPARE(quantos(QStringLiteral("select count(*) from Form where Cli_Id = 1 and Form_Prods_Margem = 12.5")),
                 qlonglong(total));
        QCOMPARE(cliDoDesigner, 1);
    }

    // From the formulation list: the same client and name is refused before
    // anything is written; another client with the same name gets the copy,
    // and the list shows it.
    void cloneToAnotherClient()
    {
        const QString nome = valor(QStringLiteral("select Form_Nome from Form where Form_Id = 1")).toString();
        const qlonglong antes = quantos(QStringLiteral("select count(*) from Form"));
        // gen_id gives the new client a fresh id, which is read back by name below.
        executarSql(m_amb.dtm->sqlCon(),
                    {QStringLiteral("insert into Cli (Cli_Id, Cli_Nome) values (gen_id(GEN_CLI, 1), 'Sítio Novo')")});
        const int destino = valor(QStringLiteral("select Cli_Id from Cli where Cli_Nome = 'Sítio Novo'")).toInt();
        QVERIFY(destino > 0);
        // No formulation with that name exists for the new client yet, so the clone cannot collide
        // there.
        QCOMPARE(m_amb.dtm->Get_Form_Id(nome, destino), 0);
        int naLista = 0;
        m_amb.naLista("actForm", [&](TNdlgLista& l) {
            auto* lista = qobject_cast<TlstForm*>(&l);
            QVERIFY(lista);
            QVERIFY(l.cdsMestre().locate(QStringLiteral("FORM_ID"), 1));
            QVERIFY(lista->btnClonar->isEnabled());
            quandoModal([&](QWidget* w) {
                auto* c = qobject_cast<TdlgCopiarForm*>(w);
                QVERIFY(c);
                QCOMPARE(c->edtNomeOrig->text(), nome);
                QCOMPARE(c->edtNomeDest->text(), nome);
                // The first OK keeps the same client and name. It is refused, the dialog stays
                // open, and the formulation count is unchanged.
                QTest::mouseClick(c->findChild<Tfm2btnHorz*>()->btnOk, Qt::LeftButton);
                QVERIFY(c->isVisible());
                QCOMPARE(m_amb.interacao.mensagens().last(), CopiaFormulacao::MsgNomeUsado);
                QCOMPARE(quantos(QStringLiteral("select count(*) from Form")), antes);
                // The destination combo is searched by the client id stored as item data.
                c->cboCliDest->setCurrentIndex(c->cboCliDest->findData(destino));
                QTest::mouseClick(c->findChild<Tfm2btnHorz*>()->btnOk, Qt::LeftButton);
            });
            QTest::mouseClick(lista->btnClonar, Qt::LeftButton);
            // After the clone, the list's current row is expected to be the copy.
            naLista = l.cdsMestre().fieldByName(QStringLiteral("FORM_ID")).asInteger();
        });
        QVERIFY2(m_amb.erros.isEmpty(), qPrintable(m_amb.erros.join(u'\n')));
        QCOMPARE(quantos(QStringLiteral("select count(*) from Form")), antes + 1);
        const int novo = m_amb.dtm->Get_Form_Id(nome, destino);
        QVERIFY(novo > 0);
        QCOMPARE(naLista, novo);
        QCOMPARE(quantos(QStringLiteral("select count(*) from RelFormProd where Form_Id = %1").arg(novo)),
                 quantos(QStringLiteral("select count(*) from RelFormProd where Form_Id = 1")));
    }
};

// QTEST_MAIN builds the application and runs the slots. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TstDlgLote)
#include "tst_dlglote.moc"
