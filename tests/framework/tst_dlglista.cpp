// List windows driven as a user would, on a real database.
#include "tests/support/AmbienteBanco.h"
#include "tests/support/FixtureSql.h"
#include "tests/support/JanelaModalTeste.h"

#include "data/TConfig.h"
#include "data/dataset/DataSetModel.h"
#include "data/dataset/TNSimpleDataSet.h"
#include "masterdata/TfchGrpNutr.h"
#include "masterdata/TfchNutr.h"
#include "masterdata/ui/RegistroCadastros.h"
#include "masterdata/ui/TfchNutrDlg.h"
#include "ui/TratadorErros.h"
#include "ui/controls/TNBitBtn.h"
#include "ui/controls/TNDBBitBtn.h"
#include "ui/controls/TNDBEdit.h"
#include "ui/controls/TNJvDBUltimGrid.h"
#include "ui/framework/TNdlgLista.h"

#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QToolButton>
#include <QtTest>

class TstDlgLista : public QObject {
    Q_OBJECT

private:
    AmbienteBanco m_amb;
    QStringList m_erros;

    // Shows a list and runs `usuario` in it; the list is closed afterwards.
    void comLista(const std::function<void()>& abrir, const std::function<void(TNdlgLista&)>& usuario)
    {
        // Registered before abrir runs, because abrir blocks while the list is modal. The close()
        // after `usuario` is what lets it return.
        quandoModal([&](QWidget* w) {
            auto* lista = qobject_cast<TNdlgLista*>(w);
            QVERIFY(lista);
            usuario(*lista);
            lista->close();
        });
        abrir();
    }

    // Returns the named field of the list's current master record as text.
    static QString atual(TNdlgLista& l, const char* campo)
    {
        return l.cdsMestre().fieldByName(QLatin1String(campo)).asString();
    }

private slots:
    void initTestCase()
    {
        m_amb.iniciar();
        RegistrarCadastros();
        TratadorErros::setApresentador([this](const TratadorErros::Relato& r) { m_erros << r.mensagem; });
        // A supplier whose city is written with an accent, so the filter test has a row that only
        // accent folding can find.
        executarSql(m_amb.dtm->sqlCon(),
                    {QStringLiteral("insert into Forn (Forn_Id, Forn_RS, Forn_Cidade, Forn_UF) "
                                    "values (90, 'Adubos Paulistanos Ltda.', 'São Paulo', 'SP')")});
    }

    void cleanupTestCase() { m_amb.encerrar(); }

    // Keys typed on the grid are expected to land in the filter edit. The unaccented "sao paulo"
    // then finds "São Paulo", and the counter reads current / total.
    void filterFoldsAccentsAndTypingInGridTypesInFilter()
    {
        int linhas = -1;
        QString cidade, contador, filtro;
        bool botoesVisiveis = true;
        comLista(
            [&] {
                // No record type is passed (the first nullptr), so the record buttons panel is
                // expected to be hidden.
                TNdlgLista::exbModal(m_amb.dtm->sqlCon(), QStringLiteral("Fornecedores"),
                                     QStringLiteral("select Forn_Id, Forn_RS, Forn_Cidade from Forn order by Forn_RS"),
                                     nullptr, nullptr, QStringLiteral("Forn_Id"));
            },
            [&](TNdlgLista& l) {
                botoesVisiveis = l.pnlDBBtn->isVisible();
                l.grdMestre->setFocus();
                QTest::keyClicks(l.grdMestre, QStringLiteral("sao paulo"));
                filtro = l.edtFiltro->text();
                // Waits up to 3000 ms because the filter applied while typing may arrive later.
                // Enter, used below, filters at once.
                QTRY_COMPARE_WITH_TIMEOUT(l.cdsMestre().recordCount(), 1, 3000);
                linhas = l.cdsMestre().recordCount();
                cidade = atual(l, "FORN_CIDADE");
                contador = l.lblRecs->text();
            });
        QCOMPARE(filtro, QStringLiteral("sao paulo"));
        QCOMPARE(linhas, 1);
        QCOMPARE(cidade, QStringLiteral("São Paulo"));
        QCOMPARE(contador, QStringLiteral("1 / 1"));
        QVERIFY(!botoesVisiveis);  // no record window to open
    }

