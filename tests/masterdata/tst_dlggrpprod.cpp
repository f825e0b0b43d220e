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
#include <QTabWidget>
#include <QtTest>

class TstDlgGrpProd : public QObject {
    Q_OBJECT

private:
    AmbienteJanela m_amb;

    QVariant valor(const QString& sql) { return valorSql(m_amb.dtm->sqlCon(), sql); }

private slots:
    void initTestCase() { m_amb.iniciar(); }
    void cleanupTestCase() { m_amb.encerrar(); }

    void listFromTheMainWindow()
    {
        QString titulo;
        int linhas = 0;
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
            const QModelIndex celula = m->index(icp.recNo() - 1, m->columnOf(QStringLiteral("ICP")));
            QTest::mouseClick(dlg->grdIcp->viewport(), Qt::LeftButton, {},
                              dlg->grdIcp->visualRect(celula).center());
            ticado = icp.fieldByName(QStringLiteral("ICP")).asBoolean();
            dlg->pgc->setCurrentIndex(0);
            QTest::mouseClick(dlg->btnOk, Qt::LeftButton);
        });
        const TCadRet r = TfchGrpProdTipo::instancia().exbInc(QString(), QVariant(), QStringLiteral("GrpProd_Id"));
        QCOMPARE(paginaSemNome, 0);
        QVERIFY(m_amb.interacao.mensagens().contains(
            QStringLiteral("O campo \"Grupo de Matérias-Primas\" deve ter um valor.")));
        QCOMPARE(paginaComNome, 1);
        QCOMPARE(linhas, valor(QStringLiteral("select count(*) - 1 from GrpProd")).toInt());
        QVERIFY(ticado);
        QCOMPARE(r.DBAction, faInc);
        const int novo = r.FieldValues.toInt();
        QCOMPARE(valor(QStringLiteral("select count(*) from IcpGrpProd where GrpProd1_Id = 1 and GrpProd2_Id = %1")
                           .arg(novo))
                     .toInt(),
                 1);
    }
};

QTEST_MAIN(TstDlgGrpProd)
#include "tst_dlggrpprod.moc"
