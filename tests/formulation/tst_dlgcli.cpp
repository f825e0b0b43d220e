// The client window from the main window, as a user drives it, on the demo
// database: a new client with three library raw materials and its prices,
// a formulation opened from its page, cloning and the cascading deletion.
#include "tests/support/AmbienteJanela.h"
#include "tests/support/DigitacaoTeste.h"
#include "tests/support/FixtureSql.h"
#include "tests/support/JanelaModalTeste.h"

#include "data/EUserException.h"
#include "data/TConfig.h"
#include "data/dataset/DataSetModel.h"
#include "data/dataset/Field.h"
#include "formulation/TfchCli.h"
#include "formulation/ui/DlgSelecaoPorVinculo.h"
#include "formulation/ui/GrupoAjustePrecos.h"
#include "formulation/ui/TdlgSelTipForm.h"
#include "formulation/ui/TfchCliDlg.h"
#include "formulation/ui/TfchFormDlg.h"
#include "formulation/ui/TfchSelCliProdDlg.h"
#include "formulation/ui/TlstCli.h"
#include "ui/controls/TNBitBtn.h"
#include "ui/controls/TNDBBitBtn.h"
#include "ui/controls/TNDBComboBox.h"
#include "ui/controls/TNDBEdit.h"
#include "ui/controls/TNDBGrid.h"
#include "ui/framework/TNframeGridDep.h"

#include <QInputDialog>
#include <QLabel>
#include <QTabWidget>
#include <QtTest>

namespace {

// Clicks the SEL cell of the first row whose TIPO is 2 and whose PROD_ID is prodId. Rows are read
// with readRow, so the search does not move the grid's cursor; only the click acts on a row. If
// several rows match, only the first is clicked.
void clicarSel(TNDBGrid* g, int prodId)
{
    ds::DataSet& d = *g->dataSet();
    ds::DataSetModel* m = g->modelo();
    // Rows are scanned from the top, and the loop stops at the first match, so the order of the
    // grid decides which row is clicked.
    for (int linha = 0; linha < d.recordCount(); ++linha) {
        bool achou = false;
        d.readRow(linha, [&] {
            achou = d.fieldByName(QStringLiteral("TIPO")).asInteger() == 2
                    && d.fieldByName(QStringLiteral("PROD_ID")).asInteger() == prodId;
        });
        if (achou) {
            const QModelIndex i = m->index(linha, m->columnOf(QStringLiteral("SEL")));
            // The cell is scrolled into view first; an off-screen cell's visualRect lies outside
            // the viewport, so the click would land on nothing.
            g->scrollTo(i);
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(i).center());
            return;
        }
    }
    // Reached only when no row matched; QFAIL marks the test failed and returns from this helper,
    // not from the calling test slot.
    QFAIL("raw material not in the selection");
}

}  // namespace

// The slots run in declaration order and build on each other: the first test creates the client
// and keeps its id in m_cliId, the second adds one formulation to it, and the clone tests count
// that formulation and the three raw materials.
class TstDlgCli : public QObject {
    Q_OBJECT

private:
    // The main window and its database for the whole run, started in initTestCase and closed in
    // cleanupTestCase; its erros list collects refusal messages and interacao answers and records
    // questions.
    AmbienteJanela m_amb;
    // Stays 0 until newClientPricesItsRawMaterials finds the new client by name; later tests check
    // it is positive before relying on it.
    int m_cliId = 0;

    // valor gives the first column of the query's first row; quantos gives a count, both on the
    // window's own connection, so they see what the window stored.
    QVariant valor(const QString& sql) { return valorSql(m_amb.dtm->sqlCon(), sql); }
    qlonglong quantos(const QString& sql) { return contar(m_amb.dtm->sqlCon(), sql); }

    // The client's window from the list, on the row of `cliId` (0: Incluir).
    void naJanela(int cliId, const std::function<void(TfchCliDlg&)>& usuario)
    {
        // Opens the client list from the main window's actCli action; the lambda runs while the
        // list is shown.
        m_amb.naLista("actCli", [&](TNdlgLista& l) {
            bool mostrada = false;
            // The handler is registered before incluir or editar, because those open the client
            // window and only return after it closes. It runs the caller's steps, then goes back
            // to page 0 and clicks Ok so the window closes and control returns to the list.
            quandoModal([&](QWidget* w) {
                auto* dlg = qobject_cast<TfchCliDlg*>(w);
                QVERIFY(dlg);
                mostrada = true;
                usuario(*dlg);
                dlg->pgc->setCurrentIndex(0);
                QTest::mouseClick(dlg->btnOk, Qt::LeftButton);
            });
            // cliId 0 means a new client through Incluir; any other id must be found in the list
            // first, and a failed locate leaves the lambda before any window opens.
            if (cliId == 0) {
                l.incluir();
            } else {
                QVERIFY(l.cdsMestre().locate(QStringLiteral("CLI_ID"), cliId));
                l.editar();
            }
            // mostrada proves the handler ran; if a window of another type had come up, the cast
            // check inside the handler would already have failed.
            QVERIFY(mostrada);
        });
    }

