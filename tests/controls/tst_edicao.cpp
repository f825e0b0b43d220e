// Data-aware edit boxes, combo and check boxes, button edits, popup
// placement and EnableControl, over real in-memory datasets.
#include "data/EUserException.h"
#include "data/Formatacao.h"
#include "data/dataset/DataSet.h"
#include "data/dataset/TextoTabelaCampo.h"
#include "data/firebird/Decimal.h"
#include "ui/controls/EnableControl.h"
#include "ui/controls/TNCustom2BtnEdit.h"
#include "ui/controls/TNDBCheckBox.h"
#include "ui/controls/TNDBComboBox.h"
#include "ui/controls/TNDBEdit.h"
#include "ui/controls/TNDBLookupComboBox.h"
#include "ui/controls/TNDBMemo.h"
#include "ui/controls/TNGravacaoPendente.h"
#include "ui/controls/TNPopupWindow.h"

#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

#include <functional>
#include <memory>

using namespace ds;

namespace {

// One nutrient-like record: NOME, QT (decimal, 2), ORDEM, UNID (unit code
// shown as its text), OBRIG ("T"/"F"), ATIVO (Boolean), OBS (memo).
std::unique_ptr<DataSet> criarRegistro()
{
    auto d = std::make_unique<DataSet>();
    d->setObjectName(QStringLiteral("cdsNutr"));
    d->addField(QStringLiteral("NOME"), FieldType::String, 30).setDisplayLabel(QStringLiteral("Nutriente"));
    Field& qt = d->addField(QStringLiteral("QT"), FieldType::Decimal, 2);
    qt.setDisplayFormat(QStringLiteral("#,##0.00"));
    d->addField(QStringLiteral("ORDEM"), FieldType::Integer).setDisplayLabel(QStringLiteral("Ordem de Exibição"));
    // UNID stores an integer code and is shown through a text table. The tests expect code 2 to
    // show as "Kg/Kg", 0 as "%" and 1 as "mg/Kg".
    LigarTextoTabela(d->addField(QStringLiteral("UNID"), FieldType::Integer), NomeProp);
    d->addField(QStringLiteral("OBRIG"), FieldType::String, 1);
    d->addField(QStringLiteral("ATIVO"), FieldType::Boolean);
    d->addField(QStringLiteral("OBS"), FieldType::Memo);
    d->open();
    // The record goes in as loaded data, so the dataset starts in Browse with nothing pending.
    // Values follow the field order. QT is Decimal(123450, 2), which the tests expect to read
    // 1234.50 and to display as "1.234,50".
    d->beginLoad();
    d->appendLoaded({QStringLiteral("Zinco"), QVariant::fromValue(fb::Decimal(123450, 2)), 5, 2, QStringLiteral("T"),
                     false, QStringLiteral("linha 1")});
    d->endLoad();
    return d;
}

// Reads the field's stored value, not a control's text, so a test can tell what was actually
// written.
QVariant valor(const DataSet& d, const char* campo)
{
    return d.fieldByName(QString::fromLatin1(campo)).value();
}

// A window with the control under test and a plain box to move the focus to.
struct Janela {
    QWidget w;
    QLineEdit* outro;
    explicit Janela(QWidget* controle)
    {
        // The layout parents the control and the extra line edit to w, so both are deleted with
        // the Janela.
        auto* l = new QVBoxLayout(&w);
        l->addWidget(controle);
        outro = new QLineEdit(&w);
        l->addWidget(outro);
    }
    // Returns whether the window became active. Focus-out, which these controls use to write,
    // needs an active window.
    bool mostrar()
    {
        w.show();
        w.activateWindow();
        return QTest::qWaitForWindowActive(&w);
    }
    // Moving the focus to the plain box is how the tests leave a data control and make it write
    // its pending text.
    void sair() { outro->setFocus(Qt::TabFocusReason); }
};

// The edit box, the memo and the combo box (editable), through what they share:
// a typed text that is written only when leaving (or when the record posts).
struct ControleTexto {
    // Not owned here; it belongs to the Janela once passed to it.
    QWidget* w = nullptr;
    std::function<QString()> texto;
    std::function<bool()> modificado;
    std::function<void(bool)> setSomenteLeitura;
    // Points at the control's own OnErro member, so assigning through it sets the control's
    // handler. It is valid only while the control lives.
    TratadorErroControle* onErro = nullptr;
};

// Binds the dataset and field first, then wraps modificado and setSomenteLeitura in lambdas over
// the raw pointer. Any control type with these members fits the template.
template <class C> ControleTexto ligar(C* c, DataSet& d, const QString& campo, std::function<QString()> texto)
{
    c->setDataSet(&d);
    c->setFieldName(campo);
    return {c, std::move(texto), [c] { return c->modificado(); }, [c](bool on) { c->setSomenteLeitura(on); },
            &c->OnErro};
}

// Any name other than the memo or the combo gives a TNDBEdit. The combo is made editable so that,
// like the others, it takes typed text.
ControleTexto criarControleTexto(const QString& tipo, DataSet& d, const QString& campo)
{
    if (tipo == QLatin1String("TNDBMemo")) {
        auto* m = new TNDBMemo;
        return ligar(m, d, campo, [m] { return m->toPlainText(); });
    }
    if (tipo == QLatin1String("TNDBComboBox")) {
        auto* c = new TNDBComboBox;
        c->setEditable(true);
        return ligar(c, d, campo, [c] { return c->currentText(); });
    }
    auto* e = new TNDBEdit;
    return ligar(e, d, campo, [e] { return e->text(); });
}

// Replaces the whole text, as the user does.
void redigitar(QWidget* w, const char* texto)
{
    // Ctrl+A selects everything, so the typed keys replace the whole text instead of inserting at
    // the cursor.
    QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(w, texto);
}

// These names feed both the data rows and criarControleTexto.
const char* const TiposDeControleTexto[] = {"TNDBEdit", "TNDBMemo", "TNDBComboBox"};

void tiposDeControleTexto()
{
    QTest::addColumn<QString>("tipo");
    for (const char* tipo : TiposDeControleTexto)
        QTest::newRow(tipo) << QString::fromLatin1(tipo);
}

}  // namespace

