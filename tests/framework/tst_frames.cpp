// Selection frames on the demo database, the multi-select list driven as a
// user would, and the dependent grids' buttons.
#include "tests/support/AmbienteBanco.h"
#include "tests/support/FixtureSql.h"

#include "data/EUserException.h"
#include "data/dataset/DataSet.h"
#include "data/dataset/DataSetModel.h"
#include "data/dataset/Field.h"
#include "data/firebird/FbQuery.h"
#include "ui/controls/TNBitBtn.h"
#include "ui/controls/TNDBBitBtn.h"
#include "ui/controls/TNDBGrid.h"
#include "ui/framework/TNDBDepPanel.h"
#include "ui/framework/TNdlgListaMultiSel.h"
#include "ui/framework/TNframeGridDep.h"
#include "ui/framework/Tfm2btnHorz.h"
#include "ui/framework/TfmGridMultiSel.h"
#include "ui/framework/TframeSelForm.h"
#include "ui/framework/TframeSelNutr.h"
#include "ui/framework/TframeSelProd.h"

#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QStyleOptionViewItem>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// Two rows (ids 1 and 2) and, when asked, a hidden flag before the shown one.
std::unique_ptr<ds::DataSet> conjunto(int linhas, bool flagOculta = false)
{
    // Builds an in-memory dataset with ids 1 to `linhas`. Each loaded row's values must follow the
    // field order, so with the hidden flag a row is {id, OCULTA, MARCA}.
    auto d = std::make_unique<ds::DataSet>();
    d->addField(QStringLiteral("ID"), ds::FieldType::Integer);
    if (flagOculta)
        d->addField(QStringLiteral("OCULTA"), ds::FieldType::Boolean).setVisible(false);
    d->addField(QStringLiteral("MARCA"), ds::FieldType::Boolean);
    d->open();
    d->beginLoad();
    for (int i = 1; i <= linhas; ++i)
        d->appendLoaded(flagOculta ? QVector<QVariant>{i, false, false} : QVector<QVariant>{i, false});
    d->endLoad();
    return d;
}

// What the user does in an open list, then OK or Cancel.
using Usuario = std::function<void(TNdlgListaMultiSel&)>;

// Schedules `usuario` to run inside the modal loop of the next multi-select list, then presses OK
// or Cancel, which ends that loop.
void quandoAbrir(const Usuario& usuario, bool ok)
{
    // A zero-delay timer fires only once the event loop runs, which here is the loop started by
    // Exb. So this must be called before Exb.
    QTimer::singleShot(0, [usuario, ok] {
        auto* dlg = qobject_cast<TNdlgListaMultiSel*>(QApplication::activeModalWidget());
        QVERIFY(dlg);
        usuario(*dlg);
        (ok ? dlg->fm2btnHorz1->btnOk : dlg->fm2btnHorz1->btnCancel)->click();
    });
}

// Ticks a grid row through the model's CheckStateRole, the same path a click on the box takes.
// setData must accept the change.
void marcarLinha(TNdlgListaMultiSel& dlg, int linha)
{
    ds::DataSetModel* m = dlg.fmGridSel1->grdMultiSel->modelo();
    QVERIFY(m->setData(m->index(linha, m->columnOf(QStringLiteral("SEL"))), Qt::Checked, Qt::CheckStateRole));
}

}  // namespace

class TstFrames : public QObject {
    Q_OBJECT

private:
    AmbienteBanco m_amb;

    // The shared Firebird connection of the environment, used for fixtures and for reading
    // expected values.
    fb::Connection& con() { return m_amb.dtm->sqlCon(); }

    // Runs `sql` in a transaction and returns the first column of each row as an int, in the
    // query's order.
    QVector<int> ids(const QString& sql)
    {
        QVector<int> r;
        con().run([&](fb::Transaction& tr) {
            fb::Query q(tr, sql);
            q.open();
            while (q.next())
                r << q.value(0).toInt();
        });
        return r;
    }
    // Same as `ids`, but returns the first column as text.
    QStringList textos(const QString& sql)
    {
        QStringList r;
        con().run([&](fb::Transaction& tr) {
            fb::Query q(tr, sql);
            q.open();
            while (q.next())
                r << q.value(0).toString();
        });
        return r;
    }

