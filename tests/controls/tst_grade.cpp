// The data grid, its list variant, the splitter and the buttons, driven as
// widgets over in-memory datasets.

#include "data/dataset/DataSet.h"
#include "data/dataset/DataSetModel.h"
#include "ui/controls/RecursosControles.h"
#include "ui/controls/TNBitBtn.h"
#include "ui/controls/TNBuscaIncremental.h"
#include "ui/controls/TNConfig.h"
#include "ui/controls/TNDBBitBtn.h"
#include "ui/controls/TNDBGrid.h"
#include "ui/controls/TNDBGridInplaceEdit.h"
#include "ui/controls/TNJvDBUltimGrid.h"
#include "ui/controls/TNSplitter.h"

#include <QCheckBox>
#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QToolButton>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

using namespace ds;

namespace {

// Fields: 0 ID (hidden), 1 NOME, 2 ATIVO (Boolean), 3 FLAG (String(1)), 4 QT, 5 DOBRO (calculated).
enum Campo { fId, fNome, fAtivo, fFlag, fQt, fDobro };

// Builds an open dataset with the six fields listed in Campo and `linhas` loaded records. Row i
// gets id i+1, a name made of "Item " and `linhas-i` padded to three digits, ATIVO true when i is
// a multiple of 3, FLAG "T" on even i, and QT i*10. With 8 rows, row 1 is id 2, "Item 007", ATIVO
// false, FLAG "F", QT 10.
std::unique_ptr<DataSet> criar(int linhas)
{
    auto d = std::make_unique<DataSet>();
    d->setObjectName(QStringLiteral("cdsTeste"));
    // ID is hidden, so a field's index and its grid column differ. The tests therefore always go
    // through columnOfField instead of using Campo values as columns.
    d->addField(QStringLiteral("ID"), FieldType::Integer).setVisible(false);
    // NOME is required, so a test can make a post fail by blanking it.
    d->addField(QStringLiteral("NOME"), FieldType::String, 20).setRequired(true);
    d->addField(QStringLiteral("ATIVO"), FieldType::Boolean);
    d->addField(QStringLiteral("FLAG"), FieldType::String, 1);
    d->addField(QStringLiteral("QT"), FieldType::Integer);
    // DOBRO is calculated: onCalcFields sets it to twice QT for each record. tituloOrdena expects
    // a title click on it to sort nothing.
    d->addField(QStringLiteral("DOBRO"), FieldType::Integer, 0, FieldKind::Calculated);
    d->onCalcFields = [](DataSet& ds) { ds.field(fDobro).setValue(ds.field(fQt).asInteger() * 2); };
    d->open();
    // Records are added between beginLoad and endLoad through appendLoaded, with values in field
    // order from ID to QT.
    d->beginLoad();
    // Names in reverse order of the ids, so sorting by name changes the order.
    for (int i = 0; i < linhas; ++i)
        d->appendLoaded({i + 1, QStringLiteral("Item %1").arg(linhas - i, 3, 10, QLatin1Char('0')), i % 3 == 0,
                         QString(i % 2 == 0 ? QStringLiteral("T") : QStringLiteral("F")), i * 10});
    d->endLoad();
    return d;
}

// A shown grid over a dataset, with errors collected instead of message boxes.
struct Grade {
    // The grid is resized but neither shown nor given a dataset here. Handlers such as
    // OnNewControl or OnCustomCanvasCell can still be set before mostrar attaches the data.
    explicit Grade(int linhas = 8, QSize tamanho = QSize(500, 200)) : dados(criar(linhas))
    {
        grid.resize(tamanho);
        grid.OnErro = [this](const QString& m) { erros << m; };
    }
    // Attaches the given dataset, or the fixture's own when none is given, then shows and focuses
    // the grid. It waits until the window is exposed, because key, mouse and grab checks need a
    // real window. A failing QVERIFY here returns only from this helper.
    void mostrar(DataSet* d = nullptr)
    {
        grid.setDataSet(d ? d : dados.get());
        grid.show();
        grid.activateWindow();
        grid.setFocus();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
    }
    // Model column of a field, worked out by the grid. It changes when fields before it are
    // hidden, which controleSegueSeuCampo relies on.
    int coluna(int campo) const { return grid.columnOfField(campo); }
    QModelIndex celula(int linha, int campo) const { return grid.model()->index(linha, coluna(campo)); }
    // Reads the dataset's current record, so it follows the dataset cursor rather than what the
    // view shows.
    QString nomeAtual() const { return dados->field(fNome).asString(); }

    // Declared before `grid`, so members are destroyed in reverse order: the grid goes first and
    // never outlives the dataset it points to.
    std::unique_ptr<DataSet> dados;
    TNDBGrid grid;
    QStringList erros;
};

// Asks the grid for the style option it would paint a cell with, without painting. This lets
// colour rules be checked for rows that are off screen.
QColor corDaCelula(const TNDBGrid& g, const QModelIndex& i)
{
    QStyleOptionViewItem o;
    g.DefaultCanvasCell(o, i);
    return o.backgroundBrush.color();
}

// Sends a synthetic wheel event to the middle of `alvo` with a vertical angle delta of `delta`.
// 120 is one notch; negative values turn the wheel towards the user (down).
void rodar(QWidget* alvo, int delta, Qt::KeyboardModifiers mod)
{
    const QPointF pos(alvo->width() / 2.0, alvo->height() / 2.0);
    QWheelEvent e(pos, alvo->mapToGlobal(pos), QPoint(), QPoint(0, delta), Qt::NoButton, mod, Qt::NoScrollPhase, false);
    QApplication::sendEvent(alvo, &e);
}

// Captures the viewport pixels under the cell's visual rectangle, so tests can compare what was
// actually painted.
QImage imagemDaCelula(TNDBGrid& g, const QModelIndex& i)
{
    return g.viewport()->grab(g.visualRect(i)).toImage();
}

}  // namespace

// QtTest runs the private slots in declaration order. Each `_data` slot feeds table rows to the
// slot of the same name, and initTestCase runs once before all of them.
class TstGrade : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void configuracao();
    void cursorSincronizado();
    void erroAoSairDaLinhaFicaNaLinha();
    void larguras();

    void colunaMarcavel_data();
    void colunaMarcavel();
    void caixaHospedadaEmTodasAsLinhas();
    void controleSegueSeuCampo();
    void controleRoladoParaForaGravaOQueFoiDigitado();
    void teclasDoControle_data();
    void teclasDoControle();

    void coresDaLinhaAtual_data();
    void coresDaLinhaAtual();
    void zebraPresaAsLinhas();
    void cinzasDaLista();

    void tituloOrdena();
    void roda_data();
    void roda();
    void duploClique();
    void arquivosSoltos();
    void colunasFixas();

    void buscaIncremental_data();
    void buscaIncremental();
    void listaDeEscolha();
    void reticencias();

    void botaoHabilitado_data();
    void botaoHabilitado();
    void botaoAcoes();
    void botaoFechaDialogo_data();
    void botaoFechaDialogo();
    void negritoSobOMouse();
    void icones();
    void divisor();
};

void TstGrade::initTestCase()
{
    // Sets the default locale to Brazilian Portuguese before any test runs, so every widget built
    // afterwards formats with it. Control resources are also initialised once here.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    iniciarRecursosControles();
}