class TstEdicao : public QObject {
    Q_OBJECT

private slots:
    // The Brazilian locale makes the expected texts use a decimal comma and a thousands dot, as in
    // "1.234,50".
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }

    void posicionar_data();
    void posicionar();
    void larguraLista_data();
    void larguraLista();

    void botoesNaCaixa();
    void wantTabs_data();
    void wantTabs();

    void dbEditTextos();
    void dbEditDigitarGrava();
    void textoPendente_data() { tiposDeControleTexto(); }
    void textoPendente();
    void textoRecusado_data();
    void textoRecusado();
    void somenteLeitura_data();
    void somenteLeitura();
    void dbMemo();
    void dbComboMostraValorNaoOferecido();
    void dbCheckBox_data();
    void dbCheckBox();
    void enableControl();
};

// --- popup placement and width -------------------------------------------------

void TstEdicao::posicionar_data()
{
    QTest::addColumn<QRect>("caixa");
    QTest::addColumn<QSize>("tamanho");
    QTest::addColumn<QRect>("tela");
    QTest::addColumn<QRect>("esperado");
    const QRect tela(0, 0, 1000, 800);
    // The box spans y 100 to 120, so the popup opens at 120. It ends at 420, well inside the
    // 800-high screen.
    QTest::newRow("abaixo") << QRect(100, 100, 200, 20) << QSize(300, 300) << tela << QRect(100, 120, 300, 300);
    // Below would end at 720 + 300 = 1020, past 800, so the popup goes above: 700 − 300 = 400.
    QTest::newRow("acima perto da base") << QRect(100, 700, 200, 20) << QSize(300, 300) << tela
                                         << QRect(100, 400, 300, 300);
    // Ending exactly at the screen's bottom is not "less than": above.
    QTest::newRow("limite da base") << QRect(100, 480, 200, 20) << QSize(300, 300) << tela << QRect(100, 180, 300, 300);
    // Below would end at 170 + 400 = 570 on a 500-high screen, and above would start at −250. The
    // expected result stays below, shortened to 500 − 170 = 330.
    QTest::newRow("abaixo encurtada") << QRect(100, 150, 200, 20) << QSize(300, 400) << QRect(0, 0, 1000, 500)
                                      << QRect(100, 170, 300, 330);
    // Here there are 180 pixels below and 300 above. The expected popup takes the space above,
    // from the screen's top down to the box.
    QTest::newRow("do topo até a caixa") << QRect(100, 300, 200, 20) << QSize(300, 400) << QRect(0, 0, 1000, 500)
                                         << QRect(100, 0, 300, 300);
    // Left-aligned, the popup would end at 1100, past 1000. Its right edge is matched to the box's
    // instead: 950 − 300 = 650.
    QTest::newRow("alinhada à direita") << QRect(800, 100, 150, 20) << QSize(300, 300) << tela
                                        << QRect(650, 120, 300, 300);
    QTest::newRow("mantida na tela à esquerda")
        << QRect(-50, 100, 100, 20) << QSize(300, 300) << tela << QRect(0, 120, 300, 300);
    // Even right-aligned it would end at 1050, so it is pushed back inside the screen: 1000 − 300
    // = 700.
    QTest::newRow("mantida na tela à direita")
        << QRect(900, 100, 150, 20) << QSize(300, 300) << tela << QRect(700, 120, 300, 300);
    // Limits come from the given screen rectangle, not from x 0. Below would end at 1070 > 800, so
    // the popup goes above at 750 − 300 = 450.
    QTest::newRow("segunda tela") << QRect(1100, 750, 200, 20) << QSize(300, 300) << QRect(1000, 0, 1000, 800)
                                  << QRect(1100, 450, 300, 300);
}

