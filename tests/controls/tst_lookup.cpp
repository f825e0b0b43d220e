// The lookup box: typing with completion, the drop-down list, writing the
// choice into the edited record or KeyValue, and when it may be changed.
#include "data/EUserException.h"
#include "data/dataset/DataSet.h"
#include "data/dataset/DataSetModel.h"
#include "ui/controls/TNDBGrid.h"
#include "ui/controls/TNDBGridPopup.h"
#include "ui/controls/TNDBLookupComboBox.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

using namespace ds;

namespace {

// The list of groups, in this order, and `extras` more after them.
std::unique_ptr<DataSet> criarLista(int extras = 0)
{
    auto d = std::make_unique<DataSet>();
    d->setObjectName(QStringLiteral("cdsGrupos"));
    d->addField(QStringLiteral("GRPNUTR_ID"), FieldType::Integer).setVisible(false);
    d->addField(QStringLiteral("GRPNUTR_ORDEM"), FieldType::Integer);
    d->addField(QStringLiteral("GRPNUTR_NOME"), FieldType::String, 30);
    d->open();
    d->beginLoad();
    d->appendLoaded({1, 10, QStringLiteral("Abacate")});
    d->appendLoaded({2, 20, QStringLiteral("Abóbora")});
    d->appendLoaded({3, 30, QStringLiteral("Banana")});
    d->appendLoaded({4, 40, QStringLiteral("Cenoura")});
    for (int i = 1; i <= extras; ++i)
        d->appendLoaded({4 + i, 40 + i, QStringLiteral("Grupo %1").arg(i)});
    d->endLoad();
    return d;
}

// Two nutrients: the first in "Banana" (3), the second in "Cenoura" (4).
std::unique_ptr<DataSet> criarRegistro()
{
    auto d = std::make_unique<DataSet>();
    d->setObjectName(QStringLiteral("cdsNutr"));
    d->addField(QStringLiteral("NUTR_ID"), FieldType::Integer);
    d->addField(QStringLiteral("GRPNUTR_ID"), FieldType::Integer)
        .setDisplayLabel(QStringLiteral("Grupo de Nutrientes"));
    d->addField(QStringLiteral("GRPNUTR_NOME"), FieldType::String, 30);
    d->open();
    d->beginLoad();
    d->appendLoaded({10, 3, QStringLiteral("Banana")});
    d->appendLoaded({11, 4, QStringLiteral("Cenoura")});
    d->endLoad();
    return d;
}

// Sends each character only as event text with Qt::Key_unknown, so accented characters such as "ó"
// reach the lookup as typed, without needing a key code.
void digitar(QWidget* w, const QString& texto)
{
    for (const QChar c : texto)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

}  // namespace

// Every test starts from the fixture built in init: a window holding the lookup and a plain line
// edit, the record it edits and the list it chooses from.
class TstLookup : public QObject {
    Q_OBJECT

private:
    // The list shown in the drop-down and searched while typing; keys and names come from its
    // GRPNUTR_ID and GRPNUTR_NOME.
    std::unique_ptr<DataSet> m_lista;
    // The record the lookup is bound to; its current row starts as nutrient 10, key 3, "Banana".
    std::unique_ptr<DataSet> m_registro;
    // Owns both widgets through the layout, so m_lkp and m_outro are never deleted separately.
    std::unique_ptr<QWidget> m_janela;
    TNDBLookupComboBox* m_lkp = nullptr;
    // Only a focus target: moving focus here is how a test leaves the lookup.
    QLineEdit* m_outro = nullptr;
    // Messages passed to OnErro, so a failed write can be checked without a dialog.
    QStringList m_erros;
    // Calls of OnChange; it only rises when a choice is actually written.
    int m_mudancas = 0;

    // Leaving is what writes a pending choice into the record; until this runs, the tests expect
    // the record's key to be unchanged.
    void sair() { m_outro->setFocus(Qt::TabFocusReason); }
    // Reads the bound record, not the widget, so it shows what was actually written.
    QVariant chave() const { return m_registro->fieldByName(QStringLiteral("GRPNUTR_ID")).value(); }
    QVariant nome() const { return m_registro->fieldByName(QStringLiteral("GRPNUTR_NOME")).value(); }
    // Keyboard focus only goes to an active window, so this waits for activation and returns false
    // if it never happens or the lookup refuses focus; QVERIFY(entrar()) then stops the test
    // instead of sending keys to nowhere.
    bool entrar()
    {
        m_janela->activateWindow();
        if (!QTest::qWaitForWindowActive(m_janela.get()))
            return false;
        m_lkp->setFocus(Qt::TabFocusReason);
        return m_lkp->hasFocus();
    }

private slots:
    // Set once for the whole run; init does not change it.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }
    void init();
    void cleanup();

