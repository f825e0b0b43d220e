// Nutrient and nutrient-group windows, from the main window to the database.
#include "tests/support/AmbienteJanela.h"
#include "tests/support/DigitacaoTeste.h"
#include "tests/support/FixtureSql.h"
#include "tests/support/JanelaModalTeste.h"

#include "app/gui/TfrmMenu.h"
#include "data/dataset/DataSetModel.h"
#include "data/dataset/TNSimpleDataSet.h"
#include "masterdata/TextoCor.h"
#include "masterdata/TfchGrpNutr.h"
#include "masterdata/TfchNutr.h"
#include "masterdata/ui/TfchGrpNutrDlg.h"
#include "masterdata/ui/TfchNutrDlg.h"
#include "ui/TratadorErros.h"
#include "ui/controls/TNDBBitBtn.h"
#include "ui/controls/TNDBComboBox.h"
#include "ui/controls/TNDBEdit.h"
#include "ui/controls/TNDBGrid.h"
#include "ui/controls/TNDBGridPopup.h"
#include "ui/controls/TNDBLookupComboBox.h"
#include "ui/controls/TNJvDBUltimGrid.h"
#include "ui/framework/TNdlgLista.h"

#include <QAction>
#include <QtTest>

class TstDlgNutr : public QObject {
    Q_OBJECT

private:
    AmbienteJanela m_amb;

    // Reads a single value from the test database through the environment's connection; the tests
    // compare stored state with it after each dialog closes.
    QVariant valor(const QString& sql) { return valorSql(m_amb.dtm->sqlCon(), sql); }

private slots:
    void initTestCase() { m_amb.iniciar(); }
    void cleanupTestCase() { m_amb.encerrar(); }

    // Checks the nutrient list opened from the main window: its title, that it shows every row of
    // Nutr, and where a nutrient with no order value sorts.
    void nutrientListFromTheMainWindow()
    {
        int linhas = 0;
        QString titulo, ultimo;
        // Clearing the order of nutrient 1 gives the list one row with no order, so its sort
        // position can be checked.
        executarSql(m_amb.dtm->sqlCon(), {QStringLiteral("update Nutr set Nutr_Ordem = null where Nutr_Id = 1")});
        m_amb.naLista("actNutr", [&](TNdlgLista& l) {
            titulo = l.windowTitle();
            linhas = l.cdsMestre().recordCount();
            l.cdsMestre().last();
            ultimo = l.cdsMestre().fieldByName(QStringLiteral("NUTR_ID")).asString();
        });
        // The order is put back before any QCOMPARE, because a failing comparison returns at once
        // and would leave the row changed for later tests.
        executarSql(m_amb.dtm->sqlCon(), {QStringLiteral("update Nutr set Nutr_Ordem = 1 where Nutr_Id = 1")});
        QCOMPARE(titulo, QStringLiteral("Cadastro de Nutrientes"));
        QCOMPARE(linhas, valor(QStringLiteral("select count(*) from Nutr")).toInt());
        QCOMPARE(ultimo, QStringLiteral("1"));  // without an order it comes last
    }

    // Nutrient 12 is given unit 2, the last of the two items the unit combo offers, and is then
    // edited to pick a different group from the lookup's drop-down list.
    void storedThirdUnitIsShownAndGroupChosenFromItsList()
    {
        executarSql(m_amb.dtm->sqlCon(), {QStringLiteral("update Nutr set Nutr_Unid = 2 where Nutr_Id = 12")});
        QString unidade, grupoAntes;
        int itens = 0;
        // Takes the lowest group id that differs from nutrient 12's current group, so the choice
        // is always a real change.
        const int outroGrupo = valor(QStringLiteral("select first 1 GrpNutr_Id from GrpNutr where GrpNutr_Id <> "
                                                    "(select GrpNutr_Id from Nutr where Nutr_Id = 12) order by 1"))
                                   .toInt();
        // The callback is registered before exbEdt opens the dialog, and it drives that dialog
        // while it is shown.
        quandoModal([&](QWidget* w) {
            auto* dlg = qobject_cast<TfchNutrDlg*>(w);
            QVERIFY(dlg);
            unidade = dlg->cboUnid->textoExibido();
            itens = dlg->cboUnid->count();
            grupoAntes = dlg->lkpGrpNutr->text();
            dlg->lkpGrpNutr->setFocus();
            dlg->lkpGrpNutr->dropDown();
            QVERIFY(dlg->lkpGrpNutr->listaAberta());
            TNDBGrid* g = dlg->lkpGrpNutr->popup()->grade();
            ds::DataSet* lista = g->dataSet();
            // locate moves the popup grid's current row to the wanted group, and Return then
            // chooses that row, as a user would.
            QVERIFY(lista->locate(QStringLiteral("GRPNUTR_ID"), outroGrupo));
            QTest::keyClick(g, Qt::Key_Return);
            QTest::mouseClick(dlg->btnOk, Qt::LeftButton);
        });
        const TCadRet r =
            TfchNutrTipo::instancia().exbEdt(QStringLiteral("Nutr_Id"), 12, QString(), QVariant(), QString());
        QCOMPARE(unidade, QStringLiteral("Kg/Kg"));
        QCOMPARE(itens, 2);
        QVERIFY(!grupoAntes.isEmpty());
        // faEdt is expected because the dialog was closed with Ok after an edit. The two queries
        // after it confirm both the new group and the unchanged unit reached the database.
        QCOMPARE(r.DBAction, faEdt);
        QCOMPARE(valor(QStringLiteral("select GrpNutr_Id from Nutr where Nutr_Id = 12")).toInt(), outroGrupo);
        QCOMPARE(valor(QStringLiteral("select Nutr_Unid from Nutr where Nutr_Id = 12")).toInt(), 2);
    }