    // The price the grid shows for a raw material.
    static double preco(TfchCliDlg& dlg, int prodId)
    {
        // Reads the client's raw-material grid row by row and returns the price of the last row
        // with this PROD_ID; -1 means none was found and makes the caller's comparison fail.
        ds::DataSet& d = *dlg.grdCliProd->dataSet();
        double p = -1;
        for (int linha = 0; linha < d.recordCount(); ++linha)
            d.readRow(linha, [&] {
                if (d.fieldByName(QStringLiteral("PROD_ID")).asInteger() == prodId)
                    p = d.fieldByName(QStringLiteral("RELCLIPROD_PRECO")).asFloat();
            });
        return p;
    }

private slots:
    void initTestCase()
    {
        // Starts the main window on the demo database once for all the tests in this class.
        m_amb.iniciar();
        // Rate 5 drives the dollar figures below: MAP's 620 dollars count as 3100 reais, and an
        // increment of 30 dollars counts as 150 reais.
        TConfig::setCotDolar(5.0);
    }
    void cleanupTestCase() { m_amb.encerrar(); }
    void init()
    {
        // Each test starts with no recorded errors and every question answered yes, so deletions
        // and save confirmations go through unless a test changes the answer.
        m_amb.erros.clear();
        m_amb.interacao.setResposta(Interacao::Resposta::Sim);
    }

    // Urea 2950 and ammonium sulphate 1750 in reais, MAP 620 in dollars at 5;
    // margin 20 and an increment of 100 reais: (cost + 100) / 0.8. Then 30
    // dollars of increment at the same rate.
    void newClientPricesItsRawMaterials()
    {
        // The client action must be enabled in the main window before the list can be opened
        // through it.
        QVERIFY(m_amb.frm->acao(QStringLiteral("actCli"))->isEnabled());
        QList<double> precos, precosDolar;
        naJanela(0, [&](TfchCliDlg& dlg) {
            escrever(dlg.edtNome, QStringLiteral("Usina São João"));
            // Goes to the raw-materials page; the comparison checks the switch really happened
            // before the selection button is used.
            dlg.pgc->setCurrentIndex(dlg.pgc->indexOf(dlg.pgProd));
            QCOMPARE(dlg.pgc->currentIndex(), dlg.pgc->indexOf(dlg.pgProd));
            // Handler for the library selection that btnSelProd opens: it ticks raw materials 1, 2
            // and 4 and confirms, so the client gets exactly these three.
            quandoModal([&](QWidget* w) {
                auto* sel = qobject_cast<TfchSelCliProdDlg*>(w);
                QVERIFY(sel);
                for (int prod : {1, 2, 4})
                    clicarSel(sel->grdSel, prod);
                QTest::mouseClick(sel->btnOk, Qt::LeftButton);
            });
            QTest::mouseClick(dlg.btnSelProd, Qt::LeftButton);
            // With margin 20 the divisor is 0.8: raw material 1 gives (2950 + 100) / 0.8 = 3812.5,
            // raw material 2 gives (1750 + 100) / 0.8 = 2312.5, and raw material 4 gives (620 × 5
            // + 100) / 0.8 = 4000.
            escrever(dlg.gbAjustePrecos->edtMargem, QStringLiteral("20"));
            escrever(dlg.gbAjustePrecos->edtAcresc, QStringLiteral("100"));
            // gravarControles applies the typed margin and increment to the grid's prices; true
            // means nothing was refused.
            QVERIFY(dlg.gravarControles());
            for (int prod : {1, 2, 4})
                precos << preco(dlg, prod);
            // Index 1 is the dollar currency, as the label check shows. setCurrentIndex alone does
            // not emit activated, so the signal is emitted by hand, as a user's pick would emit
            // it.
            dlg.gbAjustePrecos->cboMoeda->setCurrentIndex(1);
            emit dlg.gbAjustePrecos->cboMoeda->activated(1);  // the user's pick
            QCOMPARE(dlg.gbAjustePrecos->lblAcresc->text(), QStringLiteral("Acréscimo (US$)"));
            // 30 dollars at rate 5 are 150 reais: raw material 1 becomes (2950 + 150) / 0.8 = 3875
            // and raw material 4 becomes (3100 + 150) / 0.8 = 4062.5.
            escrever(dlg.gbAjustePrecos->edtAcresc, QStringLiteral("30"));
            QVERIFY(dlg.gravarControles());
            precosDolar << preco(dlg, 1) << preco(dlg, 4);
            dlg.pgc->setCurrentIndex(0);
            QTest::mouseClick(dlg.btnOk, Qt::LeftButton);  // the client's new prices stored
        });
        // Any refusal shown while the window was open would be in erros; the joined text is
        // printed if there is one.
        QVERIFY2(m_amb.erros.isEmpty(), qPrintable(m_amb.erros.join(u'\n')));
        QCOMPARE(precos, (QList<double>{3812.5, 2312.5, 4000.0}));
        QCOMPARE(precosDolar, (QList<double>{(2950 + 150) / 0.8, (3100 + 150) / 0.8}));
        // The new client is found by its name and its id kept for the tests that follow.
        m_cliId = valor(QStringLiteral("select Cli_Id from Cli where Cli_Nome = 'Usina São João'")).toInt();
        QVERIFY(m_cliId > 0);
        // The stored price of raw material 4 equals the second, dollar-based adjustment, so Ok
        // saved the last prices and not the first ones.
        QCOMPARE(valor(QStringLiteral("select RelCliProd_Preco from RelCliProd where Cli_Id = %1 and Prod_Id = 4")
                           .arg(m_cliId))
                     .toDouble(),
                 (3100 + 150) / 0.8);
    }