void TstEdicao::posicionar()
{
    QFETCH(QRect, caixa);
    QFETCH(QSize, tamanho);
    QFETCH(QRect, tela);
    QFETCH(QRect, esperado);
    QCOMPARE(TNPopupWindow::posicionar(caixa, tamanho, tela), esperado);
}

void TstEdicao::larguraLista_data()
{
    QTest::addColumn<int>("gridWidth");
    QTest::addColumn<int>("caixa");
    QTest::addColumn<int>("campos");
    QTest::addColumn<int>("esperado");
    // Zero takes the box's width. A negative value takes the field count times (the fourth
    // argument, 8, minus 1). A positive value is taken as given. The rows then expect the larger
    // of that and the box, never under 180: 0 with 100 gives 180, 10 × 7 = 70 gives 180.
    QTest::newRow("zero: a caixa") << 0 << 250 << 30 << 250;
    QTest::newRow("zero, caixa estreita") << 0 << 100 << 30 << 180;
    QTest::newRow("negativo: pelos campos") << -1 << 100 << 40 << 280;  // 40 × (8 − 1)
    QTest::newRow("negativo, caixa maior") << -1 << 400 << 40 << 400;
    QTest::newRow("negativo, mínimo") << -1 << 100 << 10 << 180;
    QTest::newRow("positivo") << 420 << 100 << 40 << 420;
    QTest::newRow("positivo, mínimo") << 150 << 100 << 40 << 180;
}

void TstEdicao::larguraLista()
{
    QFETCH(int, gridWidth);
    QFETCH(int, caixa);
    QFETCH(int, campos);
    QFETCH(int, esperado);
    QCOMPARE(TNDBLookupComboBox::larguraLista(gridWidth, caixa, campos, 8), esperado);
}

// --- button edits ------------------------------------------------------------------

void TstEdicao::botoesNaCaixa()
{
    TNCustom2BtnEdit caixa;
    caixa.resize(200, 24);
    caixa.show();
    int cliques = 0, cliques2 = 0;
    caixa.OnSpdBtnClick = [&] { ++cliques; };
    caixa.OnSpdBtn2Click = [&] { ++cliques2; };

    QToolButton* b1 = caixa.spdBtn();
    QToolButton* b2 = caixa.spdBtn2();
    // Each button is 18 pixels wide, sits within 4 pixels of the box's right edge, takes no focus
    // and shows the arrow cursor. The text margin reserves 18 pixels for each visible button.
    QCOMPARE(b1->width(), 18);
    QVERIFY(b1->geometry().right() < caixa.width());
    QVERIFY(b1->geometry().left() > caixa.width() - 18 - 4);
    QCOMPARE(b1->cursor().shape(), Qt::ArrowCursor);
    QCOMPARE(b1->focusPolicy(), Qt::NoFocus);
    QVERIFY(!b2->isVisible());
    QCOMPARE(caixa.textMargins().right(), 18);

    caixa.setSpdBtn2Visible(true);
    QVERIFY(b2->isVisible());
    QCOMPARE(b2->width(), 18);
    // The second button sits directly left of the first, with no gap, which is why the right
    // margin doubles to 36.
    QCOMPARE(b2->geometry().right() + 1, b1->geometry().left());
    QCOMPARE(caixa.textMargins().right(), 36);

    // The buttons stay inside the box when it grows.
    caixa.resize(300, 24);
    QVERIFY(b1->geometry().right() < 300 && b1->geometry().left() > 300 - 18 - 4);

    QTest::mouseClick(b1, Qt::LeftButton);
    QTest::mouseClick(b2, Qt::LeftButton);
    QCOMPARE(cliques, 1);
    QCOMPARE(cliques2, 1);

    // Disabling the box disables both buttons, including the second, which is hidden at this
    // point.
    caixa.setEnabled(false);
    QVERIFY(!b1->isEnabled());
    QVERIFY(!b2->isEnabled());
    caixa.setEnabled(true);
    QVERIFY(b1->isEnabled());

    caixa.setSpdBtn2Visible(false);
    QCOMPARE(caixa.textMargins().right(), 18);
}