    // Enter in the filter filters at once and never closes the list; on a
    // row it opens the row; the last column takes the spare width.
    void enterFiltersOrOpensAndLastColumnFills()
    {
        // chaveAberta and chaveAtual start at different values, so the comparison fails if either
        // one is never set.
        int linhas = -1, chaveAberta = -1, chaveAtual = -2, sobra = -1, largura = 0, ocupado = 0;
        bool aberta = false;
        comLista([] { TfchNutrTipo::instancia().List(); },
                 [&](TNdlgLista& l) {
                     l.edtFiltro->setFocus();
                     // "boro" followed by Return must leave exactly one row and keep the list
                     // open.
                     QTest::keyClicks(l.edtFiltro, QStringLiteral("boro"));
                     QTest::keyClick(l.edtFiltro, Qt::Key_Return);
                     linhas = l.cdsMestre().recordCount();  // no pause needed
                     aberta = l.isVisible();

                     // The key of the current row, to compare with the key the record window
                     // opens.
                     chaveAtual = l.cdsMestre().fieldByName(QStringLiteral("NUTR_ID")).asInteger();
                     // Registered before the grid's Enter, because that Enter opens a modal record
                     // window. The keyClick returns only after this callback rejects it.
                     quandoModal([&](QWidget* w) {
                         auto* dlg = qobject_cast<TfchNutrDlg*>(w);
                         QVERIFY(dlg);
                         chaveAberta = dlg->mestre().fieldByName(QStringLiteral("NUTR_ID")).asInteger();
                         dlg->reject();
                     });
                     l.grdMestre->setFocus();
                     // Keypad Enter carries KeypadModifier, the way the numeric keypad sends it.
                     QTest::keyClick(l.grdMestre, Qt::Key_Enter, Qt::KeypadModifier);

                     largura = l.width();
                     // The window is widened by 400 pixels. QTRY_VERIFY waits until the layout has
                     // passed the new width on to the viewport.
                     l.resize(largura + 400, l.height());
                     QHeaderView* h = l.grdMestre->horizontalHeader();
                     QTRY_VERIFY(l.grdMestre->viewport()->width() > largura);
                     // Only visible sections are summed. A spare width of 0 means the last column
                     // took up the rest, for example a viewport of 900 with sections of 300 and
                     // 600.
                     for (int c = 0; c < h->count(); ++c)
                         if (!h->isSectionHidden(c))
                             ocupado += h->sectionSize(c);
                     sobra = l.grdMestre->viewport()->width() - ocupado;
                 });
        QCOMPARE(linhas, 1);
        QVERIFY(aberta);
        QCOMPARE(chaveAberta, chaveAtual);
        QCOMPARE(sobra, 0);
    }