    void digitarCompletaEGrava_data();
    void digitarCompletaEGrava();
    void backspaceVoltaUmCaractere();
    void limparGravaNulo();
    void escapeRestaura();
    void somenteLeitura_data();
    void somenteLeitura();
    void erroAoGravarMantemFoco();
    void dropDownEnter();
    void alturaDaListaSegueAsLinhas_data();
    void alturaDaListaSegueAsLinhas();
    void dropDownLimparEEscape();
    void botaoFechaEGrava();
    void dropDownSoComLista();
    void onDropDownUmaVezPorVisita();
    void rolarRegistroFechaLista();
    void somenteLista();
    void naoVinculado_data();
    void naoVinculado();
    void naoVinculadoDigitado();
};

// Builds fresh datasets and widgets for each test, so a pending choice, an edit state or a closed
// list never carries into the next one.
void TstLookup::init()
{
    m_lista = criarLista();
    m_registro = criarRegistro();
    m_janela = std::make_unique<QWidget>();
    auto* l = new QVBoxLayout(m_janela.get());
    m_lkp = new TNDBLookupComboBox;
    m_outro = new QLineEdit;
    l->addWidget(m_lkp);
    l->addWidget(m_outro);
    // Record side: the chosen key goes to GRPNUTR_ID and the shown text to GRPNUTR_NOME of the
    // current record.
    m_lkp->setDataSource(m_registro.get());
    m_lkp->setKeyField(QStringLiteral("GRPNUTR_ID"));
    m_lkp->setTextField(QStringLiteral("GRPNUTR_NOME"));
    // List side: the same field names, looked up in the groups list.
    m_lkp->setGridDataSource(m_lista.get());
    m_lkp->setGridKeyField(QStringLiteral("GRPNUTR_ID"));
    m_lkp->setGridTextField(QStringLiteral("GRPNUTR_NOME"));
    // Both counters are reset before the handlers are attached, so every test sees only its own
    // calls.
    m_erros.clear();
    m_mudancas = 0;
    m_lkp->OnErro = [this](const QString& m) { m_erros << m; };
    m_lkp->OnChange = [this] { ++m_mudancas; };
    m_janela->show();
}

// The window goes first so the lookup, which points at both datasets, is gone before they are
// destroyed.
void TstLookup::cleanup()
{
    m_janela.reset();
    m_registro.reset();
    m_lista.reset();
}

// Each row: what is typed over the selected text, the text shown after it, the completed tail left
// selected, and the key expected once the lookup is left. "ab" matches both Abacate and Abóbora;
// the first in list order wins. For "abo": "ab" completes to "Abacate" with "acate" selected, the
// "o" replaces that tail giving "Abo", and nothing starts with it because "ó" is not "o".
void TstLookup::digitarCompletaEGrava_data()
{
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("mostrado");
    QTest::addColumn<QString>("selecionado");
    QTest::addColumn<QVariant>("chave");
    QTest::newRow("ab: o primeiro da lista") << "ab"
                                             << "Abacate"
                                             << "acate" << QVariant(1);
    QTest::newRow("acento") << "abó"
                            << "Abóbora"
                            << "bora" << QVariant(2);
    QTest::newRow("maiúsculas") << "BAN"
                                << "Banana"
                                << "ana" << QVariant(3);
    // The typed start keeps the case of the completed row.
    QTest::newRow("o acento conta") << "abo"
                                    << "Abo"
                                    << "" << QVariant();
    QTest::newRow("nenhum") << "x"
                            << "x"
                            << "" << QVariant();
}

// Typing into a browsing record puts it into Edit, but the chosen key is only held as pending;
// leaving writes key and name together and fires OnChange once. A text that matches nothing writes
// null to both and empties the box.
void TstLookup::digitarCompletaEGrava()
{
    QFETCH(QString, digitado);
    QFETCH(QString, mostrado);
    QFETCH(QString, selecionado);
    QFETCH(QVariant, chave);
    QVERIFY(entrar());
    QCOMPARE(m_lkp->text(), QStringLiteral("Banana"));
    QVERIFY(m_lkp->isReadOnly());  // until the record is edited
    m_lkp->selectAll();
    digitar(m_lkp, digitado);
    QCOMPARE(m_registro->state(), DataSetState::Edit);
    QCOMPARE(m_lkp->text(), mostrado);
    QCOMPARE(m_lkp->selectedText(), selecionado);
    QVERIFY(m_lkp->temEscolhaPendente());
    QCOMPARE(this->chave(), QVariant(3));  // nothing written while choosing
    QCOMPARE(m_mudancas, 0);

    sair();
    QCOMPARE(this->chave(), chave);
    // The name field receives the completed text, not what was typed; for "BAN" it is "Banana".
    QCOMPARE(nome(), chave.isNull() ? QVariant() : QVariant(mostrado));
    QVERIFY(!m_lkp->temEscolhaPendente());
    QCOMPARE(m_mudancas, 1);
    QCOMPARE(m_lkp->text(), chave.isNull() ? QString() : mostrado);
}

// After "ab" the text is "Abacate" with "acate" selected.
void TstLookup::backspaceVoltaUmCaractere()
{
    QVERIFY(entrar());
    m_lkp->selectAll();
    QTest::keyClicks(m_lkp, "ab");
    QCOMPARE(m_lkp->selectedText(), QStringLiteral("acate"));
    // Deleting only the completed tail would bring it straight back.
    QTest::keyClick(m_lkp, Qt::Key_Backspace);
    QCOMPARE(m_lkp->text(), QStringLiteral("Abacate"));
    QCOMPARE(m_lkp->selectedText(), QStringLiteral("bacate"));
    // The next character replaces the tail.
    QTest::keyClicks(m_lkp, "x");
    QCOMPARE(m_lkp->text(), QStringLiteral("Ax"));
    QVERIFY(m_lkp->temEscolhaPendente());
    // A pending choice with a null key: leaving now would write null, as for a cleared box.
    QVERIFY(m_lkp->chavePendente().isNull());
}

// An empty text is a choice of its own: leaving writes null to both fields and still counts as one
// change.
void TstLookup::limparGravaNulo()
{
    QVERIFY(entrar());
    m_lkp->selectAll();
    QTest::keyClick(m_lkp, Qt::Key_Delete);
    QCOMPARE(m_lkp->text(), QString());
    sair();
    QVERIFY(chave().isNull());
    QVERIFY(nome().isNull());
    QCOMPARE(m_mudancas, 1);
}

// "ce" completes to "Cenoura"; Escape drops the pending choice and shows the record's own text
// again, so leaving writes nothing and OnChange is never called.
void TstLookup::escapeRestaura()
{
    QVERIFY(entrar());
    m_lkp->selectAll();
    QTest::keyClicks(m_lkp, "ce");
    QCOMPARE(m_lkp->text(), QStringLiteral("Cenoura"));
    QTest::keyClick(m_lkp, Qt::Key_Escape);
    QCOMPARE(m_lkp->text(), QStringLiteral("Banana"));
    QVERIFY(!m_lkp->temEscolhaPendente());
    sair();
    QCOMPARE(chave(), QVariant(3));
    QCOMPARE(m_mudancas, 0);
}

// Columns: the record's autoEdit, whether it is already in Edit, whether the key field is
// read-only, the expected isReadOnly before typing, and whether typing and the drop-down are
// accepted. A browsing record with autoEdit looks read-only yet accepts typing; without autoEdit
// it refuses; a read-only key field refuses even in Edit.
void TstLookup::somenteLeitura_data()
{
    QTest::addColumn<bool>("autoEdit");
    QTest::addColumn<bool>("editando");
    QTest::addColumn<bool>("chaveSomenteLeitura");
    QTest::addColumn<bool>("somenteLeituraAntes");
    QTest::addColumn<bool>("aceitaDigitar");
    QTest::newRow("navegando, edição automática") << true << false << false << true << true;
    QTest::newRow("consulta") << false << false << false << true << false;
    QTest::newRow("em edição") << false << true << false << false << true;
    QTest::newRow("chave somente leitura") << true << true << true << true << false;
}

// Each case types "ce" (Cenoura, key 4) and then tries the drop-down, so both ways of choosing are
// checked against the same rule.
void TstLookup::somenteLeitura()
{
    QFETCH(bool, autoEdit);
    QFETCH(bool, editando);
    QFETCH(bool, chaveSomenteLeitura);
    QFETCH(bool, somenteLeituraAntes);
    QFETCH(bool, aceitaDigitar);
    m_registro->setAutoEdit(autoEdit);
    m_registro->fieldByName(QStringLiteral("GRPNUTR_ID")).setReadOnly(chaveSomenteLeitura);
    if (editando)
        m_registro->edit();
    QVERIFY(entrar());
    QCOMPARE(m_lkp->isReadOnly(), somenteLeituraAntes);
    m_lkp->selectAll();
    QTest::keyClicks(m_lkp, "ce");
    QCOMPARE(m_lkp->text(), aceitaDigitar ? QStringLiteral("Cenoura") : QStringLiteral("Banana"));
    QCOMPARE(m_lkp->isReadOnly(), !aceitaDigitar);
    m_lkp->dropDown();
    QCOMPARE(m_lkp->listaAberta(), aceitaDigitar);
    if (m_lkp->listaAberta())
        QTest::keyClick(m_lkp->popup()->grade(), Qt::Key_Escape);
    sair();
    // Only an accepted choice reaches the record: 4 when typing was allowed, the original 3
    // otherwise.
    QCOMPARE(chave(), aceitaDigitar ? QVariant(4) : QVariant(3));

    // Posting ends the edit: read-only again.
    if (m_registro->state() != DataSetState::Browse)
        m_registro->post();
    // Holds for every row, including the one that started in Edit without autoEdit.
    QVERIFY(m_lkp->isReadOnly());
}

// The key field's validation refuses group 2 by throwing; the lookup reports the message through
// OnErro instead of letting the exception out.
void TstLookup::erroAoGravarMantemFoco()
{
    m_registro->fieldByName(QStringLiteral("GRPNUTR_ID")).onValidate = [](Field& f) {
        if (f.value().toInt() == 2)
            throw EUserException(QStringLiteral("Grupo não permitido."));
    };
    QVERIFY(entrar());
    m_lkp->selectAll();
    // "abó" completes to "Abóbora", key 2, which validation refuses.
    digitar(m_lkp, QStringLiteral("abó"));
    sair();
    QCOMPARE(m_erros, QStringList{QStringLiteral("Grupo não permitido.")});
    // Polled because focus is handed back to the lookup after the focus change that caused the
    // error, not during it.
    QTRY_VERIFY(m_lkp->hasFocus());
    // The whole text is selected so the next typing replaces it.
    QCOMPARE(m_lkp->selectedText(), QStringLiteral("Abóbora"));
    QVERIFY(m_lkp->temEscolhaPendente());  // the choice is not lost
    // Neither field was written and OnChange was not called.
    QCOMPARE(chave(), QVariant(3));
    QCOMPARE(m_mudancas, 0);

    // "ab" replaces the selection, completes to Abacate (key 1), which validation accepts; no
    // second error is reported.
    QTest::keyClicks(m_lkp, "ab");
    sair();
    QCOMPARE(chave(), QVariant(1));
    QCOMPARE(m_erros.size(), 1);
}

// Alt+Down opens the list without starting an edit.
void TstLookup::dropDownEnter()
{
    QVERIFY(entrar());
    QTest::keyClick(m_lkp, Qt::Key_Down, Qt::AltModifier);
    QVERIFY(m_lkp->listaAberta());
    TNDBGrid* grade = m_lkp->popup()->grade();
    // The popup's grid shows the list dataset itself, so moving in the grid moves the list's
    // cursor.
    QCOMPARE(grade->dataSet(), m_lista.get());
    // The text column comes first; the list starts at the record's key.
    const int colunaTexto = grade->modelo()->columnOf(QStringLiteral("GRPNUTR_NOME"));
    QCOMPARE(grade->horizontalHeader()->visualIndex(colunaTexto), 0);
    QCOMPARE(grade->currentIndex().column(), colunaTexto);
    QCOMPARE(grade->horizontalScrollBar()->value(), 0);
    // recNo counts from 1: the record's key 3 is Banana, the third row.
    QCOMPARE(m_lista->recNo(), 3);
    // Only a minimum width is required.
    QVERIFY(m_lkp->popup()->width() >= 180);
    QCOMPARE(m_registro->state(), DataSetState::Browse);

    // Moving shows the row; Enter takes it and marks the record as changed.
    QTest::keyClick(grade, Qt::Key_Down);
    QCOMPARE(m_lkp->text(), QStringLiteral("Cenoura"));
    QTest::keyClick(grade, Qt::Key_Return);
    QVERIFY(!m_lkp->listaAberta());
    // Enter keeps the row as a pending key and starts the edit, but the field keeps 3 until the
    // lookup is left.
    QCOMPARE(m_lkp->chavePendente(), QVariant(4));
    QCOMPARE(m_registro->state(), DataSetState::Edit);
    QCOMPARE(chave(), QVariant(3));
    QTRY_VERIFY(m_lkp->hasFocus());
    sair();
    QCOMPARE(chave(), QVariant(4));
    QCOMPARE(nome(), QVariant(QStringLiteral("Cenoura")));
    QCOMPARE(m_mudancas, 1);

    // A pending key is where the list opens next.
    QVERIFY(entrar());
    m_lkp->selectAll();
    // "ab" leaves a pending key 1 (Abacate), so the list opens on its first row rather than on the
    // record's key 4.
    QTest::keyClicks(m_lkp, "ab");
    m_lkp->dropDown();
    QCOMPARE(m_lista->recNo(), 1);
    QVERIFY(m_lkp->listaAberta());
}

// A short list gets a window just tall enough for its rows; a long one
// stops at GridHeight (300) and scrolls.
void TstLookup::alturaDaListaSegueAsLinhas_data()
{
    // 0 extras gives the 4 groups; 36 gives 40 rows.
    QTest::addColumn<int>("extras");
    QTest::addColumn<bool>("rola");
    QTest::newRow("quatro linhas") << 0 << false;
    QTest::newRow("quarenta linhas") << 36 << true;
}

// The list is replaced before the lookup is entered, so the popup is sized from the new row count.
void TstLookup::alturaDaListaSegueAsLinhas()
{
    QFETCH(int, extras);
    QFETCH(bool, rola);
    m_lista = criarLista(extras);
    m_lkp->setGridDataSource(m_lista.get());
    QVERIFY(entrar());
    QTest::keyClick(m_lkp, Qt::Key_Down, Qt::AltModifier);
    QVERIFY(m_lkp->listaAberta());
    TNDBGrid* grade = m_lkp->popup()->grade();
    // Polled because the popup's size is only known once Qt has laid it out.
    QTRY_VERIFY(grade->viewport()->height() > 0);
    // A vertical scroll range exists only when rows do not all fit.
    QCOMPARE(grade->verticalScrollBar()->maximum() > 0, rola);
    if (rola) {
        QCOMPARE(m_lkp->popup()->height(), 300);
    } else {
        QVERIFY(m_lkp->popup()->height() < 300);
        // Every row whole, and no empty band below the last one.
        QVERIFY(grade->viewport()->height() >= 4 * grade->rowHeight());
        QVERIFY(grade->viewport()->height() < 5 * grade->rowHeight());
    }
    // Closes the list without choosing.
    QTest::keyClick(grade, Qt::Key_Escape);
}

// Both ways out of the list that do not take a grid row: Escape changes nothing, Limpar chooses
// the empty value.
void TstLookup::dropDownLimparEEscape()
{
    QVERIFY(entrar());
    m_lkp->dropDown();
    TNDBGrid* grade = m_lkp->popup()->grade();
    // Escape closes without choosing, even after moving.
    QTest::keyClick(grade, Qt::Key_Down);
    QTest::keyClick(grade, Qt::Key_Escape);
    QVERIFY(!m_lkp->listaAberta());
    QCOMPARE(m_lkp->text(), QStringLiteral("Banana"));
    QVERIFY(!m_lkp->temEscolhaPendente());
    QTRY_VERIFY(m_lkp->hasFocus());
    // Leaving after Escape writes nothing: the key is still 3.
    sair();
    QCOMPARE(chave(), QVariant(3));

    // "Limpar" makes the empty choice.
    QVERIFY(entrar());
    m_lkp->dropDown();
    // Limpar closes the list and leaves an empty text; leaving then writes null to key and name.
    QTest::mouseClick(m_lkp->popup()->btnLimpar(), Qt::LeftButton);
    QVERIFY(!m_lkp->listaAberta());
    QCOMPARE(m_lkp->text(), QString());
    QTRY_VERIFY(m_lkp->hasFocus());
    sair();
    QVERIFY(chave().isNull());
    QVERIFY(nome().isNull());
}

// The button opens the list on the first click and closes it on the second; closing this way
// writes the row at once, without leaving, unlike Enter, which only leaves it pending.
void TstLookup::botaoFechaEGrava()
{
    QVERIFY(entrar());
    QTest::mouseClick(m_lkp->spdBtn(), Qt::LeftButton);
    QVERIFY(m_lkp->listaAberta());
    // Up moves from Banana (row 3) to Abóbora (row 2).
    QTest::keyClick(m_lkp->popup()->grade(), Qt::Key_Up);
    QCOMPARE(m_lkp->text(), QStringLiteral("Abóbora"));
    QTest::mouseClick(m_lkp->spdBtn(), Qt::LeftButton);
    QVERIFY(!m_lkp->listaAberta());
    QCOMPARE(chave(), QVariant(2));
    QCOMPARE(nome(), QVariant(QStringLiteral("Abóbora")));
    QCOMPARE(m_mudancas, 1);

    // The second button is hidden at creation and calls its handler.
    QVERIFY(!m_lkp->spdBtn2()->isVisible());
    int novos = 0;
    m_lkp->OnSpdBtn2Click = [&] { ++novos; };
    m_lkp->setSpdBtn2Visible(true);
    QTest::mouseClick(m_lkp->spdBtn2(), Qt::LeftButton);
    QCOMPARE(novos, 1);
}

// dropDown does nothing unless the list is open and has a text field set.
void TstLookup::dropDownSoComLista()
{
    QVERIFY(entrar());
    m_lista->close();
    m_lkp->dropDown();
    QVERIFY(!m_lkp->listaAberta());
    m_lista->open();
    m_lkp->setGridTextField(QString());
    m_lkp->dropDown();
    QVERIFY(!m_lkp->listaAberta());
}

// OnDropDown is called at most once per visit to the lookup, at the first moment the list is
// needed: entering alone does not call it, the first key typed does.
void TstLookup::onDropDownUmaVezPorVisita()
{
    // The list is opened by the form when it is first needed.
    m_lista->close();
    int vezes = 0;
    m_lkp->OnDropDown = [&] {
        ++vezes;
        if (!m_lista->active())
            m_lista->open();
    };
    QVERIFY(entrar());
    QCOMPARE(vezes, 0);
    m_lkp->selectAll();
    QTest::keyClicks(m_lkp, "ce");
    QCOMPARE(vezes, 1);
    // The handler opened the list during that first key, yet "ce" found no match and stays as
    // typed.
    QCOMPARE(m_lkp->text(), QString("ce"));  // the list opened empty: nothing found
    // An explicit dropDown in the same visit does not call the handler again.
    m_lkp->dropDown();
    QCOMPARE(vezes, 1);
    QVERIFY(m_lkp->listaAberta());
    QTest::keyClick(m_lkp->popup()->grade(), Qt::Key_Escape);
    QTRY_VERIFY(m_lkp->hasFocus());
    QCOMPARE(vezes, 1);  // coming back from the list is the same visit
    sair();
    // A new visit after leaving: any key, here End, calls the handler again.
    QVERIFY(entrar());
    QTest::keyClick(m_lkp, Qt::Key_End);
    QCOMPARE(vezes, 2);
}

// Moving the record while the list is open closes it and discards the pending choice (Abóbora,
// from Up), so the next record shows its own group and its key is untouched.
void TstLookup::rolarRegistroFechaLista()
{
    QVERIFY(entrar());
    m_lkp->dropDown();
    QVERIFY(m_lkp->listaAberta());
    QTest::keyClick(m_lkp->popup()->grade(), Qt::Key_Up);
    QVERIFY(m_lkp->temEscolhaPendente());
    m_registro->next();
    QVERIFY(!m_lkp->listaAberta());
    QVERIFY(!m_lkp->temEscolhaPendente());
    QCOMPARE(m_lkp->text(), QStringLiteral("Cenoura"));
    QCOMPARE(m_registro->fieldByName(QStringLiteral("GRPNUTR_ID")).value(), QVariant(4));
}

// With somenteLista, typing and Delete are ignored: the text stays "Banana" and no edit starts. A
// choice can still be made in the list: Ctrl+Home goes to its first row, Enter takes it, and
// leaving writes key 1.
void TstLookup::somenteLista()
{
    m_lkp->setSomenteLista(true);
    m_lkp->setSpdBtn2Visible(false);
    QVERIFY(entrar());
    m_lkp->selectAll();
    QTest::keyClicks(m_lkp, "ce");
    QTest::keyClick(m_lkp, Qt::Key_Delete);
    QCOMPARE(m_lkp->text(), QStringLiteral("Banana"));
    QCOMPARE(m_registro->state(), DataSetState::Browse);
    QTest::keyClick(m_lkp, Qt::Key_Down, Qt::AltModifier);
    QVERIFY(m_lkp->listaAberta());
    QTest::keyClick(m_lkp->popup()->grade(), Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(m_lkp->popup()->grade(), Qt::Key_Enter);
    sair();
    QCOMPARE(chave(), QVariant(1));
}

// Columns: the key set first, the key set next, the key expected afterwards, the text expected in
// keyText and in the box, and the OnChange calls the second set makes. A key absent from the list
// (99) is ignored: the old key 1 and "Abacate" stay, with no change; a null key clears and counts.
void TstLookup::naoVinculado_data()
{
    QTest::addColumn<QVariant>("inicial");
    QTest::addColumn<QVariant>("novo");
    QTest::addColumn<QVariant>("chave");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("mudancas");
    QTest::newRow("chave da lista") << QVariant() << QVariant(2) << QVariant(2) << "Abóbora" << 1;
    QTest::newRow("outra chave") << QVariant(1) << QVariant(4) << QVariant(4) << "Cenoura" << 1;
    QTest::newRow("nulo limpa") << QVariant(1) << QVariant() << QVariant() << "" << 1;
    QTest::newRow("ausente não muda") << QVariant(1) << QVariant(99) << QVariant(1) << "Abacate" << 0;
}

// With no record bound, setKeyValue is the only way in; the counter is reset after the first call
// so only the second is counted.
void TstLookup::naoVinculado()
{
    QFETCH(QVariant, inicial);
    QFETCH(QVariant, novo);
    QFETCH(QVariant, chave);
    QFETCH(QString, texto);
    QFETCH(int, mudancas);
    // The lookup then works on its own KeyValue, looked up in the list.
    m_lkp->setDataSource(nullptr);
    m_lkp->setKeyValue(inicial);
    m_mudancas = 0;
    m_lkp->setKeyValue(novo);
    QCOMPARE(m_lkp->keyValue(), chave);
    QCOMPARE(m_lkp->keyText(), texto);
    QCOMPARE(m_lkp->text(), texto);
    QCOMPARE(m_mudancas, mudancas);
}

// Without a record there is no edit state to wait for, so typing is accepted at once; leaving
// turns the completed text into KeyValue.
void TstLookup::naoVinculadoDigitado()
{
    m_lkp->setDataSource(nullptr);
    QVERIFY(!m_lkp->isReadOnly());
    QVERIFY(entrar());
    // "ba" completes to "Banana"; leaving sets KeyValue 3 and fires OnChange once.
    QTest::keyClicks(m_lkp, "ba");
    sair();
    QCOMPARE(m_lkp->keyValue(), QVariant(3));
    QCOMPARE(m_lkp->text(), QStringLiteral("Banana"));
    QCOMPARE(m_mudancas, 1);

    // A text that matches nothing clears the choice on leaving.
    QVERIFY(entrar());
    m_lkp->selectAll();
    // "zz" matches nothing, so leaving clears KeyValue and the text instead of keeping the
    // previous choice.
    QTest::keyClicks(m_lkp, "zz");
    sair();
    QVERIFY(m_lkp->keyValue().isNull());
    QCOMPARE(m_lkp->text(), QString());

    // Read-only while its list is closed.
    m_lista->close();
    QVERIFY(m_lkp->isReadOnly());
    m_lista->open();
    QVERIFY(!m_lkp->isReadOnly());
}

QTEST_MAIN(TstLookup)
#include "tst_lookup.moc"