    // Incluir on the formulations page: the client preset, its raw materials copied.
    void formulationFromTheClientsPage()
    {
        // Needs the client created by the previous test.
        QVERIFY(m_cliId > 0);
        QVariant cliDaFormulacao;
        naJanela(m_cliId, [&](TfchCliDlg& dlg) {
            dlg.pgc->setCurrentIndex(dlg.pgc->indexOf(dlg.pgForm));
            // Nested handlers: Incluir opens the type dialog, and the formulation window opens
            // from inside it, so its handler is registered before btnForm is clicked.
            quandoModal([&](QWidget* w) {
                auto* tipo = qobject_cast<TdlgSelTipForm*>(w);
                QVERIFY(tipo);
                quandoModal([&](QWidget* w2) {
                    auto* f = qobject_cast<TfchFormDlg*>(w2);
                    QVERIFY(f);
                    // The client is read before anything is typed, so it can only come from
                    // opening the formulation from this client's page.
                    cliDaFormulacao = f->mestre().fieldByName(QStringLiteral("CLI_ID")).value();
                    escrever(f->edtNome, QStringLiteral("Cana 20-05-20"));
                    f->pgc->setCurrentIndex(2);  // stores it
                    f->pgc->setCurrentIndex(0);
                    QTest::mouseClick(f->btnOk, Qt::LeftButton);
                });
                QTest::mouseClick(tipo->btnForm, Qt::LeftButton);
            });
            // btnInc opens the type dialog handled above; once both windows close, the
            // formulations frame lists exactly the one new formulation.
            QTest::mouseClick(dlg.frameForm->btnInc, Qt::LeftButton);
            QCOMPARE(dlg.frameForm->dataSet()->recordCount(), 1);
        });
        QCOMPARE(cliDaFormulacao.toInt(), m_cliId);
        // Three rows, one for each raw material the client was given, so all of them were copied
        // into the formulation.
        QCOMPARE(quantos(QStringLiteral("select count(*) from RelFormProd RFP inner join Form F on "
                                        "(F.Form_Id = RFP.Form_Id) where F.Cli_Id = %1")
                             .arg(m_cliId)),
                 3);
    }

