// The raw-material group window: a paged record with a grid of ticks.
#include "tests/support/AmbienteJanela.h"
#include "tests/support/FixtureSql.h"
#include "tests/support/JanelaModalTeste.h"

#include "app/gui/TfrmMenu.h"
#include "data/dataset/DataSetModel.h"
#include "masterdata/TfchGrpProd.h"
#include "masterdata/ui/TfchGrpProdDlg.h"
#include "ui/TratadorErros.h"
#include "ui/controls/TNDBBitBtn.h"
#include "ui/controls/TNDBEdit.h"
#include "ui/controls/TNDBGrid.h"
#include "ui/framework/TNdlgLista.h"

#include <QAction>
#include <QHeaderView>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

// Shares one window environment; the tick test puts group 4's pairs back as they were after each
// data row.
class TstDlgGrpProd : public QObject {
    Q_OBJECT

private:
    AmbienteJanela m_amb;

    QVariant valor(const QString& sql) { return valorSql(m_amb.dtm->sqlCon(), sql); }

    // Names of the groups stored as incompatible with `grupo`, either way round.
    QSet<QString> incompativeisCom(int grupo)
    {
        QSet<QString> nomes;
        // Tries every id from 1 to the highest; an id with no group finds no pair and adds
        // nothing.
        const int total = valor(QStringLiteral("select max(GrpProd_Id) from GrpProd")).toInt();
        for (int outro = 1; outro <= total; ++outro) {
            const QString sql =
                QStringLiteral("select count(*) from IcpGrpProd where (GrpProd1_Id = %1 and GrpProd2_Id = %2) "
                               "or (GrpProd1_Id = %2 and GrpProd2_Id = %1)");
            if (valor(sql.arg(grupo).arg(outro)).toInt() > 0)
                nomes << valor(QStringLiteral("select GrpProd_Nome from GrpProd where GrpProd_Id = %1").arg(outro))
                             .toString();
        }
        return nomes;
    }

    static QModelIndex celula(TNDBGrid* g, const QString& nome, const QString& campo)
    {
        // Searches by the shown name, so the row found follows any sorting; an invalid index comes
        // back when no row has that name.
        ds::DataSetModel* m = g->modelo();
        const int colNome = m->columnOf(QStringLiteral("GRPPROD_NOME"));
        for (int r = 0; r < m->rowCount(); ++r) {
            if (m->index(r, colNome).data(Qt::DisplayRole).toString() == nome)
                return m->index(r, m->columnOf(campo));
        }
        return {};
    }

    static void alternar(QSet<QString>& nomes, const QString& nome)
    {
        // remove returns false when the name is absent, so the name is then added: a toggle.
        if (!nomes.remove(nome))
            nomes.insert(nome);
    }

private slots:
    void initTestCase() { m_amb.iniciar(); }
    void cleanupTestCase() { m_amb.encerrar(); }

    void listFromTheMainWindow()
    {
        QString titulo;
        int linhas = 0;
        // Registered before the action is triggered, because the list opens modally and blocks.
        quandoModal([&](QWidget* w) {
            auto* l = qobject_cast<TNdlgLista*>(w);
            QVERIFY(l);
            titulo = l->windowTitle();
            linhas = l->cdsMestre().recordCount();
            l->close();
        });
        m_amb.frm->acao(QStringLiteral("actGrpMatPrm"))->trigger();
        QCOMPARE(titulo, QStringLiteral("Cadastro de Grupos de Matérias-Primas"));
        QCOMPARE(linhas, valor(QStringLiteral("select count(*) from GrpProd")).toInt());
    }

