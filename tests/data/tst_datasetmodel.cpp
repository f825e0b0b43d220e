// The dataset seen by Qt views: rows, columns, roles, editing like a data
// grid, sorting and resets.

#include "data/EUserException.h"
#include "data/dataset/DataSetModel.h"
#include "data/firebird/Decimal.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace ds;

namespace {

// Wraps fb::Decimal::fromString in a QVariant, so the loaded rows carry the decimal type in the QT
// cells instead of text or a double.
QVariant dec(const char* texto)
{
    return QVariant::fromValue(fb::Decimal::fromString(QString::fromLatin1(texto)));
}

// Columns: NOME, QT, ATIVO, SEL, TOTAL (CODIGO is hidden).
std::unique_ptr<DataSet> criar()
{
    // Each call builds a fresh dataset with three loaded rows, in the order Beta, Alfa, Gama. Gama
    // has NULL QT and NULL ATIVO, and the tests use it as the empty case. The object name matters:
    // ordenar expects sort indexes named after it, with a running suffix.
    auto d = std::make_unique<DataSet>();
    d->setObjectName(QStringLiteral("cdsModelo"));
    // CODIGO is hidden, so model column 0 is NOME and columnOf("CODIGO") gives -1. The Coluna enum
    // depends on this.
    d->addField(QStringLiteral("CODIGO"), FieldType::Integer).setVisible(false);
    Field& nome = d->addField(QStringLiteral("NOME"), FieldType::String, 10);
    nome.setDisplayLabel(QStringLiteral("Nome"));
    nome.setRequired(true);
    Field& qt = d->addField(QStringLiteral("QT"), FieldType::Decimal, 2);
    qt.setDisplayLabel(QStringLiteral("Quantidade"));
    qt.setDisplayFormat(QStringLiteral("#,##0.00"));
    d->addField(QStringLiteral("ATIVO"), FieldType::String, 1);
    // SEL and TOTAL get no loaded values; each appendLoaded list has four values, for CODIGO,
    // NOME, QT and ATIVO. SEL therefore starts NULL in every row.
    d->addField(QStringLiteral("SEL"), FieldType::Boolean, 0, FieldKind::InternalCalc);
    d->addField(QStringLiteral("TOTAL"), FieldType::Float, 0, FieldKind::Calculated);
    // TOTAL is QT times two and must be recomputed for each row the model reads. Alfa's QT of 2
    // shows "4", and an edited 7,5 shows "15".
    d->onCalcFields = [](DataSet& ds) {
        ds.fieldByName(QStringLiteral("TOTAL")).setValue(ds.fieldByName(QStringLiteral("QT")).asFloat() * 2);
    };
    // The rows are loaded between beginLoad and endLoad. They do not count as changes: changeCount
    // stays 0 until an edit is posted.
    d->open();
    d->beginLoad();
    d->appendLoaded({1, QStringLiteral("Beta"), dec("1234.5"), QStringLiteral("T")});
    d->appendLoaded({2, QStringLiteral("Alfa"), dec("2"), QStringLiteral("F")});
    d->appendLoaded({3, QStringLiteral("Gama"), QVariant(), QVariant()});
    d->endLoad();
    return d;
}

// Model column numbers, which skip the hidden CODIGO. cTotal is 4, so columnCount is 5 until
// CODIGO is made visible.
enum Coluna { cNome, cQt, cAtivo, cSel, cTotal };

// Reads the NOME display text from top to bottom. The tests use it to check row order after
// sorting and filtering.
QStringList nomes(const DataSetModel& m)
{
    QStringList r;
    for (int i = 0; i < m.rowCount(); ++i)
        r << m.index(i, cNome).data().toString();
    return r;
}

}  // namespace

class TstDataSetModel : public QObject {
    Q_OBJECT

private slots:
    // The pt-BR default locale gives comma decimals and dot grouping. 1234.5 with "#,##0.00" shows
    // "1.234,50", and the typed text "7,5" is read as 7.5.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }

    void estrutura();
    void papeis();
    void marcacao();
    void flags_data();
    void flags();
    void edicaoFicaPendenteAteSairDaLinha();
    void gravarAoEditar();
    void erroNaoPerdeNada();
    void ordenar();
    void reiniciaAoFiltrarEInserir();
    void linhaAtual();
    void dataSetDestruido();
};