    // A single static query, so the dialog and the expected lookups see the forms in the same
    // order. Row indices in the test data refer to that order by Form_Nome.
    static const QString& sqlForms()
    {
        static const QString s = QStringLiteral("select Form_Id, Form_Nome, Form_Cod from Form order by Form_Nome");
        return s;
    }

private slots:
    // Adds groups of each kind that have no items. The frames are expected to leave them out.
    void initTestCase()
    {
        m_amb.iniciar();
        // Groups nothing belongs to, which no frame may show.
        executarSql(con(), {QStringLiteral("insert into GrpNutr (GrpNutr_Id, GrpNutr_Nome, GrpNutr_Ordem) "
                                           "values (90, 'Vazio', 2)"),
                            QStringLiteral("insert into GrpProd (GrpProd_Id, GrpProd_Nome) values (90, 'Vazio')"),
                            QStringLiteral("insert into Cli (Cli_Id, Cli_Nome) values (90, 'Vazio')")});
    }

    void cleanupTestCase() { m_amb.encerrar(); }

    // Each row names the frame, the query for the names of groups that have items (in the frame's
    // order), the query for item ids (only their count is used) and the expected column titles.
    void framesShowGroupsWithItems_data()
    {
        QTest::addColumn<QString>("frame");
        QTest::addColumn<QString>("sqlGrupos");  // names of the groups that have items, as shown
        QTest::addColumn<QString>("sqlItens");
        QTest::addColumn<QStringList>("colunas");
        QTest::newRow("raw materials")
            << "Prod"
            << "select G.GrpProd_Nome from GrpProd G where exists (select 1 from Prod P where P.GrpProd_Id = "
               "G.GrpProd_Id) order by G.GrpProd_Id"
            << "select Prod_Id from Prod"
            << QStringList{"Selecionado", "Matéria-Prima", "Fonte Macro", "Fonte Micro", "Custo"};
        QTest::newRow("nutrients")
            << "Nutr"
            << "select G.GrpNutr_Nome from GrpNutr G where exists (select 1 from Nutr N where N.GrpNutr_Id = "
               "G.GrpNutr_Id) order by G.GrpNutr_Ordem, G.GrpNutr_Id"
            << "select Nutr_Id from Nutr" << QStringList{"Selecionado", "Nutriente"};
        QTest::newRow("formulations")
            << "Form"
            << "select C.Cli_Nome from Cli C where exists (select 1 from Form F where F.Cli_Id = C.Cli_Id) "
               "order by C.Cli_Nome"
            << "select Form_Id from Form" << QStringList{"Selecionado", "Solução"};
    }
    void framesShowGroupsWithItems()
    {
        QFETCH(QString, frame);
        QFETCH(QString, sqlGrupos);
        QFETCH(QString, sqlItens);
        QFETCH(QStringList, colunas);
        std::unique_ptr<TNFrameSelItemGrupo> fm;
        if (frame == QLatin1String("Prod"))
            fm = std::make_unique<TframeSelProd>();
        else if (frame == QLatin1String("Nutr"))
            fm = std::make_unique<TframeSelNutr>();
        else
            fm = std::make_unique<TframeSelForm>();
        fm->Open();

        ds::DataSetModel* m = fm->grdSel->modelo();
        QStringList titulos;
        for (int c = 0; c < m->columnCount(); ++c)
            titulos << m->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(titulos, colunas);

        // Each header is followed by its own items, and only groups with items have one.
        ds::DataSet& d = *fm->cdsSel;
        // The group column's name comes from the frame's own field, not from a fixed string.
        const QString grupo = fm->sel.fldGrupo_Id->fieldName();
        QStringList grupos;
        QVariant grupoAtual;
        int itens = 0;
        // readRow is used to visit each row; the loop uses no cursor of its own.
        for (int i = 0; i < d.recordCount(); ++i) {
            d.readRow(i, [&] {
                const QVariant g = d.fieldByName(grupo).value();
                // A header row shows its group name in column 1 and an unticked SEL. Each item
                // must carry the last header's group, unless its group is null, and a positive
                // item id.
                if (fm->ehCabecalho(i)) {
                    grupos << m->index(i, 1).data().toString();
                    grupoAtual = g;
                    QCOMPARE(d.fieldByName(QStringLiteral("SEL")).value(), QVariant(false));
                } else {
                    ++itens;
                    if (!g.isNull())
                        QCOMPARE(g, grupoAtual);
                    QVERIFY(fm->sel.fldItem_Id->asInteger() > 0);
                }
            });
        }
        // The headers must be the groups that have items, in the query's order.
        QCOMPARE(grupos, textos(sqlGrupos));
        QVERIFY(!grupos.contains(QStringLiteral("Vazio")));
        // Every item in the table must appear once under some header.
        QCOMPARE(itens, ids(sqlItens).size());
        QVERIFY(fm->ItensSelecionados().isEmpty());
    }