void TstEdicao::wantTabs_data()
{
    QTest::addColumn<bool>("wantTabs");
    QTest::addColumn<bool>("ficaNaCaixa");
    QTest::newRow("padrão") << false << false;
    // By default Tab moves focus onward, and the trailing plain line edit gives it somewhere to
    // go. With WantTabs set, the button edit and the check box each keep the focus.
    QTest::newRow("WantTabs") << true << true;
}

void TstEdicao::wantTabs()
{
    QFETCH(bool, wantTabs);
    QFETCH(bool, ficaNaCaixa);
    auto* caixa = new TNCustomBtnEdit;
    auto* marca = new TNDBCheckBox(QStringLiteral("Marca"));
    QWidget w;
    auto* l = new QVBoxLayout(&w);
    l->addWidget(caixa);
    l->addWidget(marca);
    l->addWidget(new QLineEdit);
    caixa->setWantTabs(wantTabs);
    marca->setWantTabs(wantTabs);
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    for (QWidget* c : {static_cast<QWidget*>(caixa), static_cast<QWidget*>(marca)}) {
        c->setFocus();
        QVERIFY(c->hasFocus());
        QTest::keyClick(c, Qt::Key_Tab);
        QVERIFY2(c->hasFocus() == ficaNaCaixa, c->metaObject()->className());
    }
}

// --- data-aware edit box ----------------------------------------------------------

void TstEdicao::dbEditTextos()
{
    auto d = criarRegistro();
    auto* edt = new TNDBEdit;
    edt->setDataSet(d.get());
    edt->setFieldName(QStringLiteral("QT"));
    Janela j(edt);
    QVERIFY(j.mostrar());
    j.sair();
    // Out of focus, the field's "#,##0.00" format applies. In focus, the edit text drops the
    // grouping dot.
    QCOMPARE(edt->text(), QStringLiteral("1.234,50"));  // display text
    edt->setFocus(Qt::TabFocusReason);
    QCOMPARE(edt->text(), QStringLiteral("1234,50"));  // edit text
    j.sair();
    QCOMPARE(edt->text(), QStringLiteral("1.234,50"));

    // Another value in the record shows at once.
    d->edit();
    d->fieldByName(QStringLiteral("QT")).setValue(QVariant::fromValue(fb::Decimal(7, 0)));
    // Decimal(7, 0) still shows two decimals, because the display format sets them.
    QCOMPARE(edt->text(), QStringLiteral("7,00"));
    d->cancel();
    QCOMPARE(edt->text(), QStringLiteral("1.234,50"));
}

void TstEdicao::dbEditDigitarGrava()
{
    auto d = criarRegistro();
    auto* edt = new TNDBEdit;
    edt->setDataSet(d.get());
    edt->setFieldName(QStringLiteral("NOME"));
    Janela j(edt);
    QVERIFY(j.mostrar());
    // The maximum length comes from the field's size of 30.
    QCOMPARE(edt->maxLength(), 30);
    edt->setFocus(Qt::TabFocusReason);
    QCOMPARE(d->state(), DataSetState::Browse);
    QTest::keyClick(edt, Qt::Key_End);
    QTest::keyClicks(edt, " quelato");
    QCOMPARE(d->state(), DataSetState::Edit);  // typing started the edit
    QCOMPARE(valor(*d, "NOME").toString(), QStringLiteral("Zinco"));  // not written yet

    // Escape gives the field's text back, and the edit stays open.
    QTest::keyClick(edt, Qt::Key_Escape);
    QCOMPARE(edt->text(), QStringLiteral("Zinco"));
    QVERIFY(!edt->modificado());

    QTest::keyClick(edt, Qt::Key_End);
    QTest::keyClicks(edt, " quelato");
    j.sair();
    QCOMPARE(valor(*d, "NOME").toString(), QStringLiteral("Zinco quelato"));

    // Enter writes too, before a default button would post.
    edt->setFocus(Qt::TabFocusReason);
    edt->selectAll();
    QTest::keyClicks(edt, "Boro");
    // Return writes the typed text straight away, without leaving the box.
    QTest::keyClick(edt, Qt::Key_Return);
    QCOMPARE(valor(*d, "NOME").toString(), QStringLiteral("Boro"));

    // Clearing the text stores Null.
    edt->selectAll();
    // Clearing the text leaves the field Null, not an empty string.
    QTest::keyClick(edt, Qt::Key_Delete);
    j.sair();
    QVERIFY(valor(*d, "NOME").isNull());
}