// The first TNConfig built here is expected to become the shared instance, with the listed default
// colours and an 8 pt Arial grid font. A new grid starts on that shared instance until setNConfig
// points it at another.
void TstGrade::configuracao()
{
    TNConfig primeira;
    TNConfig segunda;
    QCOMPARE(&TNConfig::compartilhado(), &primeira);
    QCOMPARE(primeira.bkGridColor1, QColor(0xB3, 0xDE, 0xF8));
    QCOMPARE(primeira.bkGridColor2, QColor(0xC5, 0xE5, 0xF9));
    QCOMPARE(primeira.bkGridColorA, QColor(0xEB, 0xF6, 0xFD));
    QCOMPARE(primeira.bkGridColorB, QColor(0x00, 0x93, 0xDD));
    QCOMPARE(primeira.GridFontB.color, QColor(Qt::white));
    QCOMPARE(primeira.GridFont1.font.family(), QStringLiteral("Arial"));
    QCOMPARE(primeira.GridFont1.font.pointSize(), 8);

    TNDBGrid g;
    QCOMPARE(&g.NConfig(), &primeira);
    g.setNConfig(&segunda);
    QCOMPARE(&g.NConfig(), &segunda);
}

// The dataset's recNo is 1-based and the view's row is 0-based. Each check pairs them with an
// offset of one: recNo 4 is row 3, and row 6 is recNo 7.
void TstGrade::cursorSincronizado()
{
    Grade t;
    t.mostrar();
    t.dados->setRecNo(4);
    QCOMPARE(t.grid.currentIndex().row(), 3);
    t.grid.setCurrentIndex(t.celula(6, fNome));
    QCOMPARE(t.dados->recNo(), 7);
    QTest::keyClick(&t.grid, Qt::Key_Up);
    QCOMPARE(t.dados->recNo(), 6);
    QCOMPARE(t.grid.currentIndex().column(), t.coluna(fNome));
    // A reset (a filter) keeps the view on the dataset's record and in its column.
    t.grid.setCurrentIndex(t.celula(5, fQt));
    // With 8 rows, QT runs 0, 10, ..., 70, so "QT >= 20" keeps 6 rows. The view must still show
    // the dataset's current record and stay in the QT column.
    t.dados->setFilter(QStringLiteral("QT >= 20"));
    t.dados->setFiltered(true);
    QCOMPARE(t.grid.model()->rowCount(), 6);
    QCOMPARE(t.grid.currentIndex().row(), t.dados->recNo() - 1);
    QCOMPARE(t.grid.currentIndex().column(), t.coluna(fQt));
    QVERIFY(t.erros.isEmpty());
}

// Leaving row 2 while its required NOME is blank makes the post fail. One error is reported, the
// dataset stays on record 3 in Edit, and the view returns to row 2. QTRY allows that return to
// happen through the event loop.
void TstGrade::erroAoSairDaLinhaFicaNaLinha()
{
    Grade t;
    t.mostrar();
    t.grid.setCurrentIndex(t.celula(2, fNome));
    t.dados->edit();
    t.dados->field(fNome).setValue(QString());  // required: the post that leaving the row needs fails
    t.grid.setCurrentIndex(t.celula(5, fNome));
    QCOMPARE(t.erros.size(), 1);
    QVERIFY(!t.erros.first().isEmpty());
    QCOMPARE(t.dados->recNo(), 3);
    QCOMPARE(t.dados->state(), DataSetState::Edit);
    QTRY_COMPARE(t.grid.currentIndex().row(), 2);
}

void TstGrade::larguras()
{
    Grade t;
    t.mostrar();
    // The default NOME width follows its 20-character field and must exceed the 1-character FLAG
    // column.
    const int nome = t.grid.columnWidth(t.coluna(fNome));
    QVERIFY(nome > t.grid.columnWidth(t.coluna(fFlag)));
    // The user's width survives a sort and a filter ...
    t.grid.setColumnWidth(t.coluna(fNome), 300);
    // Sorting through the model and switching filtering on both reset the model. A width the user
    // set must survive both.
    t.grid.modelo()->sort(t.coluna(fQt));
    // No filter text is set, so this changes no rows; it only triggers the reset.
    t.dados->setFiltered(true);
    QCOMPARE(t.grid.columnWidth(t.coluna(fNome)), 300);
    // ... and a reopen fits the columns to the fields again.
    t.dados->close();
    t.dados->field(fNome).setDisplayWidth(40);
    t.dados->open();
    QVERIFY(t.grid.columnWidth(t.coluna(fNome)) > nome);
    QVERIFY(t.grid.columnWidth(t.coluna(fNome)) != 300);
}

void TstGrade::colunaMarcavel_data()
{
    QTest::addColumn<int>("campo");
    QTest::addColumn<bool>("somenteLeitura");
    QTest::addColumn<bool>("comClique");
    QTest::newRow("Boolean, espaço") << int(fAtivo) << false << false;
    QTest::newRow("Boolean, clique") << int(fAtivo) << false << true;
    QTest::newRow("T/F, espaço") << int(fFlag) << false << false;
    QTest::newRow("T/F, clique") << int(fFlag) << false << true;
    QTest::newRow("somente leitura, espaço") << int(fAtivo) << true << false;
    QTest::newRow("somente leitura, clique") << int(fFlag) << true << true;
}