    // A new group reaches its incompatibilities only once saved; a click
    // on a tick cell ticks it, and leaving the page stores the pair.
    void newGroupThenTickAnIncompatibleGroup()
    {
        int paginaSemNome = -1, paginaComNome = -1, linhas = 0;
        bool ticado = false;
        quandoModal([&](QWidget* w) {
            auto* dlg = qobject_cast<TfchGrpProdDlg*>(w);
            QVERIFY(dlg);
            // With no name yet the page change is refused: the dialog stays on page 0 and the
            // required-name message is shown.
            dlg->pgc->setCurrentIndex(1);
            paginaSemNome = dlg->pgc->currentIndex();
            dlg->edtNome->setFocus();
            QTest::keyClicks(dlg->edtNome, QStringLiteral("Organicos"));
            dlg->pgc->setCurrentIndex(1);
            paginaComNome = dlg->pgc->currentIndex();
            ds::DataSet& icp = dlg->grdIcp->dataSet() ? *dlg->grdIcp->dataSet() : dlg->mestre();
            linhas = icp.recordCount();
            QVERIFY(icp.locate(QStringLiteral("GRPPROD_ID"), 1));
            ds::DataSetModel* m = dlg->grdIcp->modelo();
            // recNo counts from 1 and model rows from 0, hence the minus one.
            const QModelIndex celula = m->index(icp.recNo() - 1, m->columnOf(QStringLiteral("ICP")));
            QTest::mouseClick(dlg->grdIcp->viewport(), Qt::LeftButton, {}, dlg->grdIcp->visualRect(celula).center());
            ticado = icp.fieldByName(QStringLiteral("ICP")).asBoolean();
            // Leaving the page stores the tick; Ok then saves the group.
            dlg->pgc->setCurrentIndex(0);
            QTest::mouseClick(dlg->btnOk, Qt::LeftButton);
        });
        // Opens the dialog to include a group and returns the new key in FieldValues.
        const TCadRet r = TfchGrpProdTipo::instancia().exbInc(QString(), QVariant(), QStringLiteral("GrpProd_Id"));
        QCOMPARE(paginaSemNome, 0);
        QVERIFY(m_amb.interacao.mensagens().contains(
            QStringLiteral("O campo \"Grupo de Matérias-Primas\" deve ter um valor.")));
        QCOMPARE(paginaComNome, 1);
        // Every group except the new one is listed.
        QCOMPARE(linhas, valor(QStringLiteral("select count(*) - 1 from GrpProd")).toInt());
        QVERIFY(ticado);
        QCOMPARE(r.DBAction, faInc);
        const int novo = r.FieldValues.toInt();
        QCOMPARE(
            valor(
                QStringLiteral("select count(*) from IcpGrpProd where GrpProd1_Id = 1 and GrpProd2_Id = %1").arg(novo))
                .toInt(),
            1);
    }