// --- what the text controls share ------------------------------------------------

void TstEdicao::textoPendente()
{
    QFETCH(QString, tipo);
    auto d = criarRegistro();
    // A second record, "Ferro", is added so that next() has somewhere to move. first() returns to
    // Zinco.
    d->append();
    d->fieldByName(QStringLiteral("NOME")).setValue(QStringLiteral("Ferro"));
    d->post();
    d->first();
    ControleTexto c = criarControleTexto(tipo, *d, QStringLiteral("NOME"));
    QStringList erros;
    *c.onErro = [&](const QString& m) { erros << m; };
    Janela j(c.w);
    QVERIFY(j.mostrar());
    c.w->setFocus(Qt::TabFocusReason);
    QCOMPARE(c.texto(), QStringLiteral("Zinco"));

    // Typing starts the edit; a change the record makes meanwhile does not
    // overwrite what was typed.
    redigitar(c.w, "Boro");
    QCOMPARE(d->state(), DataSetState::Edit);
    QVERIFY(c.modificado());
    // The field changes while typed text is pending, and the control keeps showing what was typed.
    d->fieldByName(QStringLiteral("NOME")).setValue(QStringLiteral("Cobre"));
    QCOMPARE(c.texto(), QStringLiteral("Boro"));

    // Cancelled elsewhere: the typed text goes and the field shows again.
    d->cancel();
    QVERIFY(!c.modificado());
    QCOMPARE(c.texto(), QStringLiteral("Zinco"));

    // Escape gives the field's text back and the edit stays open.
    redigitar(c.w, "Boro");
    QTest::keyClick(c.w, Qt::Key_Escape);
    QVERIFY(!c.modificado());
    QCOMPARE(c.texto(), QStringLiteral("Zinco"));
    QCOMPARE(d->state(), DataSetState::Edit);

    // Another record shows that record.
    redigitar(c.w, "Boro");
    // Moving to another record drops the typed text without writing it.
    d->next();
    QVERIFY(!c.modificado());
    QCOMPARE(c.texto(), QStringLiteral("Ferro"));
    d->first();
    QCOMPARE(c.texto(), QStringLiteral("Zinco"));

    // A record that refuses to be edited: the user is told and the field shows again.
    d->beforeEdit = [](DataSet&) { throw EUserException(QStringLiteral("Registro bloqueado.")); };
    redigitar(c.w, "x");
    QCOMPARE(erros, QStringList{QStringLiteral("Registro bloqueado.")});
    QVERIFY(!c.modificado());
    QCOMPARE(c.texto(), QStringLiteral("Zinco"));
    QCOMPARE(d->state(), DataSetState::Browse);
    d->beforeEdit = nullptr;

    // Read-only by the dialog's choice: typing changes nothing.
    c.setSomenteLeitura(true);
    redigitar(c.w, "Boro");
    QCOMPARE(c.texto(), QStringLiteral("Zinco"));
    QCOMPARE(d->state(), DataSetState::Browse);
    c.setSomenteLeitura(false);
    redigitar(c.w, "Boro");
    j.sair();
    QCOMPARE(valor(*d, "NOME").toString(), QStringLiteral("Boro"));
    // Only the refused edit produced a message. The read-only typing and the final write added
    // none.
    QCOMPARE(erros.size(), 1);
}

void TstEdicao::textoRecusado_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<bool>("pendente");  // written for whoever posts, not by leaving the control
    for (const char* tipo : TiposDeControleTexto) {
        QTest::addRow("%s, ao sair", tipo) << QString::fromLatin1(tipo) << false;
        QTest::addRow("%s, gravação pendente", tipo) << QString::fromLatin1(tipo) << true;
    }
}

