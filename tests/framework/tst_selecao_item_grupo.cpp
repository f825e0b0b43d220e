// Tri-state ticks of items under group headers, on an in-memory dataset.
#include "data/dataset/DataSet.h"
#include "data/dataset/DataSetModel.h"
#include "data/dataset/Field.h"
#include "data/selecao/SelecaoItemGrupo.h"

#include <QtTest>

#include <memory>

using namespace ds;

namespace {

// Group 1: items 11, 12; group 2: items 21, 22, 23; group 3: a header
// without items (cannot come from the frames' queries, but must not break).
std::unique_ptr<DataSet> criar()
{
    // SEL is an internal calculated field, not part of the loaded values, so it starts NULL on
    // every row, as the first check of abreComItensDesmarcados shows.
    auto d = std::make_unique<DataSet>();
    d->addField(QStringLiteral("SEL"), FieldType::Boolean, 0, FieldKind::InternalCalc);
    d->addField(QStringLiteral("TIPO"), FieldType::Integer);
    d->addField(QStringLiteral("GRUPO_ID"), FieldType::Integer);
    d->addField(QStringLiteral("ITEM_ID"), FieldType::Integer);
    d->addField(QStringLiteral("NOME"), FieldType::String, 20);
    d->open();
    d->beginLoad();
    // The four values fill TIPO, GRUPO_ID, ITEM_ID and NOME in that order. Headers have TIPO 1 and
    // a null ITEM_ID; items have TIPO 2.
    const auto linha = [&](int tipo, int grupo, QVariant item, const char* nome) {
        d->appendLoaded({tipo, grupo, item, QString::fromLatin1(nome)});
    };
    linha(1, 1, QVariant(), "Grupo 1");
    linha(2, 1, 11, "Item 11");
    linha(2, 1, 12, "Item 12");
    linha(1, 2, QVariant(), "Grupo 2");
    linha(2, 2, 21, "Item 21");
    linha(2, 2, 22, "Item 22");
    linha(2, 2, 23, "Item 23");
    linha(1, 3, QVariant(), "Grupo 3");
    d->endLoad();
    return d;
}

// "G1=1 11=1 ..." in row order; "?" is mixed (NULL).
QString estado(DataSet& d)
{
    QStringList partes;
    for (int i = 0; i < d.recordCount(); ++i) {
        d.readRow(i, [&] {
            const QVariant sel = d.fieldByName(QStringLiteral("SEL")).value();
            const QString marca = sel.isNull()   ? QStringLiteral("?")
                                  : sel.toBool() ? QStringLiteral("1")
                                                 : QStringLiteral("0");
            // Headers are labelled "G" plus GRUPO_ID, items by ITEM_ID alone, matching the tokens
            // marcar accepts.
            const bool grupo = d.fieldByName(QStringLiteral("TIPO")).asInteger() == 1;
            const QString nome = grupo ? QStringLiteral("G") + d.fieldByName(QStringLiteral("GRUPO_ID")).asString()
                                       : d.fieldByName(QStringLiteral("ITEM_ID")).asString();
            partes << nome + QLatin1Char('=') + marca;
        });
    }
    return partes.join(u' ');
}

// What a user does in the grid: tick or untick one row and post it.
void marcar(DataSet& d, const QString& linha, bool valor)
{
    // TIPO is part of every key so a header and an item with the same number never match. "G2"
    // becomes {1, 2} on TIPO;GRUPO_ID, and "22" becomes {2, 22} on TIPO;ITEM_ID.
    const bool grupo = linha.startsWith(u'G');
    const QVariantList chave{grupo ? 1 : 2, linha.mid(grupo ? 1 : 0).toInt()};
    // If the row is missing, QVERIFY returns from the helper before edit, so no row is changed.
    QVERIFY(d.locate(grupo ? QStringLiteral("TIPO;GRUPO_ID") : QStringLiteral("TIPO;ITEM_ID"), chave));
    d.edit();
    d.fieldByName(QStringLiteral("SEL")).setValue(valor);
    d.post();
}

// After opening, every SEL is false, including group 3, which has no items.
const QString Inicial = QStringLiteral("G1=0 11=0 12=0 G2=0 21=0 22=0 23=0 G3=0");

}  // namespace