    // One row types the colour as text. The other leaves the text empty and picks the colour
    // through the colour picker.
    void colourTypedOrChosen_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QColor>("escolhida");
        QTest::addColumn<qint64>("gravado");
        QTest::newRow("typed hexadecimal") << "$FF" << QColor() << qint64(255);
        // A picked colour is stored with blue in the high byte. So (0, 128, 255) becomes 0xFF8000:
        // blue FF, green 80, red 00.
        QTest::newRow("picked in the colour dialog") << "" << QColor(0, 128, 255) << qint64(0xFF8000);
    }

    void colourTypedOrChosen()
    {
        QFETCH(QString, digitado);
        QFETCH(QColor, escolhida);
        QFETCH(qint64, gravado);
        QColor inicial;
        quandoModal([&](QWidget* w) {
            auto* dlg = qobject_cast<TfchGrpNutrDlg*>(w);
            QVERIFY(dlg);
            if (!digitado.isEmpty()) {
                escrever(dlg->edtCor, digitado);
            } else {
                // The colour picker is replaced by a lambda. It records the colour the dialog
                // offers as a start and returns the row's colour, so no real dialog opens.
                dlg->escolherCor = [&](const QColor& c, QWidget*) {
                    inicial = c;
                    return escolhida;
                };
                QTest::mouseClick(dlg->btnCor, Qt::LeftButton);
            }
            QTest::mouseClick(dlg->btnOk, Qt::LeftButton);
        });
        const qint64 antes = valor(QStringLiteral("select GrpNutr_Cor from GrpNutr where GrpNutr_Id = 2")).toLongLong();
        TfchGrpNutrTipo::instancia().exbEdt(QStringLiteral("GrpNutr_Id"), 2, QString(), QVariant(), QString());
        QCOMPARE(valor(QStringLiteral("select GrpNutr_Cor from GrpNutr where GrpNutr_Id = 2")).toLongLong(), gravado);
        // The starting colour is only captured on the picker path. There it must match the colour
        // the group had before the edit.
        if (escolhida.isValid())
            QCOMPARE(inicial, CorQt(antes));
    }

    // Typing text that is not a number and pressing Ok must keep the dialog open with that text,
    // show a message, and leave the stored colour unchanged.
    void colourThatIsNotANumberIsRefused()
    {
        const qint64 antes = valor(QStringLiteral("select GrpNutr_Cor from GrpNutr where GrpNutr_Id = 3")).toLongLong();
        const int errosAntes = m_amb.erros.size();
        bool ficouAberta = false;
        QString texto;
        quandoModal([&](QWidget* w) {
            auto* dlg = qobject_cast<TfchGrpNutrDlg*>(w);
            QVERIFY(dlg);
            escrever(dlg->edtCor, QStringLiteral("azul"));
            QTest::mouseClick(dlg->btnOk, Qt::LeftButton);
            ficouAberta = dlg->isVisible();
            texto = dlg->edtCor->text();
            // The stored colour is written back before rejecting. With the answer set to Nao, the
            // close stores nothing, and the answer is then reset to Sim, the default the other
            // tests rely on.
            escrever(dlg->edtCor, TextoCor(antes));
            m_amb.interacao.setResposta(Interacao::Resposta::Nao);
            dlg->reject();
            m_amb.interacao.setResposta(Interacao::Resposta::Sim);
        });
        TfchGrpNutrTipo::instancia().exbEdt(QStringLiteral("GrpNutr_Id"), 3, QString(), QVariant(), QString());
        QVERIFY(ficouAberta);
        QCOMPARE(texto, QStringLiteral("azul"));  // nothing the user typed is lost
        // Either a logged error or an interaction message counts as the message.
        QVERIFY2(m_amb.erros.size() > errosAntes || !m_amb.interacao.mensagens().isEmpty(), "no message");
        QCOMPARE(valor(QStringLiteral("select GrpNutr_Cor from GrpNutr where GrpNutr_Id = 3")).toLongLong(), antes);
    }

    // Text a field refuses stops only the ways that save; the ways that
    // cancel close at once and store nothing.
    void invalidNumberStopsSavingNotCancelling_data()
    {
        QTest::addColumn<QString>("modo");
        QTest::addColumn<int>("resposta");
        QTest::addColumn<bool>("salva");
        QTest::newRow("Cancelar") << "cancelar" << int(Interacao::Resposta::Sim) << false;
        QTest::newRow("Escape") << "escape" << int(Interacao::Resposta::Nao) << false;
        QTest::newRow("close answered Não") << "fechar" << int(Interacao::Resposta::Nao) << false;
        QTest::newRow("close answered Sim") << "fechar" << int(Interacao::Resposta::Sim) << true;
        QTest::newRow("Ok") << "ok" << int(Interacao::Resposta::Sim) << true;
    }
    // In every row, Nutr_Ordem for nutrient 2 gets the text "abc". Only the routes marked as
    // saving keep the dialog open and warn.
    void invalidNumberStopsSavingNotCancelling()
    {
        QFETCH(QString, modo);
        QFETCH(int, resposta);
        QFETCH(bool, salva);
        const QString sqlOrdem = QStringLiteral("select Nutr_Ordem from Nutr where Nutr_Id = 2");
        const QVariant antes = valor(sqlOrdem);
        // The counts of errors and messages before the run let only the warnings raised by this
        // run be collected.
        const int avisosAntes = m_amb.erros.size() + m_amb.interacao.mensagens().size();
        bool fechou = false;
        QString aviso;
        quandoModal([&](QWidget* w) {
            auto* dlg = qobject_cast<TfchNutrDlg*>(w);
            QVERIFY(dlg);
            escrever(dlg->edtOrdem, QStringLiteral("abc"));
            m_amb.interacao.setResposta(Interacao::Resposta(resposta));
            if (modo == QLatin1String("cancelar")) {
                QTest::mouseClick(dlg->btnCcl, Qt::LeftButton);
            } else if (modo == QLatin1String("ok")) {
                QTest::mouseClick(dlg->btnOk, Qt::LeftButton);
            } else if (modo == QLatin1String("escape")) {
                QTest::keyClick(dlg->edtOrdem, Qt::Key_Escape);  // drops the text
                // The first Escape has emptied the field. This second Escape goes to whatever
                // widget holds focus, which is the one that closes the dialog.
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            } else {
                dlg->close();
            }
            fechou = !dlg->isVisible();
            const QStringList avisos = m_amb.erros + m_amb.interacao.mensagens();
            aviso = avisos.mid(avisosAntes).join(QLatin1Char('\n'));
            if (!fechou) {
                m_amb.interacao.setResposta(Interacao::Resposta::Nao);
                // The qualified call reaches QDialog::done without going through the dialog's own
                // override. That closes a dialog that refused to close, with Nao as the answer.
                dlg->QDialog::done(QDialog::Rejected);
            }
            m_amb.interacao.setResposta(Interacao::Resposta::Sim);
        });
        const TCadRet r =
            TfchNutrTipo::instancia().exbEdt(QStringLiteral("Nutr_Id"), 2, QString(), QVariant(), QString());
        QCOMPARE(fechou, !salva);
        // The warning quotes the refused text only on the routes that tried to save.
        QCOMPARE(aviso.contains(QStringLiteral("abc")), salva);
        // faCon is expected in every row, including the saving ones, because the bad number stops
        // the save. The query after it confirms the order was not changed.
        QCOMPARE(int(r.DBAction), int(faCon));
        QCOMPARE(valor(sqlOrdem), antes);
    }

    // Calls the group grid's cell-painting hook directly for the first row's colour cell. The
    // background it sets must be the colour parsed from the cell's own text.
    void groupListPaintsEachColour()
    {
        QString titulo, texto;
        QStringList colunas;
        QColor fundo;
        m_amb.naLista("actGrpNutr", [&](TNdlgLista& l) {
            titulo = l.windowTitle();
            ds::DataSetModel* m = l.grdMestre->modelo();
            for (int c = 0; c < m->columnCount(); ++c)
                colunas << m->headerData(c, Qt::Horizontal).toString();
            const int col = m->columnOf(QStringLiteral("GRPNUTR_COR"));
            const QModelIndex i = m->index(0, col);
            texto = i.data().toString();
            QStyleOptionViewItem opcao;
            opcao.initFrom(l.grdMestre);
            l.grdMestre->OnCustomCanvasCell(*l.grdMestre, opcao, i, false);
            fundo = opcao.backgroundBrush.color();
            QCOMPARE(fundo, CorQt(CorDoTexto(texto)));
        });
        QCOMPARE(titulo, QStringLiteral("Grupo de Nutrientes"));
        QCOMPARE(colunas, (QStringList{"Grupo de Nutrientes", "Ordem", "Cor"}));
        // The colour text is "$" followed by six hex digits, which is 7 characters in all.
        QVERIFY(texto.startsWith(QLatin1Char('$')) && texto.size() == 7);
    }
};

QTEST_MAIN(TstDlgNutr)
#include "tst_dlgnutr.moc"