// ATIVO shows as a check box because it is Boolean. FLAG shows as one only because it is marked as
// a check column here. Each row's check state must match its own field value, read through
// readRow.
void TstGrade::colunaMarcavel()
{
    QFETCH(int, campo);
    QFETCH(bool, somenteLeitura);
    QFETCH(bool, comClique);
    Grade t;
    t.mostrar();
    t.grid.modelo()->setCheckColumn(t.coluna(fFlag), true);
    t.grid.setReadOnly(somenteLeitura);

    // Every row shows its own value as a check box.
    for (int r = 0; r < t.grid.model()->rowCount(); ++r) {
        bool ligado = false;
        // readRow runs the lambda with row r's values in the fields, so the comparison uses that
        // row and not the current record.
        t.dados->readRow(r, [&] { ligado = t.dados->field(campo).asBoolean(); });
        QCOMPARE(t.celula(r, campo).data(Qt::CheckStateRole).toInt(), int(ligado ? Qt::Checked : Qt::Unchecked));
    }

    // Row 1 has i = 1, which is not a multiple of 3 (ATIVO false) and odd (FLAG "F").
    const int linha = 1;  // unchecked in both columns
    const QModelIndex i = t.celula(linha, campo);
    if (comClique) {
        QTest::mouseClick(t.grid.viewport(), Qt::LeftButton, {}, t.grid.visualRect(i).center());
    } else {
        t.grid.setCurrentIndex(i);
        QTest::keyClick(&t.grid, Qt::Key_Space);
    }
    // Both the click and the Space key move the dataset to the touched row, recNo 2, before
    // anything is toggled.
    QCOMPARE(t.dados->recNo(), linha + 1);
    // A read-only grid neither enters Edit nor changes the check state.
    if (somenteLeitura) {
        QCOMPARE(t.dados->state(), DataSetState::Browse);
        QCOMPARE(i.data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    } else {
        QCOMPARE(i.data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        // Checking a FLAG cell stores the string "T"; checking the Boolean stores true.
        const QVariant esperado = campo == fAtivo ? QVariant(true) : QVariant(QStringLiteral("T"));
        QCOMPARE(t.dados->field(campo).value(), esperado);
    }
    QVERIFY(t.erros.isEmpty());
}

// OnNewControl is asked for each field and supplies a check box only for ATIVO.
// OnPrepareNewControl must then run exactly once, for that one box. The grid hosts the box live
// only in the current cell and paints copies of it in the other rows.
void TstGrade::caixaHospedadaEmTodasAsLinhas()
{
    Grade t;
    QPointer<QCheckBox> caixa;
    int pedidos = 0;
    int preparados = 0;
    t.grid.OnNewControl = [&](TNDBGrid&, int campo, QWidget*& controle, TControlStyle&) {
        ++pedidos;
        if (campo == fAtivo)
            controle = caixa = new QCheckBox;
    };
    t.grid.OnPrepareNewControl = [&](TNDBGrid&, QWidget*) { ++preparados; };
    // One plain colour, so pictures of equal values are equal.
    t.grid.OnCustomCanvasCell = [](TNDBGrid&, QStyleOptionViewItem& o, const QModelIndex&, bool) {
        o.backgroundBrush = QColor(Qt::white);
    };
    t.mostrar();
    QVERIFY(caixa);
    QCOMPARE(preparados, 1);
    QCOMPARE(t.grid.controlOf(fAtivo), caixa.data());

    // Away from the column, no live control; every row shows a picture of
    // the box with its own value (rows 0 and 3 are checked, 1 and 2 not).
    t.grid.setCurrentIndex(t.celula(0, fNome));
    QVERIFY(!t.grid.controleAtivo());
    QVERIFY(!caixa->isVisible());
    const QImage ligada0 = imagemDaCelula(t.grid, t.celula(0, fAtivo));
    const QImage desligada1 = imagemDaCelula(t.grid, t.celula(1, fAtivo));
    QCOMPARE(imagemDaCelula(t.grid, t.celula(3, fAtivo)), ligada0);
    QCOMPARE(imagemDaCelula(t.grid, t.celula(2, fAtivo)), desligada1);
    QVERIFY(ligada0 != desligada1);
    // Comparing with a NOME cell of the same row shows the box picture is not just the bare
    // background.
    QVERIFY(ligada0 != imagemDaCelula(t.grid, t.celula(1, fNome)));  // something was drawn

    // On the column: the live box sits inside the current cell only.
    t.grid.setCurrentIndex(t.celula(1, fAtivo));
    QCOMPARE(t.grid.controleAtivo(), caixa.data());
    QVERIFY(caixa->isVisible());
    // The live box must lie wholly inside the current cell's rectangle.
    QVERIFY(t.grid.visualRect(t.celula(1, fAtivo)).contains(caixa->geometry()));
    QVERIFY(!caixa->isChecked());
    // Showing the live box in row 1 leaves the painted copy in row 2 unchanged.
    QCOMPARE(imagemDaCelula(t.grid, t.celula(2, fAtivo)), desligada1);  // the copies are unchanged

    // Toggling the live box stores the value in its row.
    QTest::mouseClick(caixa, Qt::LeftButton, {}, QPoint(6, caixa->height() / 2));  // on the indicator
    QCOMPARE(t.dados->recNo(), 2);
    QCOMPARE(t.dados->field(fAtivo).value(), QVariant(true));
    QCOMPARE(t.celula(1, fAtivo).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));

    // Moving on hides it; the picture now shows the new value.
    t.grid.setCurrentIndex(t.celula(2, fNome));
    QVERIFY(!caixa->isVisible());
    QCOMPARE(t.dados->state(), DataSetState::Browse);  // posted when the row was left
    // After row 1 is checked and posted, its painted copy must look like the checked picture taken
    // from row 0.
    QCOMPARE(imagemDaCelula(t.grid, t.celula(1, fAtivo)), ligada0);

    // A read-only grid shows pictures only.
    t.grid.setReadOnly(true);
    t.grid.setCurrentIndex(t.celula(2, fAtivo));
    QVERIFY(!t.grid.controleAtivo());
    // OnNewControl is asked about more fields than the one that received a control.
    QVERIFY(pedidos >= 4);
    QVERIFY(t.erros.isEmpty());
}

void TstGrade::controleSegueSeuCampo()
{
    Grade t;
    QPointer<QLineEdit> edit;
    t.grid.OnNewControl = [&](TNDBGrid&, int campo, QWidget*& controle, TControlStyle&) {
        if (campo == fQt)
            controle = edit = new QLineEdit;
    };
    t.mostrar();
    // True when the edit is visible and sits inside the QT cell of the dataset's current row,
    // wherever that column is on screen.
    const auto sobreQt = [&] {
        return edit->isVisible() && t.grid.visualRect(t.celula(t.dados->recNo() - 1, fQt)).contains(edit->geometry());
    };

    // Moved to the front, the column keeps its control.
    t.grid.horizontalHeader()->moveSection(t.grid.horizontalHeader()->visualIndex(t.coluna(fQt)), 0);
    t.grid.setCurrentIndex(t.celula(2, fQt));
    QVERIFY(sobreQt());
    // Row 2 has QT 2*10 = 20, loaded into the control as text.
    QCOMPARE(edit->text(), QStringLiteral("20"));
    t.grid.setCurrentIndex(t.celula(2, fNome));
    QVERIFY(!edit->isVisible());

    // A field hidden before it shifts the columns; the control follows its field.
    t.dados->field(fNome).setVisible(false);
    QCOMPARE(t.grid.controlOf(fQt), edit.data());
    t.grid.setCurrentIndex(t.celula(3, fQt));
    QVERIFY(sobreQt());

    // Text typed in the control is stored when it is left.
    edit->setText(QStringLiteral("77"));
    t.grid.setCurrentIndex(t.celula(3, fFlag));
    QVERIFY(!edit->isVisible());
    QCOMPARE(t.dados->field(fQt).asInteger(), 77);

    // Its field gone, the control is hidden and dropped.
    t.grid.setCurrentIndex(t.celula(3, fQt));
    QVERIFY(edit->isVisible());
    // Hiding QT itself removes the control mapping and hides the edit.
    t.dados->field(fQt).setVisible(false);
    QVERIFY(!t.grid.controlOf(fQt));
    QVERIFY(!edit->isVisible());
    QVERIFY(t.erros.isEmpty());
}

// Text typed in a hosted control whose row the scroll bar moves out of
// sight is stored when the control is left, not dropped.
void TstGrade::controleRoladoParaForaGravaOQueFoiDigitado()
{
    // 40 rows in a 160 px high grid: the scroll bar maximum takes row 0 out of view.
    Grade t(40, QSize(500, 160));
    QPointer<QLineEdit> edit;
    t.grid.OnNewControl = [&](TNDBGrid&, int campo, QWidget*& controle, TControlStyle&) {
        if (campo == fQt)
            controle = edit = new QLineEdit;
    };
    t.mostrar();
    t.grid.setCurrentIndex(t.celula(0, fQt));
    // Focus reaches the hosted edit through the event loop, hence the QTRY.
    QTRY_VERIFY(edit && edit->hasFocus());
    edit->setText(QStringLiteral("55"));
    t.grid.verticalScrollBar()->setValue(t.grid.verticalScrollBar()->maximum());
    QTRY_VERIFY(!edit->isVisible());
    QTRY_COMPARE(t.dados->field(fQt).asInteger(), 55);
    // Scrolling moves only the view; the dataset stays on record 1 while the typed 55 is stored.
    QCOMPARE(t.dados->recNo(), 1);
    QVERIFY(t.erros.isEmpty());
}

// Each row gives the control style, a key with modifiers, whether the live control is visible
// afterwards, and the expected move in rows and visual columns. The start is row 3 in the QT
// column.
void TstGrade::teclasDoControle_data()
{
    QTest::addColumn<int>("estilo");
    QTest::addColumn<int>("tecla");
    QTest::addColumn<int>("modificadores");
    QTest::addColumn<bool>("visivel");  // the live control, afterwards
    QTest::addColumn<int>("deslocLinha");
    QTest::addColumn<int>("deslocColuna");

    // The control sits in the column before last; moving within its column shows it again.
    const int simples = int(TControlStyle::csSimple);
    const int lista = int(TControlStyle::csPickList);
    const int reticencias = int(TControlStyle::csEllipsis);
    const int custom = int(TControlStyle::csCustom);
    QTest::newRow("Tab vai à próxima coluna") << simples << int(Qt::Key_Tab) << 0 << false << 0 << 1;
    QTest::newRow("Shift+Tab volta") << simples << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << false << 0 << -1;
    QTest::newRow("Baixo desce") << simples << int(Qt::Key_Down) << 0 << true << 1 << 0;
    QTest::newRow("Cima sobe") << simples << int(Qt::Key_Up) << 0 << true << -1 << 0;
    // From row 3 of 8 rows, Page Down ends on the last row, 7, which is a move of 4.
    QTest::newRow("Page Down") << simples << int(Qt::Key_PageDown) << 0 << true << 4 << 0;
    QTest::newRow("Alt+Baixo fica no controle")
        << simples << int(Qt::Key_Down) << int(Qt::AltModifier) << true << 0 << 0;
    QTest::newRow("F2 só sai do controle") << simples << int(Qt::Key_F2) << 0 << false << 0 << 0;
    QTest::newRow("Escape sai do controle") << simples << int(Qt::Key_Escape) << 0 << false << 0 << 0;
    QTest::newRow("letra fica no controle") << simples << int(Qt::Key_5) << 0 << true << 0 << 0;
    QTest::newRow("Ctrl+Enter fica no controle")
        << reticencias << int(Qt::Key_Return) << int(Qt::ControlModifier) << true << 0 << 0;
    // With a pick-list style, Up and Down stay in the control instead of moving the row.
    QTest::newRow("lista: Baixo fica") << lista << int(Qt::Key_Down) << 0 << true << 0 << 0;
    QTest::newRow("lista: Cima fica") << lista << int(Qt::Key_Up) << 0 << true << 0 << 0;
    QTest::newRow("lista: Tab sai") << lista << int(Qt::Key_Tab) << 0 << false << 0 << 1;
    // OnCustomControlKeyDown clears paraGrade only for Down, so csCustom keeps Down. Up is
    // untouched and moves the row as with csSimple.
    QTest::newRow("custom: evento segura Baixo") << custom << int(Qt::Key_Down) << 0 << true << 0 << 0;
    QTest::newRow("custom: Cima segue a regra") << custom << int(Qt::Key_Up) << 0 << true << -1 << 0;
}

// The visual column shift is read through the header, so moved sections do not affect the result.
// When the control ends hidden, focus must be back on the grid; when visible, it must sit on the
// new cell.
void TstGrade::teclasDoControle()
{
    QFETCH(int, estilo);
    QFETCH(int, tecla);
    QFETCH(int, modificadores);
    QFETCH(bool, visivel);
    QFETCH(int, deslocLinha);
    QFETCH(int, deslocColuna);

    Grade t;
    QPointer<QLineEdit> edit;
    t.grid.OnNewControl = [&](TNDBGrid&, int campo, QWidget*& controle, TControlStyle& s) {
        if (campo == fQt) {
            controle = edit = new QLineEdit;
            // The style chosen by the data row is given to the grid through the reference
            // argument.
            s = TControlStyle(estilo);
        }
    };
    t.grid.OnCustomControlKeyDown = [](TNDBGrid&, QKeyEvent* k, bool& paraGrade) {
        if (k->key() == Qt::Key_Down)
            paraGrade = false;
    };
    t.mostrar();
    const QModelIndex inicio = t.celula(3, fQt);
    t.grid.setCurrentIndex(inicio);
    QTRY_VERIFY(edit->hasFocus());

    QTest::keyClick(edit, Qt::Key(tecla), Qt::KeyboardModifiers(modificadores));
    QCOMPARE(edit->isVisible(), visivel);
    const QModelIndex fim = t.grid.currentIndex();
    QCOMPARE(fim.row() - inicio.row(), deslocLinha);
    const auto* h = t.grid.horizontalHeader();
    QCOMPARE(h->visualIndex(fim.column()) - h->visualIndex(inicio.column()), deslocColuna);
    // After every key, the dataset's record must match the view's current row.
    QCOMPARE(t.dados->recNo() - 1, fim.row());
    if (visivel)
        QVERIFY(t.grid.visualRect(fim).contains(edit->geometry()));
    else
        QVERIFY(t.grid.hasFocus());
}

// The current cell is set to row 2, NOME. "B" is the current-cell colour, "A" is the colour of the
// rest of the current row, and "zebra" is the alternating colour of other rows.
void TstGrade::coresDaLinhaAtual_data()
{
    QTest::addColumn<bool>("linhaInteira");
    QTest::addColumn<int>("linha");
    QTest::addColumn<int>("campo");
    QTest::addColumn<QString>("cor");  // "B", "A" or "zebra"

    // The current cell is row 2, NOME.
    QTest::newRow("célula atual") << false << 2 << int(fNome) << "B";
    QTest::newRow("outra célula da linha") << false << 2 << int(fQt) << "A";
    // With row selection on, the whole current row takes colour B, not just the current cell.
    QTest::newRow("linha inteira") << true << 2 << int(fQt) << "B";
    QTest::newRow("outra linha") << false << 4 << int(fNome) << "zebra";
    QTest::newRow("outra linha, linha inteira") << true << 4 << int(fQt) << "zebra";
}

void TstGrade::coresDaLinhaAtual()
{
    QFETCH(bool, linhaInteira);
    QFETCH(int, linha);
    QFETCH(int, campo);
    QFETCH(QString, cor);
    Grade t;
    t.grid.setRowSelect(linhaInteira);
    t.mostrar();
    t.grid.setCurrentIndex(t.celula(2, fNome));

    const TNConfig& c = t.grid.NConfig();
    QStyleOptionViewItem o;
    t.grid.DefaultCanvasCell(o, t.celula(linha, campo));
    if (cor == QLatin1String("B")) {
        QCOMPARE(o.backgroundBrush.color(), c.bkGridColorB);
        QCOMPARE(o.palette.color(QPalette::Text), c.GridFontB.color);
    } else if (cor == QLatin1String("A")) {
        QCOMPARE(o.backgroundBrush.color(), c.bkGridColorA);
        QCOMPARE(o.palette.color(QPalette::Text), c.GridFontA.color);
    } else {
        // Other rows take colour 2 when zebraImpar says the row is odd, and colour 1 otherwise.
        QCOMPARE(o.backgroundBrush.color(), t.grid.zebraImpar(linha) ? c.bkGridColor2 : c.bkGridColor1);
    }
    // What is painted is what the rule says.
    const QImage celula = imagemDaCelula(t.grid, t.celula(linha, campo));
    // A pixel near the top-right corner of the grabbed cell must have the background colour the
    // style option reported.
    QCOMPARE(QColor(celula.pixel(celula.width() - 3, 2)), o.backgroundBrush.color());
}

// 60 rows in a 160 px high grid. The zebra colours of rows 5 to 20 must not change as the scroll
// bar moves by uneven steps, backwards included, so parity follows the row and not its position on
// screen.
void TstGrade::zebraPresaAsLinhas()
{
    Grade t(60, QSize(400, 160));
    t.mostrar();
    t.grid.setCurrentIndex(t.celula(0, fNome));
    const TNConfig& c = t.grid.NConfig();
    const auto cores = [&](int de, int ate) {
        QList<QRgb> r;
        for (int linha = de; linha <= ate; ++linha)
            r << corDaCelula(t.grid, t.celula(linha, fQt)).rgb();
        return r;
    };
    // With row 0 current, row 1 takes colour 2 and row 2 takes colour 1 in this grid.
    QCOMPARE(corDaCelula(t.grid, t.celula(1, fQt)), c.bkGridColor2);
    QCOMPARE(corDaCelula(t.grid, t.celula(2, fQt)), c.bkGridColor1);
    const QList<QRgb> antes = cores(5, 20);
    auto* barra = t.grid.verticalScrollBar();
    for (int passo : {1, 1, 3, -1, 2, -6, 7}) {
        barra->setValue(barra->value() + passo);
        QCOMPARE(cores(5, 20), antes);
    }
    QVERIFY(barra->value() > 0);
    // Painted, too: two neighbouring rows on screen differ, and a row keeps its picture.
    const int topo = barra->value();
    // FLAG cells of two neighbouring rows must paint differently. After a one-row scroll, the same
    // row must paint the same picture as before.
    const QImage a = imagemDaCelula(t.grid, t.celula(topo + 2, fFlag));
    QVERIFY(a != imagemDaCelula(t.grid, t.celula(topo + 3, fFlag)));
    barra->setValue(topo + 1);
    QCOMPARE(imagemDaCelula(t.grid, t.celula(topo + 2, fFlag)), a);
}

// TNJvDBUltimGrid is read-only without being told. Its rows and header share the height
// AlturaLinha. The current row is entirely colour B, and its zebra pairs row 1 with colour 1, the
// opposite of TNDBGrid above.
void TstGrade::cinzasDaLista()
{
    auto d = criar(6);
    d->field(fQt).setReadOnly(true);
    TNJvDBUltimGrid g;
    g.setDataSet(d.get());
    g.resize(400, 200);
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    QVERIFY(g.readOnly());
    QCOMPARE(g.rowHeight(), TNJvDBUltimGrid::AlturaLinha);
    QCOMPARE(g.horizontalHeader()->height(), TNJvDBUltimGrid::AlturaLinha);
    const auto i = [&](int linha, int campo) { return g.model()->index(linha, g.columnOfField(campo)); };
    const TNConfig& c = g.NConfig();
    // The whole current row is colour B; the first row counts as odd.
    QCOMPARE(corDaCelula(g, i(0, fQt)), c.bkGridColorB);
    QCOMPARE(corDaCelula(g, i(1, fNome)), c.bkGridColor1);
    QCOMPARE(corDaCelula(g, i(2, fNome)), c.bkGridColor2);
    // QT is read-only in this dataset, so its cells take fixed grey shades, one per zebra parity,
    // instead of the zebra colours.
    QCOMPARE(corDaCelula(g, i(1, fQt)), QColor(0xD4, 0xD4, 0xD4));
    QCOMPARE(corDaCelula(g, i(2, fQt)), QColor(0xE4, 0xE4, 0xE4));
    // No editing at all.
    g.setCurrentIndex(i(1, fNome));
    // Neither a letter nor Insert starts editing or inserting; the record count stays at 6.
    QTest::keyClick(&g, Qt::Key_X);
    QTest::keyClick(&g, Qt::Key_Insert);
    QCOMPARE(d->state(), DataSetState::Browse);
    QCOMPARE(d->recordCount(), 6);
}

// Clicking a title sorts by that field: ascending first, descending on a second click. The sorted
// title is bold, and the dataset's record stays current, with the view row following it. Every
// title click emits titleClicked with the field index, even when nothing is sorted.
void TstGrade::tituloOrdena()
{
    Grade t;
    t.mostrar();
    QSignalSpy titulos(&t.grid, &TNDBGrid::titleClicked);
    auto* h = t.grid.horizontalHeader();
    const auto clicarTitulo = [&](int campo) {
        const int col = t.coluna(campo);
        // Clicks 4 px inside the section's left edge, at mid header height, in header viewport
        // coordinates.
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                          QPoint(h->sectionViewportPosition(col) + 4, h->height() / 2));
    };
    const auto negrito = [&](int campo) {
        return t.grid.model()->headerData(t.coluna(campo), Qt::Horizontal, Qt::FontRole).value<QFont>().bold();
    };
    const auto nomes = [&] {
        QStringList r;
        for (int linha = 0; linha < t.grid.model()->rowCount(); ++linha)
            r << t.celula(linha, fNome).data().toString();
        return r;
    };

    t.grid.setCurrentIndex(t.celula(2, fNome));
    // Remembers the current record's name, to prove the sort keeps the same record current.
    const QString registro = t.nomeAtual();
    QVERIFY(!negrito(fNome));

    // Names run in reverse of the ids, so the ascending sort truly reorders the rows.
    clicarTitulo(fNome);
    QCOMPARE(titulos.count(), 1);
    QCOMPARE(titulos.last().at(0).toInt(), int(fNome));
    QStringList ordenados = nomes();
    std::sort(ordenados.begin(), ordenados.end());
    QCOMPARE(nomes(), ordenados);
    QVERIFY(negrito(fNome));
    QVERIFY(!negrito(fQt));
    QCOMPARE(t.nomeAtual(), registro);
    QCOMPARE(t.grid.currentIndex().row(), t.dados->recNo() - 1);

    clicarTitulo(fNome);  // again: descending, still bold
    std::reverse(ordenados.begin(), ordenados.end());
    QCOMPARE(nomes(), ordenados);
    QVERIFY(negrito(fNome));
    QCOMPARE(t.nomeAtual(), registro);
    QCOMPARE(t.grid.currentIndex().row(), t.dados->recNo() - 1);

    clicarTitulo(fQt);
    QVERIFY(negrito(fQt));
    QVERIFY(!negrito(fNome));

    // A calculated field, or sorting switched off: told, not sorted.
    const QStringList antes = nomes();
    clicarTitulo(fDobro);
    t.grid.setTitleSort(false);
    clicarTitulo(fNome);
    QCOMPARE(nomes(), antes);
    QCOMPARE(titulos.count(), 5);
    QVERIFY(t.erros.isEmpty());
}