    // Each click or Space changes the tick of its own row only, whatever
    // the order of the rows or the part of the list on screen; entering the
    // page by a click ticks nothing; the first click on Ok closes.
    void ticksChangeExactlyTheRowsClicked_data()
    {
        QTest::addColumn<bool>("ordenar");
        QTest::addColumn<bool>("rolar");
        QTest::newRow("in the list's order") << false << false;
        QTest::newRow("sorted descending by a title") << true << false;
        QTest::newRow("scrolled") << false << true;
    }
    void ticksChangeExactlyTheRowsClicked()
    {
        QFETCH(bool, ordenar);
        QFETCH(bool, rolar);
        const int grupo = 4;  // Superfosfatos, incompatible with Ureia
        const QSet<QString> antes = incompativeisCom(grupo);
        QSet<QString> esperado = antes;
        const QStringList cliques{QStringLiteral("Potássicos"), QStringLiteral("Corretivos"),
                                  QStringLiteral("Ureia"),      QStringLiteral("Fosfatados"),
                                  QStringLiteral("Corretivos"), QStringLiteral("Micronutrientes")};
        // Starts true when no scrolling is asked for, so only the scrolled row has to prove the
        // grid scrolled.
        bool rolou = !rolar, fechouNoPrimeiroClique = false;
        quandoModal([&](QWidget* w) {
            auto* dlg = qobject_cast<TfchGrpProdDlg*>(w);
            QVERIFY(dlg);
            QTabBar* abas = dlg->pgc->tabBar();
            // Entering the page by clicking its tab must tick nothing, so esperado still starts
            // equal to antes.
            QTest::mouseClick(abas, Qt::LeftButton, {}, abas->tabRect(1).center());
            QCOMPARE(dlg->pgc->currentIndex(), 1);
            TNDBGrid* g = dlg->grdIcp;
            if (ordenar) {
                QHeaderView* h = g->horizontalHeader();
                const int x = h->sectionViewportPosition(g->modelo()->columnOf(QStringLiteral("GRPPROD_NOME"))) + 4;
                // The first click sorts ascending, matching the list's order; the second sorts
                // descending, putting Ureia at row 0.
                for (int i = 0; i < 2; ++i)  // ascending, as it came, then descending
                    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(x, h->height() / 2));
                QCOMPARE(celula(g, QStringLiteral("Ureia"), QStringLiteral("ICP")).row(), 0);
            }
            if (rolar)
                g->setFixedHeight(g->horizontalHeader()->height() + 3 * g->rowHeight());
            for (const QString& nome : cliques) {
                const QModelIndex i = celula(g, nome, QStringLiteral("ICP"));
                QVERIFY2(i.isValid(), qPrintable(nome));
                // Clicks the centre of the cell after scrolling it into view; Corretivos is
                // clicked twice and ends as it began.
                g->scrollTo(i);
                rolou = rolou || g->verticalScrollBar()->value() > 0;
                QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(i).center());
                alternar(esperado, nome);
            }
            // Keyboard: Space on the row below, first with the grid's own
            // focus (F2 leaves the box), then in the box back on the last row.
            // Under load the offscreen platform may still be activating the
            // window: keys need a focus widget to go to.
            QTRY_VERIFY(QApplication::focusWidget());
            // Down moves to the row below the last one clicked; that row's group is the next
            // expected toggle.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
            const int abaixo = g->currentIndex().row();
            alternar(
                esperado,
                g->modelo()->index(abaixo, g->modelo()->columnOf(QStringLiteral("GRPPROD_NOME"))).data().toString());
            // F2 leaves the edit box, so focus returns to the grid and Space toggles there; Up
            // then returns to the last clicked row for a Space in the box.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
            QCOMPARE(QApplication::focusWidget(), g);
            QTest::keyClick(g, Qt::Key_Space);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
            alternar(esperado, cliques.last());

            QTest::mouseClick(abas, Qt::LeftButton, {}, abas->tabRect(0).center());
            QTest::mouseClick(dlg->btnOk, Qt::LeftButton);
            // The first Ok must close; otherwise reject closes it so exbEdt returns and the flag
            // fails the test instead of hanging.
            fechouNoPrimeiroClique = !dlg->isVisible();
            if (!fechouNoPrimeiroClique)
                dlg->reject();
        });
        TfchGrpProdTipo::instancia().exbEdt(QStringLiteral("GrpProd_Id"), grupo, QString(), QVariant(), QString());
        QVERIFY(rolou);
        QVERIFY(fechouNoPrimeiroClique);
        QCOMPARE(incompativeisCom(grupo), esperado);
        // Makes sure the six clicks and two keys did not all cancel out.
        QVERIFY(esperado != antes);
        QVERIFY(m_amb.erros.isEmpty());
        // Back as it was for the next row of the table.
        executarSql(m_amb.dtm->sqlCon(),
                    {QStringLiteral("delete from IcpGrpProd where GrpProd1_Id = %1 or GrpProd2_Id = %1").arg(grupo),
                     QStringLiteral("insert into IcpGrpProd (GrpProd1_Id, GrpProd2_Id) values (1, 4)")});
    }
};

QTEST_MAIN(TstDlgGrpProd)
#include "tst_dlggrpprod.moc"