void TstEdicao::textoRecusado()
{
    QFETCH(QString, tipo);
    QFETCH(bool, pendente);
    auto d = criarRegistro();
    // ORDEM is an integer field, so the typed "12a" cannot be converted.
    ControleTexto c = criarControleTexto(tipo, *d, QStringLiteral("ORDEM"));
    QStringList erros;
    *c.onErro = [&](const QString& m) { erros << m; };
    Janela j(c.w);
    QVERIFY(j.mostrar());
    // A dialog posting with a default button asks the controls first.
    const auto gravar = [&] {
        if (pendente)
            return TNGravacaoPendente::gravar(d.get());
        j.sair();
        return !c.modificado();
    };
    c.w->setFocus(Qt::TabFocusReason);
    redigitar(c.w, "12a");
    QVERIFY(!gravar());

    // The message uses the field's display label, set in criarRegistro, not its name.
    QCOMPARE(erros, QStringList{QStringLiteral("\"12a\" não é um valor válido para o campo \"Ordem de Exibição\".")});
    QCOMPARE(c.texto(), QStringLiteral("12a"));  // nothing typed is lost
    // QTRY_VERIFY keeps processing events until the focus is back or the time runs out.
    QTRY_VERIFY(c.w->hasFocus());
    // Only the edit box is checked for the refused text being selected.
    if (auto* edt = qobject_cast<TNDBEdit*>(c.w))
        QCOMPARE(edt->selectedText(), QStringLiteral("12a"));
    // The field keeps its old 5, and the record stays in Edit for a retry.
    QCOMPARE(valor(*d, "ORDEM").toInt(), 5);
    QCOMPARE(d->state(), DataSetState::Edit);

    // Corrected, it is written.
    redigitar(c.w, "12");
    QVERIFY(gravar());
    QCOMPARE(erros.size(), 1);
    QCOMPARE(valor(*d, "ORDEM").toInt(), 12);

    auto outro = criarRegistro();
    // With no control bound to the dataset, there is nothing to refuse, and gravar returns true.
    QVERIFY(TNGravacaoPendente::gravar(outro.get()));  // nothing bound to it
}

void TstEdicao::somenteLeitura_data()
{
    QTest::addColumn<bool>("autoEdit");
    QTest::addColumn<bool>("editando");
    QTest::addColumn<bool>("campoSomenteLeitura");
    QTest::addColumn<bool>("esperado");
    // Expected read-only is true when the record neither edits automatically nor is in edit, or
    // when the field itself is read-only, which wins even during an edit.
    QTest::newRow("edição automática") << true << false << false << false;
    QTest::newRow("consulta") << false << false << false << true;
    QTest::newRow("consulta em edição") << false << true << false << false;
    QTest::newRow("campo somente leitura") << true << true << true << true;
}

void TstEdicao::somenteLeitura()
{
    QFETCH(bool, autoEdit);
    QFETCH(bool, editando);
    QFETCH(bool, campoSomenteLeitura);
    QFETCH(bool, esperado);
    auto d = criarRegistro();
    d->setAutoEdit(autoEdit);
    d->fieldByName(QStringLiteral("NOME")).setReadOnly(campoSomenteLeitura);
    d->fieldByName(QStringLiteral("UNID")).setReadOnly(campoSomenteLeitura);
    d->fieldByName(QStringLiteral("OBRIG")).setReadOnly(campoSomenteLeitura);
    if (editando)
        d->edit();

    auto* painel = new QWidget;
    auto* l = new QVBoxLayout(painel);
    auto* edt = new TNDBEdit;
    auto* memo = new TNDBMemo;
    auto* combo = new TNDBComboBox;
    auto* marca = new TNDBCheckBox(QStringLiteral("Obrigatório"));
    for (auto* w : std::initializer_list<QWidget*>{edt, memo, combo, marca})
        l->addWidget(w);
    edt->setDataSet(d.get());
    edt->setFieldName(QStringLiteral("NOME"));
    memo->setDataSet(d.get());
    memo->setFieldName(QStringLiteral("NOME"));
    combo->addItems({QStringLiteral("%"), QStringLiteral("mg/Kg")});
    combo->setDataSet(d.get());
    combo->setFieldName(QStringLiteral("UNID"));
    marca->setDataSet(d.get());
    marca->setFieldName(QStringLiteral("OBRIG"));
    Janela j(painel);
    QVERIFY(j.mostrar());

    QCOMPARE(edt->isReadOnly(), esperado);
    QCOMPARE(memo->isReadOnly(), esperado);
    QCOMPARE(combo->bloqueado(), esperado);

    edt->setFocus(Qt::TabFocusReason);
    QTest::keyClick(edt, Qt::Key_End);
    QTest::keyClicks(edt, "x");
    j.sair();
    // Typing "x" at the end either appends it or changes nothing.
    QCOMPARE(valor(*d, "NOME").toString(), esperado ? QStringLiteral("Zinco") : QStringLiteral("Zincox"));

    combo->setFocus(Qt::TabFocusReason);
    // UNID 2 is not among the items, so Down picks the first item, "%", whose code is 0.
    QTest::keyClick(combo, Qt::Key_Down);
    QCOMPARE(valor(*d, "UNID").toInt(), esperado ? 2 : 0);

    // Clicking at x 6, halfway down, hits the box's indicator. An editable row turns OBRIG from
    // "T" to "F" and unchecks the box.
    QTest::mouseClick(marca, Qt::LeftButton, {}, QPoint(6, marca->height() / 2));
    QCOMPARE(valor(*d, "OBRIG").toString(), esperado ? QStringLiteral("T") : QStringLiteral("F"));
    QCOMPARE(marca->isChecked(), esperado);
}