    // Each row gives a name the clone prompt refuses and the message it must show: a name already
    // taken, a name of spaces only, and 61 characters, one over the 60 allowed.
    void cloneAsksAgainForARefusedName_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("used") << "Fazenda Santa Rita"
                              << "Nome do Cliente já usado. Use um nome diferente";
        QTest::newRow("blank") << "   "
                               << "Nome do Cliente não pode ser vazio";
        QTest::newRow("61 characters") << QString(61, u'x') << "Nome do Cliente não pode ter mais de 60 caracteres.";
    }
    // The message, then the prompt again with the typed name; giving up
    // there copies nothing.
    void cloneAsksAgainForARefusedName()
    {
        QFETCH(QString, nome);
        QFETCH(QString, mensagem);
        // The number of clients before the attempt; a refused name must not change it.
        const qlonglong clientes = quantos(QStringLiteral("select count(*) from Cli"));
        QString devolvido;
        m_amb.naLista("actCli", [&](TNdlgLista& l) {
            auto* lista = qobject_cast<TlstCli*>(&l);
            QVERIFY(lista);
            // Client 1 is cloned here, so the first data row's name, if it is client 1's own, is
            // refused as already used.
            QVERIFY(l.cdsMestre().locate(QStringLiteral("CLI_ID"), 1));
            // The outer handler types the refused name and accepts. The refusal is shown, and then
            // a second prompt opens; its handler is registered inside the first one so it is ready
            // when that prompt opens. It records the text the prompt comes back with and gives up.
            quandoModal([&](QWidget* w) {
                auto* p = qobject_cast<QInputDialog*>(w);
                QVERIFY(p);
                quandoModal([&](QWidget* w2) {
                    auto* p2 = qobject_cast<QInputDialog*>(w2);
                    QVERIFY(p2);
                    devolvido = p2->textValue();
                    p2->reject();
                });
                p->setTextValue(nome);
                p->accept();
            });
            lista->clonar();
        });
        // The last recorded message is the refusal for this row.
        QCOMPARE(m_amb.interacao.mensagens().last(), mensagem);
        QCOMPARE(devolvido, nome);
        // Giving up at the second prompt leaves the client count as it was before the attempt.
        QCOMPARE(quantos(QStringLiteral("select count(*) from Cli")), clientes);
    }

    // Clonar with a used or blank name is refused; the proposed name
    // copies the client, its raw materials and formulations; deleting the
    // clone takes them with it and leaves the original alone.
    void cloneThenDeleteTheClone()
    {
        QVERIFY(m_cliId > 0);
        const QString usado = valor(QStringLiteral("select Cli_Nome from Cli where Cli_Id = 1")).toString();
        int perguntas = 0;
        int clone = 0;
        QString nomeProposto;
        // Clonar is called directly, without the prompt: client 1's name and a name of spaces only
        // both throw EUserException before anything is copied.
        QVERIFY_THROWS_EXCEPTION(EUserException, TfchCliTipo::Clonar(m_cliId, usado));
        QVERIFY_THROWS_EXCEPTION(EUserException, TfchCliTipo::Clonar(m_cliId, QStringLiteral("   ")));
        m_amb.naLista("actCli", [&](TNdlgLista& l) {
            auto* lista = qobject_cast<TlstCli*>(&l);
            QVERIFY(lista);
            QVERIFY(l.cdsMestre().locate(QStringLiteral("CLI_ID"), m_cliId));
            QVERIFY(lista->btnClonar->isEnabled());
            // Accepts the name the prompt proposes; perguntas counts the prompts, so a second one
            // would mean the proposed name had been refused.
            quandoModal([&](QWidget* w) {
                auto* p = qobject_cast<QInputDialog*>(w);
                QVERIFY(p);
                ++perguntas;
                nomeProposto = p->textValue();
                p->accept();
            });
            lista->clonar();
            // After clonar the list's cursor is on the new copy, so its CLI_ID is the clone's id.
            clone = l.cdsMestre().fieldByName(QStringLiteral("CLI_ID")).asInteger();
        });
        QCOMPARE(perguntas, 1);
        QVERIFY(nomeProposto.startsWith(QStringLiteral("Usina São João - ")));
        QVERIFY(clone != m_cliId);
        // Three raw materials and one formulation, the counts the two earlier tests gave the
        // original client.
        QCOMPARE(quantos(QStringLiteral("select count(*) from RelCliProd where Cli_Id = %1").arg(clone)), 3);
        QCOMPARE(quantos(QStringLiteral("select count(*) from Form where Cli_Id = %1").arg(clone)), 1);

        m_amb.naLista("actCli", [&](TNdlgLista& l) {
            QVERIFY(l.cdsMestre().locate(QStringLiteral("CLI_ID"), clone));
            // excluir asks for confirmation, and the yes answer set in init lets the deletion go
            // ahead.
            l.excluir();
            QVERIFY(!l.cdsMestre().locate(QStringLiteral("CLI_ID"), clone));
        });
        QVERIFY(m_amb.interacao.mensagens().contains(QStringLiteral("Cliente apagado.")));
        QCOMPARE(quantos(QStringLiteral("select count(*) from Cli where Cli_Id = %1").arg(clone)), 0);
        QCOMPARE(quantos(QStringLiteral("select count(*) from Form where Cli_Id = %1").arg(clone)), 0);
        QCOMPARE(quantos(QStringLiteral("select count(*) from RelCliProd where Cli_Id = %1").arg(clone)), 0);
        // The original keeps its one formulation and three raw materials, so the cascade reached
        // only the clone.
        QCOMPARE(quantos(QStringLiteral("select count(*) from Form where Cli_Id = %1").arg(m_cliId)), 1);
        QCOMPARE(quantos(QStringLiteral("select count(*) from RelCliProd where Cli_Id = %1").arg(m_cliId)), 3);
    }
};

// Creates the test application and runs the slots in declaration order, which the shared m_cliId
// depends on.
QTEST_MAIN(TstDlgCli)
#include "tst_dlgcli.moc"