void TstDataSetModel::estrutura()
{
    auto d = criar();
    DataSetModel m(d.get());
    // The tester checks the model's consistency on every signal it emits and reports failures
    // through QtTest.
    QAbstractItemModelTester t(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(m.rowCount(), 3);
    QCOMPARE(m.columnCount(), 5);
    QStringList titulos;
    for (int c = 0; c < m.columnCount(); ++c)
        titulos << m.headerData(c, Qt::Horizontal).toString();
    // Headers use the display label where one is set, otherwise the field name.
    QCOMPARE(titulos, (QStringList{"Nome", "Quantidade", "ATIVO", "SEL", "TOTAL"}));
    QCOMPARE(m.fieldAt(cQt)->fieldName(), QStringLiteral("QT"));
    // Lookup ignores case here ("qt" finds QT). A hidden field gives -1.
    QCOMPARE(m.columnOf(QStringLiteral("qt")), int(cQt));
    QCOMPARE(m.columnOf(QStringLiteral("CODIGO")), -1);
    // A column past the end gives a null field pointer.
    QVERIFY(!m.fieldAt(5));

    // A column shown later makes the model start again with it.
    QSignalSpy reset(&m, &QAbstractItemModel::modelReset);
    // Showing a field causes exactly one modelReset. CODIGO then takes column 0 by field order, so
    // every Coluna value is off by one afterwards.
    d->fieldByName(QStringLiteral("CODIGO")).setVisible(true);
    QCOMPARE(reset.count(), 1);
    QCOMPARE(m.columnCount(), 6);
    QCOMPARE(m.headerData(0, Qt::Horizontal).toString(), QStringLiteral("CODIGO"));
}

void TstDataSetModel::papeis()
{
    auto d = criar();
    DataSetModel m(d.get());
    QAbstractItemModelTester t(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(nomes(m), (QStringList{"Beta", "Alfa", "Gama"}));
    // DisplayRole applies the display format and the locale, while EditRole returns the raw
    // Decimal, here 1234.50 as 123450 with scale 2.
    QCOMPARE(m.index(0, cQt).data().toString(), QStringLiteral("1.234,50"));
    QCOMPARE(m.index(0, cQt).data(Qt::EditRole).value<fb::Decimal>(), fb::Decimal(123450, 2));
    // A NULL cell is an empty string for display and a null QVariant for editing.
    QCOMPARE(m.index(2, cQt).data().toString(), QString());
    QVERIFY(m.index(2, cQt).data(Qt::EditRole).isNull());
    QCOMPARE(m.index(1, cTotal).data().toString(), QStringLiteral("4"));  // calculated per row
    QCOMPARE(m.index(0, cAtivo).data().toString(), QStringLiteral("T"));
    // A text field that is not a check column has no check state.
    QVERIFY(!m.index(0, cAtivo).data(Qt::CheckStateRole).isValid());

    const auto alinhamento = [&](int col) {
        return Qt::Alignment(m.index(0, col).data(Qt::TextAlignmentRole).toInt());
    };
    // The numeric field defaults to right alignment and the text field to left; vertical centring
    // is always added. setAlignment replaces only the horizontal part.
    QCOMPARE(alinhamento(cQt), Qt::AlignRight | Qt::AlignVCenter);
    QCOMPARE(alinhamento(cNome), Qt::AlignLeft | Qt::AlignVCenter);
    d->fieldByName(QStringLiteral("NOME")).setAlignment(Qt::AlignHCenter);
    QCOMPARE(alinhamento(cNome), Qt::AlignHCenter | Qt::AlignVCenter);

    // Reading every cell leaves the cursor where it was.
    d->setRecNo(2);
    for (int r = 0; r < m.rowCount(); ++r)
        for (int c = 0; c < m.columnCount(); ++c)
            m.index(r, c).data();
    QCOMPARE(d->recNo(), 2);
    QCOMPARE(m.currentRow(), 1);

    // The row being edited shows the edit buffer.
    d->edit();
    d->fieldByName(QStringLiteral("NOME")).setValue(QStringLiteral("Alfa 2"));
    QCOMPARE(m.index(1, cNome).data().toString(), QStringLiteral("Alfa 2"));
    QCOMPARE(m.index(0, cNome).data().toString(), QStringLiteral("Beta"));
}

void TstDataSetModel::marcacao()
{
    auto d = criar();
    DataSetModel m(d.get());
    QAbstractItemModelTester t(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // A Boolean field is a check column; NULL shows unticked.
    QVERIFY(m.isCheckColumn(cSel));
    QVERIFY(!m.index(0, cSel).data().isValid());
    QCOMPARE(m.index(0, cSel).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    // With this option on, NULL in that column reports PartiallyChecked instead of Unchecked.
    m.setNullPartiallyChecked(cSel, true);
    QCOMPARE(m.index(0, cSel).data(Qt::CheckStateRole).toInt(), int(Qt::PartiallyChecked));

    // Writing a check state to Gama's NULL Boolean succeeds and stores a true value.
    QVERIFY(m.setData(m.index(2, cSel), int(Qt::Checked), Qt::CheckStateRole));
    QCOMPARE(m.index(2, cSel).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));

    // A "T"/"F" flag becomes a check column when asked.
    QVERIFY(!m.isCheckColumn(cAtivo));
    // The string field becomes a check column: "T" is checked, while "F" and NULL are unchecked.
    // Writing a state stores "T" or "F".
    m.setCheckColumn(cAtivo, true);
    QVERIFY(m.isCheckColumn(cAtivo));
    // Check columns give no DisplayRole value, so only the box is drawn.
    QVERIFY(!m.index(0, cAtivo).data().isValid());
    QCOMPARE(m.index(0, cAtivo).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    QCOMPARE(m.index(1, cAtivo).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    QCOMPARE(m.index(2, cAtivo).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));  // empty counts as off
    QVERIFY(m.setData(m.index(1, cAtivo), int(Qt::Checked), Qt::CheckStateRole));
    QCOMPARE(d->fieldByName(QStringLiteral("ATIVO")).value(), QVariant(QStringLiteral("T")));
    QVERIFY(m.setData(m.index(1, cAtivo), int(Qt::Unchecked), Qt::CheckStateRole));
    QCOMPARE(d->fieldByName(QStringLiteral("ATIVO")).value(), QVariant(QStringLiteral("F")));
    // A check state sent to a column that is not a check column is refused.
    QVERIFY(!m.setData(m.index(1, cNome), int(Qt::Checked), Qt::CheckStateRole));
    // With the check display off, the Boolean shows as text again: NULL as empty, and the true
    // value set earlier on row 2 as "Sim".
    m.setCheckColumn(cSel, false);
    QCOMPARE(m.index(0, cSel).data().toString(), QString());
    QCOMPARE(m.index(2, cSel).data().toString(), QStringLiteral("Sim"));
}

void TstDataSetModel::flags_data()
{
    // Each row gives a column, the dataset's autoEdit, the field's read-only flag, and the
    // expected flags as an int.
    QTest::addColumn<int>("coluna");
    QTest::addColumn<bool>("autoEdit");
    QTest::addColumn<bool>("somenteLeitura");
    QTest::addColumn<int>("esperado");
    // Every cell gets these base flags. Editable is added only for a writable stored field with
    // autoEdit on. The check column gets UserCheckable and not Editable, and the calculated column
    // gets neither.
    const int base = int(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren);
    QTest::newRow("texto") << int(cNome) << true << false << (base | Qt::ItemIsEditable);
    QTest::newRow("somente leitura") << int(cQt) << true << true << base;
    QTest::newRow("calculado") << int(cTotal) << true << false << base;
    QTest::newRow("marcavel") << int(cSel) << true << false << (base | Qt::ItemIsUserCheckable);
    QTest::newRow("sem edicao automatica") << int(cNome) << false << false << base;
}

void TstDataSetModel::flags()
{
    QFETCH(int, coluna);
    QFETCH(bool, autoEdit);
    QFETCH(bool, somenteLeitura);
    QFETCH(int, esperado);
    auto d = criar();
    DataSetModel m(d.get());
    // Turning off autoEdit on the dataset removes editability in the model.
    d->setAutoEdit(autoEdit);
    m.fieldAt(coluna)->setReadOnly(somenteLeitura);
    QCOMPARE(int(m.flags(m.index(0, coluna))), esperado);
    // A cell that is neither editable nor checkable must refuse setData and must not put the
    // dataset into Edit.
    if (!(esperado & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable))) {
        QVERIFY(!m.setData(m.index(0, coluna), QStringLiteral("1")));
        QCOMPARE(d->state(), DataSetState::Browse);
    }
}

void TstDataSetModel::edicaoFicaPendenteAteSairDaLinha()
{
    auto d = criar();
    DataSetModel m(d.get());
    QAbstractItemModelTester t(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy mudou(&m, &QAbstractItemModel::dataChanged);
    // The edit moves the cursor to row 1 and opens Edit without posting, so changeCount stays 0.
    // TOTAL is recalculated from the buffer: 7.5 × 2 = 15.
    QVERIFY(m.setData(m.index(1, cQt), QStringLiteral("7,5")));
    QCOMPARE(d->state(), DataSetState::Edit);
    QCOMPARE(m.currentRow(), 1);
    QVERIFY(mudou.count() >= 1);
    // The last dataChanged signal covers the edited row.
    QCOMPARE(mudou.last().at(0).value<QModelIndex>().row(), 1);
    QCOMPARE(m.index(1, cQt).data().toString(), QStringLiteral("7,50"));
    QCOMPARE(m.index(1, cTotal).data().toString(), QStringLiteral("15"));
    QCOMPARE(d->changeCount(), 0);

    QVERIFY(m.setData(m.index(1, cNome), QStringLiteral("Alfa 2")));  // same row: same edit
    QVERIFY(m.setCurrentRow(2));  // leaving the row posts it
    QCOMPARE(d->state(), DataSetState::Browse);
    // The posted record counts once, even though two of its fields changed.
    QCOMPARE(d->changeCount(), 1);
    QCOMPARE(m.currentRow(), 2);
    QCOMPARE(m.index(1, cNome).data().toString(), QStringLiteral("Alfa 2"));

    // Editing another row posts the pending one first.
    QVERIFY(m.setData(m.index(2, cQt), 3));
    QVERIFY(m.setData(m.index(0, cQt), 1));
    QCOMPARE(d->changeCount(), 2);
    QCOMPARE(m.currentRow(), 0);
    QCOMPARE(d->state(), DataSetState::Edit);
}

void TstDataSetModel::gravarAoEditar()
{
    auto d = criar();
    DataSetModel m(d.get());
    // With post-on-edit, each successful setData posts at once. The record returns to Browse
    // marked Modified.
    m.setPostOnEdit(true);
    QVERIFY(m.setData(m.index(2, cNome), QStringLiteral("Delta")));
    QCOMPARE(d->state(), DataSetState::Browse);
    QCOMPARE(d->changeCount(), 1);
    QCOMPARE(d->updateStatus(), UpdateStatus::Modified);
}

void TstDataSetModel::erroNaoPerdeNada()
{
    auto d = criar();
    DataSetModel m(d.get());
    QAbstractItemModelTester t(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // errorOccurred carries the message text as its first argument.
    QSignalSpy erro(&m, &DataSetModel::errorOccurred);

    QVERIFY(m.setData(m.index(0, cNome), QStringLiteral("Beta 2")));
    // Unparseable text is refused, and one error naming the field's display label is emitted. The
    // earlier NOME change and the Edit state survive, and QT keeps its old value.
    QVERIFY(!m.setData(m.index(0, cQt), QStringLiteral("abc")));
    QCOMPARE(erro.count(), 1);
    QCOMPARE(erro.last().first().toString(),
             QStringLiteral("\"abc\" não é um valor válido para o campo \"Quantidade\"."));
    QCOMPARE(d->state(), DataSetState::Edit);
    QCOMPARE(m.index(0, cNome).data().toString(), QStringLiteral("Beta 2"));
    QCOMPARE(m.index(0, cQt).data().toString(), QStringLiteral("1.234,50"));

    // A pending row that cannot be posted keeps the cursor and the edit.
    QVERIFY(m.setData(m.index(0, cNome), QVariant()));
    // Editing another row first tries to post row 0. The post fails, so the edit is refused, the
    // required-field error is emitted, and row 1 keeps "Alfa".
    QVERIFY(!m.setData(m.index(1, cNome), QStringLiteral("x")));
    QCOMPARE(erro.last().first().toString(), QStringLiteral("O campo \"Nome\" deve ter um valor."));
    QVERIFY(!m.setCurrentRow(2));
    // Every failed attempt to leave the row emits exactly one error, which makes three in total.
    QCOMPARE(erro.count(), 3);
    QCOMPARE(m.currentRow(), 0);
    QCOMPARE(d->state(), DataSetState::Edit);
    QCOMPARE(m.index(1, cNome).data().toString(), QStringLiteral("Alfa"));

    // A handler that declines says nothing.
    d->fieldByName(QStringLiteral("NOME")).setValue(QStringLiteral("Beta"));
    // A beforePost that throws Abort makes the row change fail, but without any errorOccurred
    // signal.
    d->beforePost = [](DataSet&) { throw Abort(); };
    QVERIFY(!m.setCurrentRow(1));
    QCOMPARE(erro.count(), 3);
}

void TstDataSetModel::ordenar()
{
    auto d = criar();
    DataSetModel m(d.get());
    QAbstractItemModelTester t(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // The bookmark follows Gama through the reorders below.
    const DataSet::Bookmark gama = m.bookmarkAt(2);

    // An ascending sort on a stored field only sets indexFieldNames; no index definition is
    // created.
    m.sort(cNome, Qt::AscendingOrder);
    QCOMPARE(d->indexFieldNames(), QStringLiteral("NOME"));
    QCOMPARE(nomes(m), (QStringList{"Alfa", "Beta", "Gama"}));
    QCOMPARE(m.rowOf(gama), 2);

    // A descending sort needs an index definition with descFields. Its name is the dataset's
    // object name plus "_ix" and a counter.
    m.sort(cQt, Qt::DescendingOrder);
    QCOMPARE(d->indexName(), QStringLiteral("cdsModelo_ix1"));
    QCOMPARE(d->indexDefs().size(), 1);
    QCOMPARE(d->indexDefs().first().descFields, QStringLiteral("QT"));
    // Sorting QT descending gives 1234.5, then 2, then NULL, so Gama stays last.
    QCOMPARE(nomes(m), (QStringList{"Beta", "Alfa", "Gama"}));
    QCOMPARE(m.rowOf(gama), 2);
    QCOMPARE(m.bookmarkAt(m.rowOf(gama)), gama);

    m.sort(cNome, Qt::AscendingOrder);
    // A sort on the same column and direction reuses the existing definition, while descending
    // NOME needs a new one named "_ix2".
    m.sort(cQt, Qt::DescendingOrder);  // the index is reused
    QCOMPARE(d->indexDefs().size(), 1);
    m.sort(cNome, Qt::DescendingOrder);
    QCOMPARE(d->indexName(), QStringLiteral("cdsModelo_ix2"));
    QCOMPARE(nomes(m), (QStringList{"Gama", "Beta", "Alfa"}));

    // A sort request on a calculated column is ignored and leaves the current index in place.
    m.sort(cTotal, Qt::AscendingOrder);  // calculated columns do not sort
    QCOMPARE(d->indexName(), QStringLiteral("cdsModelo_ix2"));
}

void TstDataSetModel::reiniciaAoFiltrarEInserir()
{
    auto d = criar();
    DataSetModel m(d.get());
    QAbstractItemModelTester t(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy reset(&m, &QAbstractItemModel::modelReset);

    // Only Beta has QT above 10; Gama's NULL QT is filtered out as well.
    d->setFilter(QStringLiteral("QT > 10"));
    d->setFiltered(true);
    QCOMPARE(m.rowCount(), 1);
    QCOMPARE(nomes(m), QStringList{"Beta"});
    d->setFiltered(false);
    QCOMPARE(m.rowCount(), 3);
    // Each change of filtering resets the model, so the exact count is not checked.
    QVERIFY(reset.count() >= 2);

    d->append();  // the new row shows while it is typed
    QCOMPARE(m.rowCount(), 4);
    QCOMPARE(m.currentRow(), 3);
    // Cancel removes the unposted row from the model again.
    d->cancel();
    QCOMPARE(m.rowCount(), 3);

    // Nothing reaches the views while controls are disabled; one reset after.
    const int antes = reset.count();
    // While controls are disabled, the model ignores the append and the post. NOME is set because
    // it is required, so the post succeeds.
    d->disableControls();
    d->append();
    d->fieldByName(QStringLiteral("NOME")).setValue(QStringLiteral("Zeta"));
    d->post();
    QCOMPARE(m.rowCount(), 3);
    QCOMPARE(reset.count(), antes);
    d->enableControls();
    // Re-enabling controls sends a single reset, after which the new row appears.
    QCOMPARE(reset.count(), antes + 1);
    QCOMPARE(m.rowCount(), 4);
}

void TstDataSetModel::linhaAtual()
{
    auto d = criar();
    DataSetModel m(d.get());
    QSignalSpy linha(&m, &DataSetModel::currentRowChanged);
    // Moving the cursor in the dataset emits currentRowChanged with the new 0-based row.
    d->next();
    QCOMPARE(linha.count(), 1);
    QCOMPARE(linha.last().first().toInt(), 1);
    QVERIFY(m.setCurrentRow(2));
    QCOMPARE(d->recNo(), 3);
    QCOMPARE(linha.last().first().toInt(), 2);
    // A row past the end is refused and the cursor stays on recNo 3.
    QVERIFY(!m.setCurrentRow(3));
    QCOMPARE(d->recNo(), 3);
}

void TstDataSetModel::dataSetDestruido()
{
    auto d = criar();
    DataSetModel m(d.get());
    QAbstractItemModelTester t(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // After the dataset is destroyed under a live model, the model empties itself and dataSet()
    // returns null. The tester checks that the signals stay consistent.
    d.reset();
    QCOMPARE(m.rowCount(), 0);
    QCOMPARE(m.columnCount(), 0);
    QVERIFY(!m.dataSet());
}

// Runs without a GUI application, since only the model is exercised.
QTEST_GUILESS_MAIN(TstDataSetModel)
#include "tst_datasetmodel.moc"