// --- memo, combo box and check box ---------------------------------------------

void TstEdicao::dbMemo()
{
    auto d = criarRegistro();
    auto* memo = new TNDBMemo;
    memo->setDataSet(d.get());
    memo->setFieldName(QStringLiteral("OBS"));
    Janela j(memo);
    QVERIFY(j.mostrar());
    QCOMPARE(memo->toPlainText(), QStringLiteral("linha 1"));
    memo->setFocus(Qt::TabFocusReason);
    memo->moveCursor(QTextCursor::End);
    // Return in the memo inserts a line break instead of writing the text.
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClicks(memo, "linha 2");
    QCOMPARE(d->state(), DataSetState::Edit);
    QTest::keyClick(memo, Qt::Key_Escape);
    QCOMPARE(memo->toPlainText(), QStringLiteral("linha 1"));

    memo->moveCursor(QTextCursor::End);
    QTest::keyClicks(memo, "!");
    // Tab leaves the memo instead of entering a tab character.
    QTest::keyClick(memo, Qt::Key_Tab);
    QVERIFY(!memo->hasFocus());
    QCOMPARE(valor(*d, "OBS").toString(), QStringLiteral("linha 1!"));
}

void TstEdicao::dbComboMostraValorNaoOferecido()
{
    auto d = criarRegistro();
    auto* combo = new TNDBComboBox;
    combo->addItems({QStringLiteral("%"), QStringLiteral("mg/Kg")});
    combo->setDataSet(d.get());
    combo->setFieldName(QStringLiteral("UNID"));
    Janela j(combo);
    QVERIFY(j.mostrar());
    // Code 2 is not one of the two items, yet its text shows while no item is current.
    QCOMPARE(combo->textoExibido(), QStringLiteral("Kg/Kg"));
    QCOMPARE(combo->count(), 2);
    QCOMPARE(combo->currentIndex(), -1);

    // Choosing writes the item's text through the field's text handler.
    combo->setFocus(Qt::TabFocusReason);
    // Down from no item selects index 0. The handler turns its text "%" into code 0.
    QTest::keyClick(combo, Qt::Key_Down);
    QCOMPARE(valor(*d, "UNID").toInt(), 0);
    QCOMPARE(combo->textoExibido(), QStringLiteral("%"));
    QTest::keyClick(combo, Qt::Key_Down);
    QCOMPARE(valor(*d, "UNID").toInt(), 1);
    QCOMPARE(combo->textoExibido(), QStringLiteral("mg/Kg"));

    // Null shows nothing; a value set elsewhere shows at once.
    d->fieldByName(QStringLiteral("UNID")).clear();
    // A Null field shows an empty text, and a later setValue shows its text without any user
    // action.
    QCOMPARE(combo->textoExibido(), QString());
    d->fieldByName(QStringLiteral("UNID")).setValue(2);
    QCOMPARE(combo->textoExibido(), QStringLiteral("Kg/Kg"));

    // Editable: a typed text goes through the same handler when leaving.
    combo->setEditable(true);
    d->fieldByName(QStringLiteral("UNID")).setValue(2);
    QCOMPARE(combo->currentText(), QStringLiteral("Kg/Kg"));
    combo->setFocus(Qt::TabFocusReason);
    combo->lineEdit()->selectAll();
    // Typed in a different case, "MG/KG" is stored as code 1, and the box then shows the item's
    // own spelling.
    QTest::keyClicks(combo->lineEdit(), "MG/KG");
    j.sair();
    QCOMPARE(valor(*d, "UNID").toInt(), 1);
    QCOMPARE(combo->currentText(), QStringLiteral("mg/Kg"));
}

void TstEdicao::dbCheckBox_data()
{
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("marcado");
    QTest::addColumn<QString>("desmarcado");
    QTest::addColumn<QVariant>("inicial");
    QTest::addColumn<bool>("marcadoAntes");
    QTest::addColumn<QVariant>("depois");
    // Empty checked and unchecked texts leave the defaults, which the rows expect to be "T" and
    // "F" for a string field and true and false for a Boolean one. A Null field counts as
    // unchecked.
    QTest::newRow("T/F") << "OBRIG" << QString() << QString() << QVariant(QStringLiteral("T")) << true
                         << QVariant(QStringLiteral("F"));
    QTest::newRow("vazio conta como desligado")
        << "OBRIG" << QString() << QString() << QVariant() << false << QVariant(QStringLiteral("T"));
    // "S;Y" lists more than one checked value. "Y" reads as checked, and checking writes "S", the
    // first in the list.
    QTest::newRow("S/N") << "OBRIG"
                         << "S;Y"
                         << "N" << QVariant(QStringLiteral("Y")) << true << QVariant(QStringLiteral("N"));
    QTest::newRow("S/N desligado") << "OBRIG"
                                   << "S;Y"
                                   << "N" << QVariant(QStringLiteral("N")) << false << QVariant(QStringLiteral("S"));
    QTest::newRow("booleano") << "ATIVO" << QString() << QString() << QVariant(false) << false << QVariant(true);
}