    // A click on the "Micronutrientes" header box ticks all its nutrients. Unticking one leaves
    // the header partly checked. InvSel keeps the header in a mix and is expected to tick row 0.
    void nutrientFrameTicksByGroup()
    {
        TframeSelNutr fm;
        fm.Open();
        ds::DataSetModel* m = fm.grdSel->modelo();
        const int sel = m->columnOf(QStringLiteral("SEL"));
        int cabecalho = -1;
        for (int i = 0; i < m->rowCount() && cabecalho < 0; ++i) {
            if (fm.ehCabecalho(i) && m->index(i, 1).data().toString() == QLatin1String("Micronutrientes"))
                cabecalho = i;
        }
        QVERIFY(cabecalho >= 0);

        // A click on the header's box, as the user gives it.
        fm.resize(400, 600);
        fm.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fm));
        // Brings the header cell into the viewport before clicking its center.
        fm.grdSel->scrollTo(m->index(cabecalho, sel));
        QTest::mouseClick(fm.grdSel->viewport(), Qt::LeftButton, {},
                          fm.grdSel->visualRect(m->index(cabecalho, sel)).center());
        QCOMPARE(m->index(cabecalho, sel).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        QVector<int> marcados = fm.ItensSelecionados();
        // Sorted so it matches the query, which orders by id.
        std::sort(marcados.begin(), marcados.end());
        QCOMPARE(marcados, ids(QStringLiteral("select N.Nutr_Id from Nutr N join GrpNutr G on G.GrpNutr_Id = "
                                              "N.GrpNutr_Id where G.GrpNutr_Nome = 'Micronutrientes' order by 1")));
        // At least two items, so unticking one still leaves a ticked item and the header can be
        // partly checked.
        QVERIFY(marcados.size() >= 2);

        // Unticks the first item after the header, which makes the header partly checked and the
        // selection one smaller.
        QVERIFY(m->setData(m->index(cabecalho + 1, sel), Qt::Unchecked, Qt::CheckStateRole));
        QCOMPARE(m->index(cabecalho, sel).data(Qt::CheckStateRole).toInt(), int(Qt::PartiallyChecked));
        QCOMPARE(fm.ItensSelecionados().size(), marcados.size() - 1);

        fm.InvSel();
        QCOMPARE(m->index(cabecalho, sel).data(Qt::CheckStateRole).toInt(), int(Qt::PartiallyChecked));
        // Row 0 is expected to be fully ticked after the inversion.
        QCOMPARE(m->index(0, sel).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));

        // Headers stand out from the items.
        QStyleOptionViewItem cab;
        QStyleOptionViewItem item;
        // Calls the paint hook directly on fresh options to read the font and background it sets.
        // Headers are expected bold and italic at 10 points, items plain at 8, on different
        // backgrounds.
        fm.grdSel->OnCustomCanvasCell(*fm.grdSel, cab, m->index(cabecalho, 1), false);
        fm.grdSel->OnCustomCanvasCell(*fm.grdSel, item, m->index(cabecalho + 1, 1), false);
        QVERIFY(cab.font.bold() && cab.font.italic());
        QCOMPARE(cab.font.pointSize(), 10);
        QVERIFY(!item.font.bold() && !item.font.italic());
        QCOMPARE(item.font.pointSize(), 8);
        QVERIFY(cab.backgroundBrush.color() != item.backgroundBrush.color());
    }

    void multiSelList_data()
    {
        QTest::addColumn<QStringList>("acoes");  // row numbers to tick, "todos", "limpar", "desc"
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QVector<int>>("linhas");  // rows of sqlForms() expected back, in order
        QTest::newRow("two rows") << QStringList{"2", "0"} << true << QVector<int>{0, 2};
        QTest::newRow("none ticked") << QStringList{} << true << QVector<int>{};
        QTest::newRow("select all") << QStringList{"todos"} << true << QVector<int>{0, 1, 2, 3, 4, 5, 6};
        QTest::newRow("clear, then one") << QStringList{"todos", "limpar", "3"} << true << QVector<int>{3};
        QTest::newRow("grid order after sorting") << QStringList{"desc", "0", "1"} << true << QVector<int>{6, 5};
        QTest::newRow("cancel") << QStringList{"1"} << false << QVector<int>{};
    }
    void multiSelList()
    {
        QFETCH(QStringList, acoes);
        QFETCH(bool, ok);
        QFETCH(QVector<int>, linhas);
        const QVector<int> todosIds = ids(sqlForms());
        const QStringList todosNomes = textos(QStringLiteral("select Form_Nome from Form order by Form_Nome"));
        // The data rows assume the fixture's 7 forms.
        QCOMPARE(todosIds.size(), 7);

        quandoAbrir(
            [&](TNdlgListaMultiSel& dlg) {
                QCOMPARE(dlg.windowTitle(), QStringLiteral("Soluções"));
                ds::DataSetModel* m = dlg.fmGridSel1->grdMultiSel->modelo();
                // The dialog puts a SEL column first. The name column must not be editable.
                QCOMPARE(m->headerData(0, Qt::Horizontal).toString(), QStringLiteral("SEL"));
                QVERIFY(!(m->flags(m->index(0, 1)) & Qt::ItemIsEditable));
                for (const QString& a : acoes) {
                    if (a == QLatin1String("todos"))
                        dlg.fmGridSel1->btnSelTodos->click();
                    else if (a == QLatin1String("limpar"))
                        dlg.fmGridSel1->btnLimparSel->click();
                    else if (a == QLatin1String("desc"))
                        m->sort(m->columnOf(QStringLiteral("FORM_NOME")), Qt::DescendingOrder);
                    else
                        marcarLinha(dlg, a.toInt());
                }
            },
            ok);
        // Preset values, so the Cancel row can show that Exb leaves them untouched.
        QVector<int> vetId{99};
        QString vetTexto = QStringLiteral("antes");
        // Form_Id is the key and Form_Nome the text. The return value must match whether OK was
        // pressed.
        const bool r = TNdlgListaMultiSel::Exb(con(), QStringLiteral("Soluções"), sqlForms(), QStringLiteral("Form_Id"),
                                               QStringLiteral("Form_Nome"), nullptr, vetId, vetTexto);
        QCOMPARE(r, ok);
        if (!ok) {
            QCOMPARE(vetId, QVector<int>{99});
            QCOMPARE(vetTexto, QStringLiteral("antes"));
            return;
        }
        QVector<int> esperadoIds;
        QStringList esperadoNomes;
        for (int l : linhas) {
            esperadoIds << todosIds.at(l);
            esperadoNomes << todosNomes.at(l);
        }
        QCOMPARE(vetId, esperadoIds);
        // The chosen names are joined with ", ".
        QCOMPARE(vetTexto, esperadoNomes.join(QStringLiteral(", ")));
    }

    // With a receiver dataset, OK copies only the ticked row, with SEL true and no pending
    // changes. Cancel must leave the receiver closed.
    void multiSelListCopiesTickedRows()
    {
        ds::DataSet recept;
        quandoAbrir([](TNdlgListaMultiSel& dlg) { marcarLinha(dlg, 1); }, true);
        QVERIFY(TNdlgListaMultiSel::Exb(con(), QStringLiteral("Soluções"), sqlForms(), nullptr, &recept));
        QVERIFY(recept.active());
        QCOMPARE(recept.recordCount(), 1);
        QCOMPARE(recept.fieldByName(QStringLiteral("FORM_ID")).asInteger(), ids(sqlForms()).at(1));
        QVERIFY(recept.fieldByName(QStringLiteral("SEL")).asBoolean());
        QCOMPARE(recept.changeCount(), 0);

        ds::DataSet intocado;
        quandoAbrir([](TNdlgListaMultiSel& dlg) { marcarLinha(dlg, 1); }, false);
        QVERIFY(!TNdlgListaMultiSel::Exb(con(), QStringLiteral("Soluções"), sqlForms(), nullptr, &intocado));
        QVERIFY(!intocado.active());
    }

    // A single narrow column gives the 350-pixel minimum. Many columns give their total width plus
    // 57, capped at the screen.
    void multiSelListWidth_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("minima");
        QTest::newRow("one narrow column") << "select Form_Id from Form" << true;
        QTest::newRow("many columns") << "select * from Form" << false;
    }
    // The callback only measures, then cancels. Exb's result is not needed.
    void multiSelListWidth()
    {
        QFETCH(QString, sql);
        QFETCH(bool, minima);
        int largura = 0;
        int colunas = 0;
        quandoAbrir(
            [&](TNdlgListaMultiSel& dlg) {
                largura = dlg.width();
                const TNDBGrid* g = dlg.fmGridSel1->grdMultiSel;
                for (int c = 0; c < g->model()->columnCount(); ++c)
                    colunas += g->columnWidth(c);
            },
            false);
        QVector<int> vetId;
        QString vetTexto;
        TNdlgListaMultiSel::Exb(con(), QStringLiteral("x"), sql, QStringLiteral("Form_Id"), QStringLiteral("Form_Id"),
                                nullptr, vetId, vetTexto);
        const int tela = QGuiApplication::primaryScreen()->availableGeometry().width();
        if (minima)
            QCOMPARE(largura, 350);
        else
            QCOMPARE(largura, qMin(colunas + 57, tela));
    }

    // A text key and a key the query lacks must each be refused with the message shown.
    void multiSelListRefusesBadKeyField_data()
    {
        QTest::addColumn<QString>("chave");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("text key") << "Form_Nome"
                                  << "O campo FORM_NOME da lista de seleção precisa ser inteiro.";
        QTest::newRow("missing key") << "Prod_Id"
                                     << "Campo Prod_Id não encontrado.";
    }
    void multiSelListRefusesBadKeyField()
    {
        QFETCH(QString, chave);
        QFETCH(QString, mensagem);
        QVector<int> vetId{1};
        QString vetTexto = QStringLiteral("antes");
        // No quandoAbrir is registered, so Exb is expected to throw before any dialog shows. vetId
        // stays as it was and no modal window remains.
        try {
            TNdlgListaMultiSel::Exb(con(), QStringLiteral("x"), sqlForms(), chave, QStringLiteral("Form_Nome"), nullptr,
                                    vetId, vetTexto);
            QFAIL("no error");
        } catch (const EUserException& e) {
            QCOMPARE(e.mensagem(), mensagem);
        }
        QCOMPARE(vetId, QVector<int>{1});
        QVERIFY(!QApplication::activeModalWidget());
    }

    // OCULTA comes before MARCA but is hidden. Select all must tick MARCA on every row, never
    // OCULTA, and leave the current record at 2.
    void gridMultiSelMarksTheFirstVisibleFlag()
    {
        auto d = conjunto(3, true);
        TfmGridMultiSel fm;
        fm.grdMultiSel->setDataSet(d.get());
        d->setRecNo(2);
        fm.btnSelTodos->click();
        QCOMPARE(d->recNo(), 2);
        for (int i = 0; i < 3; ++i) {
            d->readRow(i, [&] {
                QVERIFY(d->fieldByName(QStringLiteral("MARCA")).asBoolean());
                QVERIFY(!d->fieldByName(QStringLiteral("OCULTA")).asBoolean());
            });
        }
        fm.btnLimparSel->click();
        d->readRow(0, [&] { QVERIFY(!d->fieldByName(QStringLiteral("MARCA")).asBoolean()); });
    }

    // The letters I, E, X, O and C follow the button order, with '.' for a hidden button (or, in
    // `habilitados`, a disabled one). While browsing, Inc, Edt and Exc show. When empty, only Inc
    // is enabled. While editing or inserting, only Ok and Ccl show.
    void dependentPanelShowsOkCancelWhileEditing_data()
    {
        QTest::addColumn<int>("linhas");
        QTest::addColumn<QString>("estado");
        QTest::addColumn<QString>("visiveis");  // in the order Inc Edt Exc Ok Ccl
        QTest::addColumn<QString>("habilitados");
        QTest::newRow("browsing") << 2 << "browse"
                                  << "IEX.."
                                  << "IEX..";
        QTest::newRow("empty") << 0 << "browse"
                               << "IEX.."
                               << "I....";
        QTest::newRow("editing") << 2 << "edit"
                                 << "...OC"
                                 << "...OC";
        QTest::newRow("inserting") << 2 << "insert"
                                   << "...OC"
                                   << "...OC";
    }
    void dependentPanelShowsOkCancelWhileEditing()
    {
        QFETCH(int, linhas);
        QFETCH(QString, estado);
        QFETCH(QString, visiveis);
        QFETCH(QString, habilitados);
        auto d = conjunto(linhas);
        TNDBDepPanel p;
        p.setDataSet(d.get());
        p.resize(400, 145);
        p.show();
        // The state changes after setDataSet, so the panel must react to the change itself.
        if (estado == QLatin1String("edit"))
            d->edit();
        else if (estado == QLatin1String("insert"))
            d->insert();
        const QList<TNDBBitBtn*> botoes{p.btnInc, p.btnEdt, p.btnExc, p.btnOk, p.btnCcl};
        const QString letras = QStringLiteral("IEXOC");
        QString v;
        QString h;
        for (int i = 0; i < botoes.size(); ++i) {
            v += botoes.at(i)->isVisible() ? letras.at(i) : QLatin1Char('.');
            // A button counts as enabled only when it is also visible.
            h += botoes.at(i)->isVisible() && botoes.at(i)->isEnabled() ? letras.at(i) : QLatin1Char('.');
        }
        QCOMPARE(v, visiveis);
        QCOMPARE(h, habilitados);
    }

    // Edt must sit centered in panelB to within 1 pixel, with 20-pixel gaps to Inc and Exc. Ok
    // sits 40 pixels right of Inc, and Ccl 40 pixels left of Exc.
    void dependentPanelButtons()
    {
        auto d = conjunto(2);
        TNDBDepPanel p;
        p.setDataSet(d.get());
        p.resize(400, 145);
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        const int esquerda = p.btnEdt->x();
        // geometry().right() is the last pixel column, so the −1 leaves only the free columns to
        // the right.
        const int direita = p.panelB->width() - p.btnEdt->geometry().right() - 1;
        QVERIFY(qAbs(esquerda - direita) <= 1);
        QCOMPARE(p.btnEdt->x() - p.btnInc->geometry().right() - 1, 20);
        QCOMPARE(p.btnExc->x() - p.btnEdt->geometry().right() - 1, 20);
        QCOMPARE(p.btnOk->x(), p.btnInc->x() + 40);
        QCOMPARE(p.btnCcl->x(), p.btnExc->x() - 40);

        // Own actions: a double click edits, Ok posts.
        emit p.grid()->duploClique();
        QCOMPARE(d->state(), ds::DataSetState::Edit);
        p.btnOk->click();
        QCOMPARE(d->state(), ds::DataSetState::Browse);

        // A host's event replaces the action.
        int chamadas = 0;
        // Once OnBtnEdt is set, a double click calls it instead, and the dataset stays in Browse.
        p.OnBtnEdt = [&] { ++chamadas; };
        emit p.grid()->duploClique();
        QCOMPARE(chamadas, 1);
        QCOMPARE(d->state(), ds::DataSetState::Browse);
    }

    void dependentFrameButtons_data()
    {
        QTest::addColumn<int>("linhas");
        QTest::addColumn<bool>("editando");
        QTest::addColumn<QString>("habilitados");  // Inc Edt Exc
        QTest::newRow("rows") << 2 << false << "IEX";
        QTest::newRow("empty") << 0 << false << "I..";
        QTest::newRow("editing") << 2 << true << "...";
    }
    // The frame's buttons follow the dataset's state. Before a dataset is set, Inc is disabled and
    // btnCmd1 hidden. A double click is expected to click Edt only while Edt is enabled.
    void dependentFrameButtons()
    {
        QFETCH(int, linhas);
        QFETCH(bool, editando);
        QFETCH(QString, habilitados);
        auto d = conjunto(linhas);
        TNframeGridDep fm;
        QVERIFY(!fm.btnInc->isEnabled());
        QVERIFY(fm.btnCmd1->isHidden());
        fm.setDataSet(d.get());
        if (editando)
            d->edit();
        QString h;
        h += fm.btnInc->isEnabled() ? u'I' : u'.';
        h += fm.btnEdt->isEnabled() ? u'E' : u'.';
        h += fm.btnExc->isEnabled() ? u'X' : u'.';
        QCOMPARE(h, habilitados);
        QSignalSpy editar(fm.btnEdt, &QPushButton::clicked);
        emit fm.grdFrame->duploClique();
        QCOMPARE(editar.count(), fm.btnEdt->isEnabled() ? 1 : 0);
    }
};

QTEST_MAIN(TstFrames)
#include "tst_frames.moc"