class TstSelecaoItemGrupo : public QObject {
    Q_OBJECT

private slots:
    void abreComItensDesmarcados()
    {
        auto d = criar();
        QCOMPARE(estado(*d), QStringLiteral("G1=? 11=? 12=? G2=? 21=? 22=? 23=? G3=?"));
        SelecaoItemGrupo sel(*d);
        // These names are mixed-case while the other tests pass upper case, so the field lookup is
        // expected to ignore case.
        sel.OpenItemGrupo(QStringLiteral("Tipo"), QStringLiteral("Grupo_Id"), QStringLiteral("Sel"),
                          QStringLiteral("Item_Id"));
        QCOMPARE(estado(*d), Inicial);
        // Filling SEL on open is not logged as a change, and the cursor stays on the first row
        // (recNo is 1-based).
        QVERIFY(!d->logChanges());
        QCOMPARE(d->changeCount(), 0);
        QCOMPARE(d->recNo(), 1);
    }

    // Each step is "G2+" (tick header 2), "11-" (untick item 11) or a bulk
    // operation; the state is compared after every step.
    void acoes_data()
    {
        // estados[i] is the state expected after passos[i].
        QTest::addColumn<QStringList>("passos");
        QTest::addColumn<QStringList>("estados");
        // A header is 1 when all its items are ticked, 0 when none are, and NULL ("?") when only
        // some are.
        QTest::newRow("ticking the last unticked item ticks the group")
            << QStringList{"11+", "12+"}
            << QStringList{"G1=? 11=1 12=0 G2=0 21=0 22=0 23=0 G3=0", "G1=1 11=1 12=1 G2=0 21=0 22=0 23=0 G3=0"};
        QTest::newRow("unticking one of a full group makes it mixed")
            << QStringList{"G2+", "22-"}
            << QStringList{"G1=0 11=0 12=0 G2=1 21=1 22=1 23=1 G3=0", "G1=0 11=0 12=0 G2=? 21=1 22=0 23=1 G3=0"};
        QTest::newRow("ticking a mixed group ticks all its items")
            << QStringList{"21+", "G2+"}
            << QStringList{"G1=0 11=0 12=0 G2=? 21=1 22=0 23=0 G3=0", "G1=0 11=0 12=0 G2=1 21=1 22=1 23=1 G3=0"};
        QTest::newRow("unticking a group unticks its items only")
            << QStringList{"SelTudo", "G1-"}
            << QStringList{"G1=1 11=1 12=1 G2=1 21=1 22=1 23=1 G3=0", "G1=0 11=0 12=0 G2=1 21=1 22=1 23=1 G3=0"};
        // InvSel flips items only and recomputes headers. Full group 1 becomes empty, and mixed
        // group 2 stays mixed with its other items ticked.
        QTest::newRow("InvSel on a full group leaves it unticked")
            << QStringList{"G1+", "22+", "InvSel"}
            << QStringList{"G1=1 11=1 12=1 G2=0 21=0 22=0 23=0 G3=0", "G1=1 11=1 12=1 G2=? 21=0 22=1 23=0 G3=0",
                           "G1=0 11=0 12=0 G2=? 21=1 22=0 23=1 G3=0"};
        QTest::newRow("LimparSel after SelTudo")
            << QStringList{"SelTudo", "LimparSel"} << QStringList{"G1=1 11=1 12=1 G2=1 21=1 22=1 23=1 G3=0", Inicial};
        // Ticking G3 alone leaves it at 1, but SelTudo recomputes it to 0 because it has no items.
        QTest::newRow("a group without items stays unticked")
            << QStringList{"G3+", "SelTudo"}
            << QStringList{"G1=0 11=0 12=0 G2=0 21=0 22=0 23=0 G3=1", "G1=1 11=1 12=1 G2=1 21=1 22=1 23=1 G3=0"};
    }
    void acoes()
    {
        QFETCH(QStringList, passos);
        QFETCH(QStringList, estados);
        auto d = criar();
        SelecaoItemGrupo sel(*d);
        sel.OpenItemGrupo(QStringLiteral("TIPO"), QStringLiteral("GRUPO_ID"), QStringLiteral("SEL"),
                          QStringLiteral("ITEM_ID"));
        for (int i = 0; i < passos.size(); ++i) {
            const QString& p = passos.at(i);
            // Any other token is a row: chopped(1) drops the trailing sign, and '+' means tick.
            if (p == QLatin1String("SelTudo"))
                sel.SelTudo();
            else if (p == QLatin1String("LimparSel"))
                sel.LimparSel();
            else if (p == QLatin1String("InvSel"))
                sel.InvSel();
            else
                marcar(*d, p.chopped(1), p.endsWith(u'+'));
            QCOMPARE(estado(*d), estados.at(i));
        }
        // No step leaves an unposted edit behind.
        QCOMPARE(d->state(), DataSetState::Browse);
    }