void TstEdicao::dbCheckBox()
{
    QFETCH(QString, campo);
    QFETCH(QString, marcado);
    QFETCH(QString, desmarcado);
    QFETCH(QVariant, inicial);
    QFETCH(bool, marcadoAntes);
    QFETCH(QVariant, depois);
    auto d = criarRegistro();
    d->edit();
    // The starting value is set and posted, so the box reads it from a Browse record.
    d->fieldByName(campo).setValue(inicial);
    d->post();

    auto* marca = new TNDBCheckBox(QStringLiteral("Obrigatório"));
    if (!marcado.isEmpty()) {
        marca->setValueChecked(marcado);
        marca->setValueUnchecked(desmarcado);
    }
    marca->setDataSet(d.get());
    marca->setFieldName(campo);
    Janela j(marca);
    QVERIFY(j.mostrar());
    QCOMPARE(marca->isChecked(), marcadoAntes);
    // The click starts the edit and writes the opposite value at once.
    QTest::mouseClick(marca, Qt::LeftButton, {}, QPoint(6, marca->height() / 2));
    QCOMPARE(d->state(), DataSetState::Edit);
    QCOMPARE(d->fieldByName(campo).value(), depois);
    QCOMPARE(marca->isChecked(), !marcadoAntes);

    // A refused value leaves the box as the field is.
    QStringList erros;
    marca->OnErro = [&](const QString& m) { erros << m; };
    // onValidate refuses every value, so the click's error goes to OnErro, and the box turns back
    // to match the unchanged field.
    d->fieldByName(campo).onValidate = [](Field&) { throw EUserException(QStringLiteral("Valor recusado.")); };
    QTest::mouseClick(marca, Qt::LeftButton, {}, QPoint(6, marca->height() / 2));
    QCOMPARE(erros, QStringList{QStringLiteral("Valor recusado.")});
    QCOMPARE(d->fieldByName(campo).value(), depois);
    QCOMPARE(marca->isChecked(), !marcadoAntes);
}

void TstEdicao::enableControl()
{
    auto d = criarRegistro();
    auto* painel = new QWidget;
    QPalette p = painel->palette();
    // EnableControl(false) is expected to give the control this panel colour as its Base, so it
    // looks like background. Switching it back on restores the application palette's Base.
    p.setColor(QPalette::Window, QColor(0x12, 0x34, 0x56));
    painel->setPalette(p);
    auto* l = new QVBoxLayout(painel);
    auto* edt = new TNDBEdit;
    auto* lkp = new TNDBLookupComboBox;
    auto* simples = new QLineEdit;
    l->addWidget(edt);
    l->addWidget(lkp);
    l->addWidget(simples);
    edt->setDataSet(d.get());
    edt->setFieldName(QStringLiteral("NOME"));
    lkp->setDataSource(d.get());
    lkp->setKeyField(QStringLiteral("ORDEM"));
    // With the record in edit, the data state makes neither control read-only, so the loop sees
    // only EnableControl's effect.
    d->edit();

    for (QLineEdit* c : {static_cast<QLineEdit*>(edt), static_cast<QLineEdit*>(lkp)}) {
        QVERIFY(!c->isReadOnly());
        EnableControl(c, false);
        QVERIFY(c->isReadOnly());
        QCOMPARE(c->palette().color(QPalette::Base), QColor(0x12, 0x34, 0x56));
        EnableControl(c, true);
        QVERIFY(!c->isReadOnly());
        QCOMPARE(c->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Base));
    }
    // Switching a control back on does not unlock a field that is read-only.
    d->fieldByName(QStringLiteral("NOME")).setReadOnly(true);
    d->cancel();
    d->edit();
    EnableControl(edt, true);
    QVERIFY(edt->isReadOnly());

    // A plain QLineEdit bound to no data stays editable after EnableControl(false).
    EnableControl(simples, false);
    QVERIFY(!simples->isReadOnly());
}

// QTEST_MAIN provides the QApplication the widgets need.
QTEST_MAIN(TstEdicao)
#include "tst_edicao.moc"
