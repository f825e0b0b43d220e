// Parameter frames, their dialog and the OK/Cancel bar.
#include "data/Interacao.h"
#include "data/selecao/TftArrayInteger.h"
#include "ui/framework/TdlgParam.h"
#include "ui/framework/Tfm2btnHorz.h"
#include "ui/framework/TfmParam_DBMultiSel.h"
#include "ui/framework/TfmParam_EnumComboBox_editNum.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

namespace {

// Both expected messages quote the parameter's caption; the rows below never set one, so they
// quote the default caption of chkAtivo. messageNamesTheParameterByItsCaption shows the caption
// comes from chkAtivo's text with the '&' mnemonic removed.
const QString Preencher = QStringLiteral("Campo Ativar Parâmetro precisa ser preenchido.");
// Expected when an active number frame has text that does not parse as a number in the Brazilian
// locale that initTestCase sets.
const QString Invalido = QStringLiteral("Valor de Ativar Parâmetro tem que ser válido.");

// kind: "lista", "numero" or "selecao"; escolha: index chosen in the list
// (-1 none) or, for "selecao", whether something was chosen.
std::unique_ptr<TfmParam> criar(const QString& tipo, bool ativo, int escolha, const QString& numero)
{
    // Held as the base TfmParam so check() drives every kind through the same setInteracao and
    // Check calls.
    std::unique_ptr<TfmParam> fm;
    if (tipo == QLatin1String("selecao")) {
        auto* s = new TfmParam_DBMultiSel;
        // For "selecao", any non-negative escolha stands for "something chosen". The ids {3, 7}
        // and their text only need to be non-empty.
        if (escolha >= 0)
            s->DefinirSelecao({3, 7}, QStringLiteral("Ureia, SSP"));
        fm.reset(s);
    } else {
        // TfmParam_EnumComboBox_editNum converts to TfmParam_EnumComboBox here, so one pointer
        // covers both list kinds.
        TfmParam_EnumComboBox* l =
            tipo == QLatin1String("numero") ? new TfmParam_EnumComboBox_editNum : new TfmParam_EnumComboBox;
        l->cboEnum->addItems({QStringLiteral("Não"), QStringLiteral("Sim")});
        // Index -1 leaves the combo with no current item, which the "nothing chosen" rows rely on.
        l->cboEnum->setCurrentIndex(escolha);
        // qobject_cast yields null for the plain list frame, so only number frames get the text.
        if (auto* n = qobject_cast<TfmParam_EnumComboBox_editNum*>(l))
            n->edtNum->setText(numero);
        fm.reset(l);
    }
    fm->setAtivo(ativo);
    return fm;
}

}  // namespace

class TstParametros : public QObject {
    Q_OBJECT

private slots:
    // A comma decimal separator is needed so "2,5" in the "number in the locale" row parses and
    // "2,5x" does not.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }

    // An empty mensagem column means no message is expected at all. A failing row expects exactly
    // one message.
    void check_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<bool>("ativo");
        QTest::addColumn<int>("escolha");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<bool>("passa");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("inactive list, nothing chosen") << "lista" << false << -1 << "" << true << "";
        QTest::newRow("active list, nothing chosen") << "lista" << true << -1 << "" << false << Preencher;
        QTest::newRow("active list, chosen") << "lista" << true << 1 << "" << true << "";
        QTest::newRow("number empty means zero") << "numero" << true << 0 << "" << true << "";
        QTest::newRow("number in the locale") << "numero" << true << 0 << "2,5" << true << "";
        QTest::newRow("number not a number") << "numero" << true << 0 << "2,5x" << false << Invalido;
        // The list is empty and the text is invalid, yet only Preencher is expected. The list is
        // checked first, and checking stops at its failure.
        QTest::newRow("list message first") << "numero" << true << -1 << "abc" << false << Preencher;
        // An inactive frame passes even with "abc", so Check looks at nothing else when the frame
        // is not active.
        QTest::newRow("inactive number not checked") << "numero" << false << -1 << "abc" << true << "";
        QTest::newRow("active selection, empty") << "selecao" << true << -1 << "" << false << Preencher;
        QTest::newRow("active selection, chosen") << "selecao" << true << 1 << "" << true << "";
        QTest::newRow("inactive selection") << "selecao" << false << -1 << "" << true << "";
    }
    void check()
    {
        QFETCH(QString, tipo);
        QFETCH(bool, ativo);
        QFETCH(int, escolha);
        QFETCH(QString, numero);
        QFETCH(bool, passa);
        QFETCH(QString, mensagem);
        // Collects the messages Check would show, so they can be compared instead of displayed.
        InteracaoSilenciosa interacao;
        auto fm = criar(tipo, ativo, escolha, numero);
        fm->setInteracao(&interacao);
        QCOMPARE(fm->Check(), passa);
        QCOMPARE(interacao.mensagens(), mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
    }

    void messageNamesTheParameterByItsCaption()
    {
        InteracaoSilenciosa interacao;
        TfmParam_EnumComboBox fm;
        fm.setInteracao(&interacao);
        fm.chkAtivo->setText(QStringLiteral("&Alterar Campo"));
        fm.setAtivo(true);
        QVERIFY(!fm.Check());
        QCOMPARE(interacao.mensagens(), QStringList{QStringLiteral("Campo Alterar Campo precisa ser preenchido.")});
    }

    void fillingTheListChoosesNothing()
    {
        TfmParam_EnumComboBox fm;
        fm.cboEnum->addItems({QStringLiteral("Não"), QStringLiteral("Sim")});
        // A plain QComboBox makes the first item added current. This frame is expected to stay at
        // -1, so an active parameter starts with nothing chosen.
        QCOMPARE(fm.cboEnum->currentIndex(), -1);
    }

    void activationEnablesTheOtherControls()
    {
        TfmParam_EnumComboBox_editNum fm;
        QVERIFY(!fm.Ativo());
        QCOMPARE(fm.AtivoTF(), QStringLiteral("F"));
        QVERIFY(fm.chkAtivo->isEnabled());
        QVERIFY(!fm.cboEnum->isEnabled());
        QVERIFY(!fm.edtNum->isEnabled());
        // A child the frame does not create itself. It must follow the activation too, so enabling
        // is not limited to the frame's own controls.
        auto* extra = new QCheckBox(QStringLiteral("Aplicar nos Ingredientes"), &fm);  // added by a host
        fm.show();
        QVERIFY(!extra->isEnabled());
        // Clicking, rather than setAtivo, exercises the path a user takes through the check box.
        fm.chkAtivo->click();
        QVERIFY(fm.cboEnum->isEnabled() && fm.edtNum->isEnabled() && fm.lblNum->isEnabled() && extra->isEnabled());
        QCOMPARE(fm.AtivoInt(), 1);
    }

    void obrigTicksAndLocks()
    {
        TfmParam_DBMultiSel fm;
        // setObrig(true) both ticks chkAtivo and locks it, while the selection controls stay
        // enabled.
        QVERIFY(!fm.Obrig());
        fm.setObrig(true);
        QVERIFY(fm.Ativo());
        QVERIFY(!fm.chkAtivo->isEnabled());
        QVERIFY(fm.btnSel->isEnabled());
        QVERIFY(fm.memoText->isEnabled());
        fm.setObrig(false);
        QVERIFY(fm.chkAtivo->isEnabled());
        // Clearing obrig only unlocks the box: it stays ticked until clicked, and the click then
        // disables the selection controls.
        QVERIFY(fm.Ativo());
        fm.chkAtivo->click();
        QVERIFY(!fm.btnSel->isEnabled());
    }

    // EnumOf looks up the current item's text in tabela, ignoring case and accents, and returns
    // its index. It returns the given default (9 here) when the text is absent or nothing is
    // chosen.
    void enumOf_data()
    {
        QTest::addColumn<QStringList>("itens");
        QTest::addColumn<int>("escolha");
        QTest::addColumn<int>("esperado");
        const QStringList naoSim{QStringLiteral("Não"), QStringLiteral("Sim")};
        QTest::newRow("second") << naoSim << 1 << 1;
        QTest::newRow("case and accents ignored")
            << QStringList{QStringLiteral("NÃO"), QStringLiteral("SIM")} << 0 << 0;
        QTest::newRow("text not in the table") << QStringList{QStringLiteral("Talvez")} << 0 << 9;
        QTest::newRow("nothing chosen") << naoSim << -1 << 9;
    }
    void enumOf()
    {
        QFETCH(QStringList, itens);
        QFETCH(int, escolha);
        QFETCH(int, esperado);
        TfmParam_EnumComboBox fm;
        fm.cboEnum->addItems(itens);
        fm.cboEnum->setCurrentIndex(escolha);
        fm.setAtivo(true);
        const QStringList tabela{QStringLiteral("Não"), QStringLiteral("Sim")};
        QCOMPARE(fm.EnumOf(tabela, 9), esperado);
        // Filtro carries the same value as EnumOf together with an Ativo flag, which is true here
        // because setAtivo(true) ran.
        const TftEnum f = fm.Filtro(tabela, 9);
        QVERIFY(f.Ativo);
        QCOMPARE(int(f.Enum), esperado);
    }

    // AsSQL renders the ids in order, comma-separated with no blanks, inside parentheses. An empty
    // list becomes "(NULL)", not "()".
    void asSql_data()
    {
        QTest::addColumn<QVector<int>>("ids");
        QTest::addColumn<QString>("sql");
        QTest::newRow("empty") << QVector<int>{} << QStringLiteral("(NULL)");
        QTest::newRow("one") << QVector<int>{12} << QStringLiteral("(12)");
        QTest::newRow("two, in order, no blanks") << QVector<int>{3, 7} << QStringLiteral("(3,7)");
    }
    void asSql()
    {
        QFETCH(QVector<int>, ids);
        QFETCH(QString, sql);
        TfmParam_DBMultiSel fm;
        // Obrig makes the frame active without a click, so Filtro reports Ativo.
        fm.setObrig(true);
        fm.DefinirSelecao(ids, QStringLiteral("x"));
        const TftArrayInteger f = fm.Filtro();
        QVERIFY(f.Ativo);
        QCOMPARE(f.vet_Id, ids);
        QCOMPARE(f.AsSQL(), sql);
        // The text passed to DefinirSelecao is shown in the memo as given.
        QCOMPARE(fm.memoText->toPlainText(), QStringLiteral("x"));
    }

    void dialogChecksInOrderAndStopsAtTheFirstFailure()
    {
        InteracaoSilenciosa interacao;
        TdlgParam dlg;
        auto* a = new TfmParam_EnumComboBox(dlg.pnlParams);
        auto* b = new TfmParam_DBMultiSel(dlg.pnlParams);
        auto* c = new TfmParam_EnumComboBox(dlg.pnlParams);
        for (TfmParam* fm : QList<TfmParam*>{a, b, c}) {
            fm->setInteracao(&interacao);
            fm->setAtivo(true);
            dlg.layoutParams->addWidget(fm);
        }
        // a passes. b is active with an empty selection, so it fails with one message and c is
        // never checked. Once b is inactive, c fails too; messages accumulate, giving 2. With c
        // also inactive, everything passes.
        a->cboEnum->addItem(QStringLiteral("Sim"));
        a->cboEnum->setCurrentIndex(0);
        QVERIFY(!TdlgParam::Check_fmParams({a, b, c}));
        QCOMPARE(interacao.mensagens().size(), 1);  // c was not checked
        b->setAtivo(false);
        QVERIFY(!TdlgParam::Check_fmParams({a, b, c}));
        QCOMPARE(interacao.mensagens().size(), 2);
        c->setAtivo(false);
        QVERIFY(TdlgParam::Check_fmParams({a, b, c}));
        // Default title of the dialog.
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Parametrizador de Relatórios"));
    }

    // Adding a frame grows the dialog, and it is expected to re-centre. For example, a screen with
    // top 0 and height 1080 and a dialog of height 400 give y = 340.
    void dialogStaysCentredVertically()
    {
        TdlgParam dlg;
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        const int altura = dlg.height();
        auto* fm = new TfmParam_DBMultiSel(dlg.pnlParams);
        dlg.layoutParams->addWidget(fm);
        // QTRY because the layout resizes the dialog only after events are processed.
        QTRY_VERIFY(dlg.height() > altura);
        const QRect tela = dlg.screen()->geometry();
        QTRY_COMPARE(dlg.y(), tela.top() + (tela.height() - dlg.height()) / 2);
    }

    void buttonBar_data()
    {
        QTest::addColumn<int>("largura");
        QTest::newRow("narrow") << 300;
        // 641 is odd, so the centre rounds down to 320.
        QTest::newRow("wide") << 641;
    }
    void buttonBar()
    {
        QFETCH(int, largura);
        QDialog dlg;
        auto* fm = new Tfm2btnHorz(&dlg);
        dlg.show();
        fm->resize(largura, fm->minimumHeight());
        const int centro = largura / 2;
        // right() is x + width - 1, hence the +1. OK must end 60 px left of centre and Cancel
        // start 60 px right of it. Width 300 gives 90 and 210; width 641 gives 260 and 380.
        QCOMPARE(fm->btnOk->geometry().right() + 1, centro - 60);
        QCOMPARE(fm->btnCancel->x(), centro + 60);
        // OK accepts the parent dialog and Cancel rejects it; the second click still sets the
        // result after the accept.
        fm->btnOk->click();
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        fm->btnCancel->click();
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
    }
};

QTEST_MAIN(TstParametros)
#include "tst_parametros.moc"