// Each row gives the wheel delta, the modifiers, and the expected move of the current record in
// pages and in rows.
void TstGrade::roda_data()
{
    QTest::addColumn<int>("delta");
    QTest::addColumn<int>("modificadores");
    QTest::addColumn<int>("paginas");  // expected move in pages (Ctrl)
    QTest::addColumn<int>("linhas");  // and in rows
    QTest::newRow("um entalhe para baixo") << -120 << 0 << 0 << 1;
    QTest::newRow("um entalhe para cima") << 120 << 0 << 0 << -1;
    QTest::newRow("dois entalhes") << -240 << 0 << 0 << 2;
    // Half a notch (60) moves nothing.
    QTest::newRow("meio entalhe") << -60 << 0 << 0 << 0;
    QTest::newRow("Ctrl: uma página") << -120 << int(Qt::ControlModifier) << 1 << 0;
    QTest::newRow("Ctrl: uma página acima") << 120 << int(Qt::ControlModifier) << -1 << 0;
    QTest::newRow("Shift: nada") << -120 << int(Qt::ShiftModifier) << 0 << 0;
    QTest::newRow("Alt: nada") << -120 << int(Qt::AltModifier) << 0 << 0;
    QTest::newRow("Ctrl+Shift: nada") << -120 << int(Qt::ControlModifier | Qt::ShiftModifier) << 0 << 0;
}