    void includeThenOkLandsOnTheNewRowInTheUserSort()
    {
        QString nomeAtual, ordem, proximo, problema;
        comLista([] { TfchNutrTipo::instancia().List(); },
                 [&](TNdlgLista& l) {
                     QCOMPARE(l.windowTitle(), QStringLiteral("Cadastro de Nutrientes"));
                     // The user sorts by abbreviation with a click on its title.
                     const int col = l.grdMestre->modelo()->columnOf(QStringLiteral("NUTR_ABREV"));
                     QVERIFY(col >= 0);
                     QHeaderView* h = l.grdMestre->horizontalHeader();
                     QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                                       QPoint(h->sectionViewportPosition(col) + 5, h->height() / 2));
                     // The index field names and the index name are concatenated, so a change in
                     // either one shows up in the comparison at 376.
                     ordem = l.cdsMestre().indexFieldNames() + l.cdsMestre().indexName();
                     quandoModal([&](QWidget* w) {
                         auto* dlg = qobject_cast<TfchNutrDlg*>(w);
                         QVERIFY(dlg);
                         dlg->edtNome->setFocus();
                         QTest::keyClicks(dlg->edtNome, QStringLiteral("Silicio"));
                         dlg->edtAbrev->setFocus();
                         QTest::keyClicks(dlg->edtAbrev, QStringLiteral("Si"));
                         // These fields are set directly on the dataset, not through controls.
                         dlg->mestre().fieldByName(QStringLiteral("GRPNUTR_ID")).setValue(3);
                         dlg->mestre().fieldByName(QStringLiteral("NUTR_UNID")).setValue(0);
                         dlg->mestre().fieldByName(QStringLiteral("NUTR_UNIDADUB")).setValue(0);
                         QTest::mouseClick(dlg->btnOk, Qt::LeftButton);
                         // A window left open would hang the test: say why and close it.
                         if (dlg->isVisible()) {
                             problema = QStringLiteral("ficou aberta: ")
                                        + (m_erros + m_amb.interacao.mensagens()).join(QLatin1Char('|'));
                             // Nao lets the reject close the window without saving. Sim is then
                             // put back for the steps that follow.
                             m_amb.interacao.setResposta(Interacao::Resposta::Nao);
                             dlg->reject();
                             m_amb.interacao.setResposta(Interacao::Resposta::Sim);
                         }
                     });
                     // Inc opens the record window that the callback above fills in and confirms.
                     // Afterwards the new row must be current and the sort unchanged.
                     QTest::mouseClick(l.btnInc, Qt::LeftButton);
                     nomeAtual = atual(l, "NUTR_NOME");
                     QCOMPARE(l.cdsMestre().indexFieldNames() + l.cdsMestre().indexName(), ordem);
                     // The row after the new one, in the user's sort, must not come before "Si"
                     // when case is ignored.
                     l.cdsMestre().next();
                     proximo = atual(l, "NUTR_ABREV");
                 });
        QVERIFY2(problema.isEmpty(), qPrintable(problema));
        QCOMPARE(nomeAtual, QStringLiteral("Silicio"));
        QVERIFY(!ordem.isEmpty());
        QVERIFY2(proximo.compare(QStringLiteral("Si"), Qt::CaseInsensitive) >= 0, qPrintable(proximo));
    }

    // Deleting group 1 is expected to fail in the database. One database error must be recorded,
    // with a translated message that does not contain FOREIGN KEY, and the row count and current
    // row must stay the same.
    void refusedDeleteShowsTheTranslatedMessageAndTheRowReturns()
    {
        int linhasAntes = 0, linhasDepois = 0;
        QString grupoAtual;
        // Database errors accumulate across tests, so only the increase is checked.
        const int errosAntes = m_amb.interacao.errosBanco().size();
        comLista([] { TfchGrpNutrTipo::instancia().List(); },
                 [&](TNdlgLista& l) {
                     QVERIFY(l.cdsMestre().locate(QStringLiteral("GRPNUTR_ID"), 1));
                     linhasAntes = l.cdsMestre().recordCount();
                     // Sim confirms the question "Deseja excluir este registro?" that the delete
                     // button asks.
                     m_amb.interacao.setResposta(Interacao::Resposta::Sim);
                     QTest::mouseClick(l.btnExc, Qt::LeftButton);
                     linhasDepois = l.cdsMestre().recordCount();
                     grupoAtual = atual(l, "GRPNUTR_ID");
                 });
        QCOMPARE(m_amb.interacao.perguntas().last(), QStringLiteral("Deseja excluir este registro?"));
        QCOMPARE(m_amb.interacao.errosBanco().size(), errosAntes + 1);
        const QString msg = m_amb.interacao.errosBanco().last().mensagem;
        QVERIFY2(!msg.isEmpty() && !msg.contains(QStringLiteral("FOREIGN KEY")), qPrintable(msg));
        QCOMPARE(linhasDepois, linhasAntes);
        QCOMPARE(grupoAtual, QStringLiteral("1"));
    }

    // The query matches no rows. Inc must stay enabled while Edt and Exc are disabled, and the
    // starting flags are the opposite of what is expected.
    void buttonsFollowTheListState()
    {
        bool inc = false, edt = true, exc = true;
        comLista(
            [&] {
                TNdlgLista::exbModal(m_amb.dtm->sqlCon(), QStringLiteral("Vazia"),
                                     QStringLiteral("select Nutr_Id, Nutr_Nome from Nutr where Nutr_Id < 0"),
                                     &TfchNutrTipo::instancia(), nullptr, QStringLiteral("Nutr_Id"));
            },
            [&](TNdlgLista& l) {
                inc = l.btnInc->isEnabled();
                edt = l.btnEdt->isEnabled();
                exc = l.btnExc->isEnabled();
            });
        QVERIFY(inc);
        QVERIFY(!edt);
        QVERIFY(!exc);
    }

    // A query that names a missing column: exactly one error reaches the presenter, no override
    // cursor is left, and no modal window remains.
    void aListThatCannotOpenSaysWhyAndShowsNothing()
    {
        const int errosAntes = m_erros.size();
        TNdlgLista::exbModal(m_amb.dtm->sqlCon(), QStringLiteral("Quebrada"),
                             QStringLiteral("select Coluna_Que_Nao_Existe from Nutr"), nullptr, nullptr,
                             QStringLiteral("Nutr_Id"));
        QCOMPARE(m_erros.size(), errosAntes + 1);
        QVERIFY(!QApplication::overrideCursor());  // the hourglass is gone
        QVERIFY(!QApplication::activeModalWidget());
    }

    // Both shortcuts, Ctrl+Alt+F7 and Ctrl+Alt+Shift+E, reveal the export button after the
    // configured word. A wrong word leaves it hidden.
    void hiddenExportNeedsTheWord_data()
    {
        QTest::addColumn<QString>("senha");
        QTest::addColumn<QKeySequence>("atalho");
        QTest::addColumn<bool>("visivel");
        const QKeySequence f7(Qt::CTRL | Qt::ALT | Qt::Key_F7);
        QTest::newRow("right word") << TConfig::SenhaExportacaoLista() << f7 << true;
        QTest::newRow("right word, second shortcut")
            << TConfig::SenhaExportacaoLista() << QKeySequence(Qt::CTRL | Qt::ALT | Qt::SHIFT | Qt::Key_E) << true;
        QTest::newRow("wrong word") << "errada" << f7 << false;
    }

    void hiddenExportNeedsTheWord()
    {
        QFETCH(QString, senha);
        QFETCH(QKeySequence, atalho);
        QFETCH(bool, visivel);
        // `depois` starts opposite to the expected value, so a callback that never ran fails the
        // check.
        bool antes = true, depois = !visivel;
        int largura = 0;
        comLista([] { TfchNutrTipo::instancia().List(); },
                 [&](TNdlgLista& l) {
                     antes = l.spdExpExcel->isVisible();
                     largura = l.width();
                     // Registered before the shortcut, which opens a modal QInputDialog. The
                     // callback checks the title and the password echo, then answers with `senha`.
                     quandoModal([&](QWidget* w) {
                         auto* prompt = qobject_cast<QInputDialog*>(w);
                         QVERIFY(prompt);
                         QCOMPARE(prompt->windowTitle(), QStringLiteral("Tamsel Software"));
                         QCOMPARE(prompt->textEchoMode(), QLineEdit::Password);
                         prompt->setTextValue(senha);
                         prompt->accept();
                     });
                     // A window shortcut needs its window active.
                     l.activateWindow();
                     // Activation is asynchronous, so the test waits for it before sending keys.
                     QVERIFY(QTest::qWaitForWindowActive(&l));
                     QTest::keySequence(l.grdMestre, atalho);
                     depois = l.spdExpExcel->isVisible();
                 });
        QVERIFY(!antes);
        QCOMPARE(depois, visivel);
        // The list's width is expected to be at least 350 and no wider than the available screen.
        QVERIFY(largura >= 350);
        QVERIFY(largura <= QGuiApplication::primaryScreen()->availableGeometry().width());
    }
};

QTEST_MAIN(TstDlgLista)
#include "tst_dlglista.moc"