    void bulkKeepsTheRowAndRefreshesOnce()
    {
        auto d = criar();
        SelecaoItemGrupo sel(*d);
        sel.OpenItemGrupo(QStringLiteral("TIPO"), QStringLiteral("GRUPO_ID"), QStringLiteral("SEL"),
                          QStringLiteral("ITEM_ID"));
        // recNo 6 is item 22: G1, 11, 12, G2, 21, 22.
        d->setRecNo(6);
        QSignalSpy resets(d.get(), &DataSet::layoutReset);
        QSignalSpy rolagens(d.get(), &DataSet::scrolled);
        sel.InvSel();
        QCOMPARE(d->recNo(), 6);
        // A bulk operation is expected to emit one layout reset and no scroll, so a grid redraws
        // once and the cursor does not move.
        QCOMPARE(resets.count(), 1);
        QCOMPARE(rolagens.count(), 0);
        // Item ids in row order, headers excluded. All items were unticked, so InvSel ticks every
        // one.
        QCOMPARE(sel.ItensSelecionados(), (QVector<int>{11, 12, 21, 22, 23}));
    }

    void rowsCannotBeAddedOrRemoved()
    {
        auto d = criar();
        SelecaoItemGrupo sel(*d);
        sel.OpenItemGrupo(QStringLiteral("TIPO"), QStringLiteral("GRUPO_ID"), QStringLiteral("SEL"),
                          QStringLiteral("ITEM_ID"));
        // Both calls are expected to throw Abort, leaving all 8 rows and the dataset in Browse.
        QVERIFY_THROWS_EXCEPTION(Abort, d->append());
        QVERIFY_THROWS_EXCEPTION(Abort, d->deleteRecord());
        QCOMPARE(d->recordCount(), 8);
        QCOMPARE(d->state(), DataSetState::Browse);
    }

    // Ticks through the model a grid uses: the header shows the mixed state
    // and the model survives the refresh the group update causes.
    void ticksThroughTheGridModel()
    {
        auto d = criar();
        SelecaoItemGrupo sel(*d);
        sel.OpenItemGrupo(QStringLiteral("TIPO"), QStringLiteral("GRUPO_ID"), QStringLiteral("SEL"),
                          QStringLiteral("ITEM_ID"));
        // Model rows are 0-based: row 3 is header 2, row 4 is item 21 and row 6 is item 23.
        DataSetModel m(d.get());
        m.setPostOnEdit(true);
        const int col = m.columnOf(QStringLiteral("SEL"));
        // Shows a NULL SEL as PartiallyChecked, so a mixed header reads as such.
        m.setNullPartiallyChecked(col, true);
        QVERIFY(m.setData(m.index(4, col), Qt::Checked, Qt::CheckStateRole));  // item 21
        QCOMPARE(m.index(3, col).data(Qt::CheckStateRole).toInt(), int(Qt::PartiallyChecked));
        // setData moves the current row to the edited one, and with post on edit the change is
        // posted at once, which triggers the group update.
        QCOMPARE(m.currentRow(), 4);
        QVERIFY(m.setData(m.index(3, col), Qt::Checked, Qt::CheckStateRole));  // header 2
        QCOMPARE(estado(*d), QStringLiteral("G1=0 11=0 12=0 G2=1 21=1 22=1 23=1 G3=0"));
        QCOMPARE(m.currentRow(), 3);
        // Item 23 was ticked through its header, and the model reports it after the refresh.
        QCOMPARE(m.index(6, col).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    }

    void closeForgetsTheFields()
    {
        auto d = criar();
        SelecaoItemGrupo sel(*d);
        sel.OpenItemGrupo(QStringLiteral("TIPO"), QStringLiteral("GRUPO_ID"), QStringLiteral("SEL"),
                          QStringLiteral("ITEM_ID"));
        // Close is expected to close the dataset and forget the fields, so nothing is reported as
        // selected afterwards.
        sel.Close();
        QVERIFY(!d->active());
        QVERIFY(!sel.aberto());
        QVERIFY(sel.ItensSelecionados().isEmpty());
    }
};

// GUILESS because only the dataset and its model are used, with no widgets.
QTEST_GUILESS_MAIN(TstSelecaoItemGrupo)
#include "tst_selecao_item_grupo.moc"