// The 80-row grid starts on record 31, leaving room both ways. The expected record is 31 + paginas
// * pagina + linhas; for example, two notches down give record 33.
void TstGrade::roda()
{
    QFETCH(int, delta);
    QFETCH(int, modificadores);
    QFETCH(int, paginas);
    QFETCH(int, linhas);
    Grade t(80, QSize(400, 200));
    t.mostrar();
    t.dados->setRecNo(31);
    // One page is the number of whole rows that fit in the viewport, found by dividing its height
    // by the row height.
    const int pagina = t.grid.viewport()->height() / t.grid.rowHeight();
    QVERIFY(pagina > 2);
    const int topo = t.grid.verticalScrollBar()->value();
    rodar(t.grid.viewport(), delta, Qt::KeyboardModifiers(modificadores));
    QCOMPARE(t.dados->recNo(), 31 + paginas * pagina + linhas);
    QCOMPARE(t.grid.currentIndex().row(), t.dados->recNo() - 1);
    // When the record does not move, the view must not scroll either.
    if (paginas == 0 && linhas == 0)
        QCOMPARE(t.grid.verticalScrollBar()->value(), topo);
}

// With nothing connected to duploClique, the second press of a double click counts as a click. Row
// 1 starts unchecked, is checked by the click, and is unchecked again by the double click.
void TstGrade::duploClique()
{
    Grade t;
    t.mostrar();
    // Without a handler a fast second click is a click: the box toggles twice.
    const QModelIndex marca = t.celula(1, fAtivo);
    const QPoint p = t.grid.visualRect(marca).center();
    QTest::mouseClick(t.grid.viewport(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(t.grid.viewport(), Qt::LeftButton, {}, p);
    QTest::mouseRelease(t.grid.viewport(), Qt::LeftButton, {}, p);
    QCOMPARE(marca.data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));

    // With one, a double click on a row or below the rows runs it.
    QSignalSpy duplos(&t.grid, &TNDBGrid::duploClique);
    QTest::mouseDClick(t.grid.viewport(), Qt::LeftButton, {}, t.grid.visualRect(t.celula(3, fNome)).center());
    QTest::mouseDClick(t.grid.viewport(), Qt::LeftButton, {}, QPoint(5, t.grid.viewport()->height() - 3));
    QCOMPARE(duplos.count(), 2);
}

void TstGrade::arquivosSoltos()
{
    Grade t;
    t.mostrar();
    QSignalSpy soltos(&t.grid, &TNDBGrid::filesDropped);
    QMimeData dados;
    dados.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/a.txt")), QUrl(QStringLiteral("https://exemplo.com/b")),
                   QUrl::fromLocalFile(QStringLiteral("/tmp/c d.csv"))});
    // Sends a drag-enter followed by a drop, so the grid sees the full sequence a real drag would
    // deliver.
    const auto soltar = [&] {
        QDragEnterEvent entrada(QPoint(10, 10), Qt::CopyAction, &dados, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(t.grid.viewport(), &entrada);
        QDropEvent e(QPointF(10, 10), Qt::CopyAction, &dados, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(t.grid.viewport(), &e);
    };
    // Until setDragAcceptFiles(true), dropped files are ignored and filesDropped is not emitted.
    soltar();  // not accepting files: ignored
    QCOMPARE(soltos.count(), 0);
    t.grid.setDragAcceptFiles(true);
    soltar();
    QCOMPARE(soltos.count(), 1);
    // Only local files are reported, as local paths with spaces kept; the URL that is not a local
    // file is left out.
    QCOMPARE(soltos.last().at(0).toStringList(), (QStringList{"/tmp/a.txt", "/tmp/c d.csv"}));
}

// With one fixed column, visual position 0 cannot hold the current cell. Choosing a cell there
// moves the current cell to visual column 1 on the same row, through the event loop (hence QTRY).
void TstGrade::colunasFixas()
{
    Grade t;
    t.grid.FixedColsNumber = 1;
    t.mostrar();
    auto* h = t.grid.horizontalHeader();
    const int fixa = h->logicalIndex(0);
    t.grid.setCurrentIndex(t.grid.model()->index(2, fixa));
    QTRY_COMPARE(h->visualIndex(t.grid.currentIndex().column()), 1);
    QCOMPARE(t.grid.currentIndex().row(), 2);
    // A move made before the grid steps off the fixed column wins: the step
    // must not drag the cursor back to the row left.
    t.grid.setCurrentIndex(t.grid.model()->index(0, fixa));
    t.grid.setCurrentIndex(t.grid.model()->index(3, h->logicalIndex(2)));
    QTest::qWait(20);
    QCOMPARE(t.grid.currentIndex().row(), 3);
    QCOMPARE(h->visualIndex(t.grid.currentIndex().column()), 2);
    // Header moves into or out of visual position 0 are refused; a move between non-fixed
    // positions is carried out.
    h->moveSection(2, 0);  // nothing moves before or out of the fixed column
    QCOMPARE(h->logicalIndex(0), fixa);
    h->moveSection(0, 3);
    QCOMPARE(h->logicalIndex(0), fixa);
    h->moveSection(3, 2);
    QCOMPARE(h->visualIndex(3), 2);
}

// Each row gives the typed characters, the time of each keystroke in ms, and the row expected
// after each one (-1 for no match).
void TstGrade::buscaIncremental_data()
{
    QTest::addColumn<QString>("teclas");  // characters typed
    QTest::addColumn<QList<int>>("tempos");
    QTest::addColumn<QList<int>>("linhas");
    QTest::newRow("prefixo cresce") << "ama" << QList<int>{0, 100, 200} << QList<int>{0, 1, 1};
    QTest::newRow("maiúsculas e minúsculas") << "AZ" << QList<int>{0, 50} << QList<int>{0, 3};
    // After a gap over 2000 ms the search restarts, so "b" alone finds Beta (row 4). With a gap of
    // exactly 2000 ms it continues, and "ab" matches no item.
    QTest::newRow("pausa longa recomeça") << "ab" << QList<int>{0, 2101} << QList<int>{0, 4};
    QTest::newRow("pausa de 2000 ms continua") << "ab" << QList<int>{0, 2000} << QList<int>{0, -1};
    QTest::newRow("sem correspondência") << "x" << QList<int>{0} << QList<int>{-1};
}

// digitar takes the items, one character and a timestamp in ms, and returns the matching row.
// Offsetting every time by 10000 keeps the timestamps away from zero.
void TstGrade::buscaIncremental()
{
    QFETCH(QString, teclas);
    QFETCH(QList<int>, tempos);
    QFETCH(QList<int>, linhas);
    const QStringList itens{"Alfa", "Amarelo", "Amargo", "Azul", "Beta"};
    TNBuscaIncremental b;
    // "ama": "a" finds Alfa (0), "am" finds Amarelo (1), the first item with that prefix ahead of
    // Amargo, and "ama" stays on 1. Case is ignored, so "AZ" finds Azul (3).
    for (int i = 0; i < teclas.size(); ++i)
        QCOMPARE(b.digitar(itens, teclas.at(i), 10000 + tempos.at(i)), linhas.at(i));
}

void TstGrade::listaDeEscolha()
{
    Grade t;
    // Gives NOME a pick list of four items with at most three rows shown at once; the list height
    // check below depends on that limit.
    t.grid.setPickList(fNome, {"Alfa", "Amarelo", "Beta", "Gama"}, 3);
    t.mostrar();
    const QModelIndex i = t.celula(1, fNome);
    t.grid.setCurrentIndex(i);
    // F2 opens the in-place editor, found as a child of the grid. It has a list because NOME has a
    // pick list.
    QTest::keyClick(&t.grid, Qt::Key_F2);
    auto* editor = t.grid.findChild<TNDBGridInplaceEdit*>();
    QVERIFY(editor);
    QVERIFY(editor->temLista());

    QTest::keyClick(editor, Qt::Key_Down, Qt::AltModifier);
    QVERIFY(editor->listaVisivel());
    QListWidget* lista = editor->lista();
    QCOMPARE(lista->count(), 4);
    const int linhaAltura = lista->sizeHintForRow(0);
    QVERIFY(lista->height() <= 3 * linhaAltura + 2 * lista->frameWidth());  // at most three rows high
    // "am" selects Amarelo (row 1). Backspace starts a new search, so "g" selects Gama (row 3).
    // Escape then closes the list and keeps row 1's name, "Item 007".
    QTest::keyClicks(lista, "am");
    QCOMPARE(lista->currentRow(), 1);
    QTest::keyClick(lista, Qt::Key_Backspace);  // a new search
    QTest::keyClicks(lista, "g");
    QCOMPARE(lista->currentRow(), 3);
    QTest::keyClick(lista, Qt::Key_Escape);  // closes, text unchanged
    QVERIFY(!editor->listaVisivel());
    QCOMPARE(editor->text(), QStringLiteral("Item 007"));

    // Return in the list copies Beta into the editor only; a second Return accepts the cell and
    // posts it to the dataset.
    QTest::keyClick(editor, Qt::Key_Down, Qt::AltModifier);
    QTest::keyClicks(editor->lista(), "b");
    QTest::keyClick(editor->lista(), Qt::Key_Return);
    QVERIFY(!editor->listaVisivel());
    QCOMPARE(editor->text(), QStringLiteral("Beta"));
    QTest::keyClick(editor, Qt::Key_Return);  // accepts the cell
    QTRY_COMPARE(i.data().toString(), QStringLiteral("Beta"));
    QCOMPARE(t.dados->field(fNome).asString(), QStringLiteral("Beta"));

    // Alt+Up closes an open list, accepting its row.
    QTest::keyClick(&t.grid, Qt::Key_F2);
    editor = t.grid.findChild<TNDBGridInplaceEdit*>();
    QVERIFY(editor);
    // The list opens from code. One Up from the row of the current text, Beta, lands on Amarelo,
    // and Alt+Up closes the list, taking that row. Escape then cancels the cell, which keeps Beta.
    editor->abrirLista();
    QTest::keyClick(editor->lista(), Qt::Key_Up);
    QTest::keyClick(editor->lista(), Qt::Key_Up, Qt::AltModifier);
    QVERIFY(!editor->listaVisivel());
    QCOMPARE(editor->text(), QStringLiteral("Amarelo"));
    QTest::keyClick(editor, Qt::Key_Escape);  // cancels the cell
    QCOMPARE(i.data().toString(), QStringLiteral("Beta"));
    QVERIFY(t.erros.isEmpty());
}

// QT has an ellipsis button, and editButtonClicked carries the field index. Ctrl+Return on the
// grid emits once. In the editor, Ctrl+Return and a click on its button emit once each, for three
// in all, and editing continues.
void TstGrade::reticencias()
{
    Grade t;
    t.grid.setEllipsis(fQt, true);
    t.mostrar();
    QSignalSpy botoes(&t.grid, &TNDBGrid::editButtonClicked);
    t.grid.setCurrentIndex(t.celula(2, fQt));
    QTest::keyClick(&t.grid, Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(botoes.count(), 1);
    QCOMPARE(botoes.last().at(0).toInt(), int(fQt));

    QTest::keyClick(&t.grid, Qt::Key_F2);
    auto* editor = t.grid.findChild<TNDBGridInplaceEdit*>();
    QVERIFY(editor && editor->ellipsis());
    QTest::keyClick(editor, Qt::Key_Return, Qt::ControlModifier);
    QTest::mouseClick(editor->botao(), Qt::LeftButton);
    QCOMPARE(botoes.count(), 3);
    QVERIFY(editor->isVisible());  // still editing

    // Another column has no button.
    t.grid.setCurrentIndex(t.celula(2, fNome));
    QTest::keyClick(&t.grid, Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(botoes.count(), 3);
}

// The table lists, for each button kind, whether it is enabled in each of the six states. Every
// kind-and-state pair becomes one data row: 9 kinds × 6 states = 54 rows.
void TstGrade::botaoHabilitado_data()
{
    QTest::addColumn<QString>("estado");
    QTest::addColumn<int>("tipo");
    QTest::addColumn<bool>("habilitado");

    // States: sem (no dataset), fechado, vazio (browse, no rows), navegando, editando, inserindo.
    const QStringList estados{"sem", "fechado", "vazio", "navegando", "editando", "inserindo"};
    const struct {
        TNDBBtnKind tipo;
        const char* nome;
        QList<bool> regra;  // per state above
    } tabela[] = {
        {TNDBBtnKind::dbOk, "Ok", {false, false, false, false, true, true}},
        {TNDBBtnKind::dbCancelar, "Cancelar", {false, false, false, false, true, true}},
        {TNDBBtnKind::dbAplicar, "Aplicar", {false, false, false, false, true, true}},
        {TNDBBtnKind::dbInserir, "Inserir", {false, false, true, true, false, false}},
        {TNDBBtnKind::dbExcluir, "Excluir", {false, false, false, true, false, false}},
        {TNDBBtnKind::dbEditar, "Editar", {false, false, false, true, false, false}},
        {TNDBBtnKind::dbDet, "Det", {false, false, false, true, true, false}},
        {TNDBBtnKind::dbOkFechar, "OkFechar", {false, false, true, true, true, true}},
        {TNDBBtnKind::dbCancelarFechar, "CancelarFechar", {false, false, true, true, true, true}},
    };
    for (const auto& linha : tabela) {
        for (int e = 0; e < estados.size(); ++e)
            QTest::addRow("%s %s", linha.nome, qPrintable(estados.at(e)))
                << estados.at(e) << int(linha.tipo) << linha.regra.at(e);
    }
}

void TstGrade::botaoHabilitado()
{
    QFETCH(QString, estado);
    QFETCH(int, tipo);
    QFETCH(bool, habilitado);
    // The "vazio" state needs an empty dataset; every other state uses three rows.
    auto d = criar(estado == QLatin1String("vazio") ? 0 : 3);
    TNDBBitBtn b;
    b.setKind(TNDBBtnKind(tipo));
    if (estado != QLatin1String("sem"))
        b.setDataSet(d.get());
    // The rule follows the dataset: start from another state and move to the one tested.
    if (estado == QLatin1String("fechado")) {
        d->close();
    } else if (estado == QLatin1String("editando")) {
        d->edit();
    } else if (estado == QLatin1String("inserindo")) {
        d->insert();
    } else if (estado == QLatin1String("vazio")) {
        d->insert();
        d->cancel();
    } else if (estado == QLatin1String("navegando")) {
        // Edit, cancel and last give a state change that ends in Browse on a non-empty dataset.
        d->edit();
        d->cancel();
        d->last();
    }
    // The live button and the static rule must agree, with a null dataset standing for "sem".
    QCOMPARE(b.isEnabled(), habilitado);
    QCOMPARE(TNDBBitBtn::habilitado(TNDBBtnKind(tipo), estado == QLatin1String("sem") ? nullptr : d.get()), habilitado);
}

// All buttons share one dataset and one error list. Captions carry & mnemonics, and dbNada has no
// caption. Each click runs its kind's dataset action.
void TstGrade::botaoAcoes()
{
    auto d = criar(3);
    QStringList erros;
    const auto botao = [&](TNDBBtnKind k) {
        auto b = std::make_unique<TNDBBitBtn>();
        b->setKind(k);
        b->setDataSet(d.get());
        b->OnErro = [&](const QString& m) { erros << m; };
        return b;
    };
    auto editar = botao(TNDBBtnKind::dbEditar);
    auto ok = botao(TNDBBtnKind::dbOk);
    auto cancelar = botao(TNDBBtnKind::dbCancelar);
    auto incluir = botao(TNDBBtnKind::dbInserir);
    auto excluir = botao(TNDBBtnKind::dbExcluir);
    auto nada = botao(TNDBBtnKind::dbNada);
    QCOMPARE(editar->text(), QStringLiteral("&Editar"));
    QCOMPARE(excluir->text(), QStringLiteral("E&xcluir"));
    QVERIFY(!ok->icon().isNull());
    QVERIFY(nada->text().isEmpty());

    editar->click();
    QCOMPARE(d->state(), DataSetState::Edit);
    d->field(fQt).setValue(99);
    // Ok posts the edit, so QT keeps 99 and the dataset returns to Browse.
    ok->click();
    QCOMPARE(d->state(), DataSetState::Browse);
    QCOMPARE(d->field(fQt).asInteger(), 99);

    incluir->click();
    QCOMPARE(d->state(), DataSetState::Insert);
    ok->click();  // NOME is required: the error is reported and the record stays
    QCOMPARE(erros.size(), 1);
    QCOMPARE(d->state(), DataSetState::Insert);
    // Cancel drops the record being inserted, leaving the original three.
    cancelar->click();
    QCOMPARE(d->recordCount(), 3);

    excluir->click();
    QCOMPARE(d->recordCount(), 2);
    d->beforeDelete = [](DataSet&) { throw ds::Abort(); };  // the user declines: nothing to say
    excluir->click();
    // A delete aborted with ds::Abort leaves the count at 2 and reports no error.
    QCOMPARE(d->recordCount(), 2);
    QCOMPARE(erros.size(), 1);
}

void TstGrade::botaoFechaDialogo_data()
{
    QTest::addColumn<bool>("ok");
    QTest::addColumn<bool>("nomeValido");
    QTest::addColumn<int>("resultado");  // -1: stays open
    QTest::addColumn<QString>("nomeFinal");
    QTest::newRow("Ok grava e fecha") << true << true << int(QDialog::Accepted) << "Novo";
    QTest::newRow("Ok com erro fica aberto") << true << false << -1 << "";
    // The first record of criar(3) is named "Item 003"; cancelling restores it.
    QTest::newRow("Cancelar descarta e fecha") << false << true << int(QDialog::Rejected) << "Item 003";
    QTest::newRow("Cancelar com dado inválido fecha") << false << false << int(QDialog::Rejected) << "Item 003";
}

// The button sits in an open dialog. OkFechar posts and then accepts the dialog, but a failed post
// keeps the dialog open and reports one error. CancelarFechar cancels and rejects even when the
// data is invalid.
void TstGrade::botaoFechaDialogo()
{
    QFETCH(bool, ok);
    QFETCH(bool, nomeValido);
    QFETCH(int, resultado);
    QFETCH(QString, nomeFinal);
    auto d = criar(3);
    QDialog dlg;
    auto* layout = new QVBoxLayout(&dlg);
    auto* b = new TNDBBitBtn(&dlg);
    layout->addWidget(b);
    b->setKind(ok ? TNDBBtnKind::dbOkFechar : TNDBBtnKind::dbCancelarFechar);
    b->setDataSet(d.get());
    QStringList erros;
    b->OnErro = [&](const QString& m) { erros << m; };
    QSignalSpy fim(&dlg, &QDialog::finished);
    dlg.open();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));

    d->edit();
    d->field(fNome).setValue(nomeValido ? QStringLiteral("Novo") : QString());
    QTest::mouseClick(b, Qt::LeftButton);
    // The post failed: the dialog stays open and the dataset is still in Edit. It is rejected by
    // hand so the test ends with it closed.
    if (resultado < 0) {
        QVERIFY(dlg.isVisible());
        QCOMPARE(fim.count(), 0);
        QCOMPARE(erros.size(), 1);
        QCOMPARE(d->state(), DataSetState::Edit);
        dlg.reject();
        return;
    }
    QVERIFY(!dlg.isVisible());
    QCOMPARE(fim.count(), 1);
    QCOMPARE(dlg.result(), resultado);
    QCOMPARE(d->state(), DataSetState::Browse);
    QCOMPARE(d->field(fNome).asString(), nomeFinal);
    QVERIFY(erros.isEmpty());
}

void TstGrade::negritoSobOMouse()
{
    TNBitBtn b(QStringLiteral("&Fechar"));
    QSignalSpy entrou(&b, &TNBitBtn::mouseEntered);
    QSignalSpy saiu(&b, &TNBitBtn::mouseLeft);
    b.show();
    QVERIFY(QTest::qWaitForWindowExposed(&b));
    // Showing the button may already deliver enter or leave events depending on the pointer, so
    // the spies start counting only after it is shown.
    entrou.clear();
    saiu.clear();
    QEnterEvent entrada(QPointF(2, 2), QPointF(2, 2), b.mapToGlobal(QPointF(2, 2)));
    QApplication::sendEvent(&b, &entrada);
    // The caption turns bold while the mouse is over the button and plain again after it leaves,
    // with one signal for each.
    QVERIFY(b.font().bold());
    QEvent saida(QEvent::Leave);
    QApplication::sendEvent(&b, &saida);
    QVERIFY(!b.font().bold());
    QCOMPARE(entrou.count(), 1);
    QCOMPARE(saiu.count(), 1);
}

// Each icon name must resolve to an SVG in the resources that renders a non-null 16×16 pixmap.
void TstGrade::icones()
{
    for (const char* nome :
         {"BTN_OK", "BTN_CCL", "BTN_INC", "BTN_EXC", "BTN_EDT", "BTN_DET", "BTN_LOOKUP", "BTN_NEW"}) {
        const QIcon icone(QStringLiteral(":/icones/%1.svg").arg(QLatin1String(nome)));
        QVERIFY2(!icone.pixmap(16, 16).isNull(), nome);
    }
}

void TstGrade::divisor()
{
    // tom adds the amount to each channel and clamps to 0–255: 240 + 51 = 291 becomes 255, and 10
    // − 51 becomes 0.
    QCOMPARE(TNSplitter::tom(QColor(10, 128, 240), 51), QColor(61, 179, 255));
    QCOMPARE(TNSplitter::tom(QColor(10, 128, 240), -51), QColor(0, 77, 189));

    const QColor cor(100, 100, 100);
    // Paints the handle on a black image and collects the distinct pixel colours. The black fill
    // must be fully covered, because it never appears in the expected sets.
    const auto cores = [&](QSize tamanho, bool bisel) {
        QImage img(tamanho, QImage::Format_RGB32);
        img.fill(Qt::black);
        QPainter p(&img);
        TNSplitter::pintarAlca(p, img.rect(), cor, bisel);
        p.end();
        QSet<QRgb> r;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                r.insert(img.pixel(x, y));
        return r;
    };
    // The handle uses the base colour plus tom(±51): 100 + 51 = 151 and 100 − 51 = 49.
    const QSet<QRgb> tons{cor.rgb(), QColor(151, 151, 151).rgb(), QColor(49, 49, 49).rgb()};
    QCOMPARE(cores(QSize(40, 7), false), QSet<QRgb>{cor.rgb()});  // too low for the dots
    // At a height of 8 the dots appear in both tones. With a bevel, the frame brings both tones
    // even at a height of 5.
    QCOMPARE(cores(QSize(40, 8), false), tons);
    QCOMPARE(cores(QSize(40, 5), true), tons);  // the frame, at any height
}

// QTEST_MAIN creates the application and runs the test object. The moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TstGrade)
#include "tst_grade.moc"
