// The update writer on a real embedded database: the statements it builds,
// what they do to the rows, and how the outer-join grids use it.
#include "tests/support/BancoPequeno.h"
#include "tests/support/FixtureSql.h"

#include "data/dataset/AplicarSQLUpdate.h"
#include "data/dataset/DataSet.h"
#include "data/dataset/Provider.h"
#include "data/dataset/TNSQLUpdate.h"
#include "data/dataset/TNSimpleDataSet.h"
#include "data/dataset/ValorAtual.h"
#include "data/firebird/Decimal.h"
#include "data/firebird/FbError.h"
#include "data/firebird/FbQuery.h"
#include "data/firebird/FbTransaction.h"

#include <QtTest>

#include <memory>

// Exercises TNSQLUpdate against a small embedded database: each test opens a query through a
// TNSimpleDataSet, makes one pending change, and hands its delta to a writer bound to that
// dataset. The tests then check the generated SQL text, the order of parameter names, the rows
// affected and what the tables hold afterwards. init rebuilds the database with raw material 50
// before every test and cleanup closes it, so no test sees another's writes. Later tests cover
// errors raised before execution, several writers applied as one unit and their order, and a
// left-join grid whose before-update handler picks insert, update or delete per record.
Q_DECLARE_METATYPE(ds::UpdateKind)
Q_DECLARE_METATYPE(ds::UpdateMode)

namespace {

// The query every PROD dataset here opens; its six columns are the same names, in the same order,
// as kProdCampos, so a writer given kProdCampos knows every column of the dataset.
const QString kProdSql = QStringLiteral(
    "select PROD_ID, PROD_NOME, PROD_CUSTO, PROD_MOEDA, PROD_USOMAX, PROD_OBS from PROD order by PROD_ID");
// Semicolon-separated list in the format setFieldNames parses (see fieldNames); naming all six
// columns lets the writer's statements reach every field of PROD.
const QString kProdCampos = QStringLiteral("PROD_ID; PROD_NOME; PROD_CUSTO; PROD_MOEDA; PROD_USOMAX; PROD_OBS");

// The nutrient list of a raw material as its composition grid shows it:
// every nutrient, with the content when the raw material has one.
const QString kGradeSql = QStringLiteral(
    "select N.NUTR_ID, N.NUTR_NOME, R.RELPRODNUTR_QT, cast(:PROD_ID as integer) as PROD_ID "
    "from NUTR N left join RELPRODNUTR R on R.NUTR_ID = N.NUTR_ID and R.PROD_ID = :PROD_ID order by N.NUTR_ID");

// Keeps only the names, in order, so a test can check the order in which the writer bound its
// placeholders without depending on the values.
QStringList nomes(const QVector<ds::ParametroSql>& params)
{
    QStringList r;
    for (const ds::ParametroSql& p : params)
        r << p.nome;
    return r;
}

// Each test makes exactly one change, so throwing on any other count turns an extra or missing
// change into a test failure instead of reading the wrong entry. The returned reference points
// into the vector passed in, which must still exist while the delta is used.
const ds::DeltaRecord& unicaAlteracao(const std::vector<ds::DataSet::PendingChange>& alteracoes)
{
    if (alteracoes.size() != 1)
        throw std::runtime_error("esperava uma alteração pendente");
    return alteracoes.front().delta;
}

}  // namespace

// Each private slot is one QTest case; init and cleanup run around every one of them, and the base
// supplies the database helpers used throughout.
class TstSqlUpdate : public QObject, private BancoPequeno {
    Q_OBJECT

private:
    // The mode is set on the dataset's own provider before open; a writer attached with
    // setSimpleDataSet then reports that same mode (see origemDosCampos). Returning a unique_ptr
    // lets a test destroy the dataset early.
    std::unique_ptr<TNSimpleDataSet> prodAberto(ds::UpdateMode modo = ds::UpdateMode::WhereAll)
    {
        auto sd = std::make_unique<TNSimpleDataSet>(*m_con);
        sd->setObjectName(QStringLiteral("sdProd"));
        sd->setCommandText(kProdSql);
        sd->DataSetProvider().setUpdateMode(modo);
        sd->open();
        return sd;
    }

    // One change of the given kind on the raw materials, as a form makes it.
    void alterar(ds::DataSet& sd, ds::UpdateKind kind)
    {
        // Modify sets a cost on raw material 50, whose cost starts NULL; Insert assigns four
        // fields and leaves PROD_CUSTO and PROD_OBS unassigned; Delete removes row 50. The
        // expected statements in comandos depend on exactly these assignments.
        switch (kind) {
        case ds::UpdateKind::Modify:
            QVERIFY(sd.locate(QStringLiteral("PROD_ID"), 50));
            sd.edit();
            sd.fieldByName(QStringLiteral("PROD_CUSTO")).setValue(321.5);
            sd.post();
            break;
        case ds::UpdateKind::Insert:
            sd.append();
            sd.fieldByName(QStringLiteral("PROD_ID")).setValue(60);
            sd.fieldByName(QStringLiteral("PROD_NOME")).setValue(QStringLiteral("Novo"));
            sd.fieldByName(QStringLiteral("PROD_MOEDA")).setValue(1);
            sd.fieldByName(QStringLiteral("PROD_USOMAX")).setValue(80);
            sd.post();
            break;
        case ds::UpdateKind::Delete:
            QVERIFY(sd.locate(QStringLiteral("PROD_ID"), 50));
            sd.deleteRecord();
            break;
        }
    }

private slots:
    // Every test starts from a freshly opened database plus this row, and cleanup closes it, so
    // writes made by one test never reach the next.
    void init()
    {
        // A raw material with no cost and nothing depending on it.
        abrirBanco(
            {QStringLiteral("insert into Prod (Prod_Id, Prod_Nome, Prod_Custo, Prod_Moeda, Prod_UsoMax, Prod_Obs) "
                            "values (50, 'Avulso', NULL, 0, 90, 'nota')")});
    }

    void cleanup() { fecharBanco(); }

    // Rows check that setFieldNames splits on semicolons, trims spaces, tabs, CR and LF, and drops
    // empty items, and that FieldNames returns the kept names rejoined with "; ". An empty text
    // gives an empty list and an empty string.
    void fieldNames_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("campos");
        QTest::addColumn<QString>("lido");
        QTest::newRow("brancos e quebras") << "A; B;\nC" << QStringList{"A", "B", "C"} << "A; B; C";
        QTest::newRow("tabulação e CR") << "\tA ;\r\nB" << QStringList{"A", "B"} << "A; B";
        QTest::newRow("itens vazios") << ";A;;B;" << QStringList{"A", "B"} << "A; B";
        QTest::newRow("vazio") << "" << QStringList{} << "";
    }

    void fieldNames()
    {
        QFETCH(QString, texto);
        QFETCH(QStringList, campos);
        QFETCH(QString, lido);
        TNSQLUpdate w;
        w.setFieldNames(texto);
        QCOMPARE(w.fieldList(), campos);
        QCOMPARE(w.FieldNames(), lido);
    }

    // A writer takes its dataset, connection and update mode from whichever source was set last: a
    // TNSimpleDataSet directly, or a Provider, whose dataset is the one that opened through it.
    // Before any source is set it has neither dataset nor connection, and its mode is WhereAll.
    void origemDosCampos()
    {
        auto sd = prodAberto(ds::UpdateMode::WhereKeyOnly);
        TNSQLUpdate w;
        QVERIFY(!w.DataSet());
        QVERIFY(!w.SQLConnection());
        QCOMPARE(w.UpdateMode(), ds::UpdateMode::WhereAll);

        w.setSimpleDataSet(sd.get());
        QCOMPARE(w.DataSet(), sd.get());
        QCOMPARE(w.SQLConnection(), m_con.get());
        QCOMPARE(w.UpdateMode(), ds::UpdateMode::WhereKeyOnly);

        // A provider of a plain dataset: the dataset it read into carries the flags.
        ds::Provider provider(*m_con, kProdSql);
        provider.setUpdateMode(ds::UpdateMode::WhereChanged);
        ds::DataSet cds;
        cds.setProvider(&provider);
        w.setDataSetProvider(&provider);
        QVERIFY(!w.SimpleDataSet());
        QVERIFY(!w.DataSet());  // nothing read yet
        // Opening cds through the provider is what lets the writer find it; its mode then comes
        // from the provider (WhereChanged).
        cds.open();
        QCOMPARE(w.DataSet(), &cds);
        QCOMPARE(w.UpdateMode(), ds::UpdateMode::WhereChanged);

        // Setting a simple dataset clears the provider, so the two sources are never held
        // together.
        w.setSimpleDataSet(sd.get());
        QVERIFY(!w.DataSetProvider());
        sd.reset();  // a dataset that goes away is no longer used
        QVERIFY(!w.DataSet());
    }

    // The three statements, per update mode: text, parameter order and effect.
    void comandos_data()
    {
        QTest::addColumn<ds::UpdateKind>("kind");
        QTest::addColumn<ds::UpdateMode>("modo");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QStringList>("params");

        // Shorthands for the kinds used in the rows below.
        const auto M = ds::UpdateKind::Modify;
        const auto D = ds::UpdateKind::Delete;
        // PROD_CUSTO was NULL: its comparison becomes "is NULL" and loses its parameter.
        QTest::newRow("modify, where-all")
            << M << ds::UpdateMode::WhereAll
            << "UPDATE PROD SET PROD_CUSTO=? WHERE (PROD_ID =?  and PROD_NOME =?  and PROD_CUSTO is NULL  and "
               "PROD_MOEDA =?  and PROD_USOMAX =? )"
            << QStringList{"PROD_CUSTO", "OLD_PROD_ID", "OLD_PROD_NOME", "OLD_PROD_MOEDA", "OLD_PROD_USOMAX"};
        // WhereChanged compares the key plus only the changed column, so the WHERE keeps PROD_ID
        // and the NULL test on PROD_CUSTO. Parameters come SET values first, then OLD_ values for
        // the WHERE, in field-list order.
        QTest::newRow("modify, where-changed")
            << M << ds::UpdateMode::WhereChanged
            << "UPDATE PROD SET PROD_CUSTO=? WHERE (PROD_ID =?  and PROD_CUSTO is NULL )"
            << QStringList{"PROD_CUSTO", "OLD_PROD_ID"};
        // WhereKeyOnly compares the key alone, even though PROD_CUSTO changed.
        QTest::newRow("modify, where-key-only")
            << M << ds::UpdateMode::WhereKeyOnly << "UPDATE PROD SET PROD_CUSTO=? WHERE (PROD_ID =? )"
            << QStringList{"PROD_CUSTO", "OLD_PROD_ID"};
        // A delete has no changed columns to narrow by, so WhereChanged gives the same text as
        // WhereAll: every listed non-BLOB column is compared. Texts are compared exactly, so the
        // doubled spaces of the delete form matter.
        for (const auto modo : {ds::UpdateMode::WhereAll, ds::UpdateMode::WhereChanged}) {
            // The mode number goes into the row name so the two generated rows have distinct
            // names.
            QTest::addRow("delete, mode %d", int(modo))
                << D << modo
                << "DELETE FROM PROD WHERE (PROD_ID  =?  and PROD_NOME  =?  and PROD_CUSTO  is NULL  and PROD_MOEDA  =?  "
                   "and PROD_USOMAX  =? )"
                << QStringList{"OLD_PROD_ID", "OLD_PROD_NOME", "OLD_PROD_MOEDA", "OLD_PROD_USOMAX"};
        }
        QTest::newRow("delete, where-key-only")
            << D << ds::UpdateMode::WhereKeyOnly << "DELETE FROM PROD WHERE (PROD_ID  =? )"
            << QStringList{"OLD_PROD_ID"};
        // Only the assigned fields, in the order of the list.
        for (const auto modo : {ds::UpdateMode::WhereAll, ds::UpdateMode::WhereKeyOnly}) {
            // An insert ignores the update mode and has no WHERE; its parameters carry no OLD_
            // prefix, and PROD_CUSTO and PROD_OBS are left out because alterar never assigns them.
            QTest::addRow("insert, mode %d", int(modo))
                << ds::UpdateKind::Insert << modo
                << "INSERT INTO PROD (PROD_ID, PROD_NOME, PROD_MOEDA, PROD_USOMAX) values (?, ?, ?, ?)"
                << QStringList{"PROD_ID", "PROD_NOME", "PROD_MOEDA", "PROD_USOMAX"};
        }
    }

    // One writer over PROD with all six fields applies the single delta; the test then checks the
    // SQL, the parameter order, the kind the writer recorded, one affected row, and the effect
    // read back from the table.
    void comandos()
    {
        QFETCH(ds::UpdateKind, kind);
        QFETCH(ds::UpdateMode, modo);
        QFETCH(QString, sql);
        QFETCH(QStringList, params);

        auto sd = prodAberto(modo);
        alterar(*sd, kind);
        TNSQLUpdate w;
        w.setSimpleDataSet(sd.get());
        w.setTableName(QStringLiteral("PROD"));
        w.setFieldNames(kProdCampos);
        // AplicarSQLUpdate both builds and runs the statement here: RowsAffected and the reads
        // below depend on it having executed.
        AplicarSQLUpdate(kind, unicaAlteracao(sd->pendingChanges()), w);

        QCOMPARE(w.SQL(), sql);
        QCOMPARE(nomes(w.Params()), params);
        QCOMPARE(w.UpdateKind(), kind);
        QCOMPARE(w.RowsAffected(), qint64(1));
        switch (kind) {
        case ds::UpdateKind::Modify:
            // The 321.5 written by alterar is read back as a Decimal built from 3215000 with scale
            // 4, i.e. 3215000 / 10^4 = 321.5.
            QCOMPARE(valor("select PROD_CUSTO from PROD where PROD_ID = 50").value<fb::Decimal>(),
                     fb::Decimal(3215000, 4));
            break;
        case ds::UpdateKind::Insert:
            // PROD_CUSTO was never assigned on insert, so the new row must hold NULL there.
            QCOMPARE(quantos("select count(*) from PROD where PROD_ID = 60 and PROD_NOME = 'Novo' and PROD_MOEDA = 1 "
                             "and PROD_USOMAX = 80 and PROD_CUSTO is null"),
                     1);
            break;
        case ds::UpdateKind::Delete:
            QCOMPARE(quantos("select count(*) from PROD where PROD_ID = 50"), 0);
            break;
        }
    }

    // A BLOB is written like any field but never compared: a text compare
    // of a BLOB is unreliable and expensive, whatever its flags say.
    void blob_data()
    {
        QTest::addColumn<ds::UpdateMode>("modo");
        QTest::addColumn<QString>("sql");
        // With WhereAll every non-BLOB field is compared; PROD_OBS is absent although the test
        // marked it for WHERE.
        QTest::newRow("where-all")
            << ds::UpdateMode::WhereAll
            << "UPDATE PROD SET PROD_OBS=? WHERE (PROD_ID =?  and PROD_NOME =?  and PROD_CUSTO is "
               "NULL  and PROD_MOEDA =?  and PROD_USOMAX =? )";
        // Under WhereChanged the only changed field is the BLOB itself, so nothing but the key
        // remains to compare.
        QTest::newRow("where-changed") << ds::UpdateMode::WhereChanged
                                       << "UPDATE PROD SET PROD_OBS=? WHERE (PROD_ID =? )";
    }

    void blob()
    {
        QFETCH(ds::UpdateMode, modo);
        QFETCH(QString, sql);
        auto sd = prodAberto(modo);
        // Forces the flag that would otherwise put PROD_OBS into the WHERE, to show the writer
        // still leaves it out.
        sd->fieldByName(QStringLiteral("PROD_OBS")).setInWhere(true);
        QVERIFY(sd->locate(QStringLiteral("PROD_ID"), 50));
        sd->edit();
        sd->fieldByName(QStringLiteral("PROD_OBS")).setValue(QStringLiteral("observação nova"));
        sd->post();

        TNSQLUpdate w;
        w.setSimpleDataSet(sd.get());
        w.setTableName(QStringLiteral("PROD"));
        w.setFieldNames(kProdCampos);
        AplicarSQLUpdate(ds::UpdateKind::Modify, unicaAlteracao(sd->pendingChanges()), w);
        QCOMPARE(w.SQL(), sql);
        QCOMPARE(valor("select PROD_OBS from PROD where PROD_ID = 50").toString(), QStringLiteral("observação nova"));
        // Accepts the applied edit so the modify is no longer pending when the delete is made on
        // the same row.
        sd->mergeChangeLog();

        // A delete never compares the BLOB either.
        sd->deleteRecord();
        const std::vector<ds::DataSet::PendingChange> alteracoes = sd->pendingChanges();
        QCOMPARE(alteracoes.front().delta.kind(), ds::UpdateKind::Delete);
        // The delete compares old values that now match the database, including the new note in
        // neither WHERE, which is why it finds and removes row 50.
        AplicarSQLUpdate(ds::UpdateKind::Delete, alteracoes.front().delta, w);
        QVERIFY(!w.SQL().contains(QStringLiteral("PROD_OBS")));
        QCOMPARE(quantos("select count(*) from PROD where PROD_ID = 50"), 0);
    }

    // A key part whose old value is NULL is matched with IS NULL.
    void chaveNula()
    {
        auto sd = prodAberto(ds::UpdateMode::WhereKeyOnly);
        // Adds PROD_CUSTO to the key, so the key-only WHERE has two terms, one of them with a NULL
        // old value.
        sd->fieldByName(QStringLiteral("PROD_CUSTO")).setInKey(true);
        alterar(*sd, ds::UpdateKind::Delete);
        TNSQLUpdate w;
        w.setSimpleDataSet(sd.get());
        w.setTableName(QStringLiteral("PROD"));
        w.setFieldNames(kProdCampos);
        QString antes;
        // BeforeExecute sees the statement as first built, one placeholder per key part; the
        // checks below show the NULL term becomes IS NULL and loses its parameter only after this
        // callback.
        w.BeforeExecute = [&](TNSQLUpdate& s) { antes = s.SQL() + QStringLiteral(" | %1").arg(s.Params().size()); };
        AplicarSQLUpdate(ds::UpdateKind::Delete, unicaAlteracao(sd->pendingChanges()), w);
        QCOMPARE(antes, QStringLiteral("DELETE FROM PROD WHERE (PROD_ID =? and PROD_CUSTO =?) | 2"));
        QCOMPARE(w.SQL(), QStringLiteral("DELETE FROM PROD WHERE (PROD_ID  =?  and PROD_CUSTO  is NULL )"));
        QCOMPARE(nomes(w.Params()), QStringList{"OLD_PROD_ID"});
        // The one parameter left carries the old key value, 50.
        QCOMPARE(w.Params().first().valor.toInt(), 50);
        QCOMPARE(quantos("select count(*) from PROD where PROD_ID = 50"), 0);
    }

    // Each row fails while the statement is being built: an insert assigning none of the listed
    // fields, a key-only delete whose list has no key, a key-only update with a SET but nothing
    // for the WHERE, and a field the dataset does not have.
    void erros_data()
    {
        QTest::addColumn<ds::UpdateKind>("kind");
        QTest::addColumn<ds::UpdateMode>("modo");
        QTest::addColumn<QString>("campos");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("insert sem campo atribuído")
            << ds::UpdateKind::Insert << ds::UpdateMode::WhereAll << "PROD_CUSTO; PROD_OBS"
            << "Todos os campos estão vazios";
        // Neither PROD_NOME nor PROD_CUSTO is a key field, so a key-only delete has nothing to
        // compare.
        QTest::newRow("delete sem chave")
            << ds::UpdateKind::Delete << ds::UpdateMode::WhereKeyOnly << "PROD_NOME; PROD_CUSTO"
            << "Todos os campos estão vazios";
        QTest::newRow("update sem WHERE")
            << ds::UpdateKind::Modify << ds::UpdateMode::WhereKeyOnly << "PROD_CUSTO; PROD_NOME"
            << "Falta campos para WHERE";
        QTest::newRow("campo desconhecido") << ds::UpdateKind::Modify << ds::UpdateMode::WhereAll << "PROD_ID; PROD_XYZ"
                                            << "Campo PROD_XYZ não encontrado.";
    }

    // Calls Apply directly; the checks afterwards show the error comes before BeforeExecute and
    // before any write.
    void erros()
    {
        QFETCH(ds::UpdateKind, kind);
        QFETCH(ds::UpdateMode, modo);
        QFETCH(QString, campos);
        QFETCH(QString, mensagem);
        auto sd = prodAberto(modo);
        alterar(*sd, kind);
        TNSQLUpdate w;
        w.setSimpleDataSet(sd.get());
        w.setTableName(QStringLiteral("PROD"));
        w.setFieldNames(campos);
        bool executou = false;
        w.BeforeExecute = [&](TNSQLUpdate&) { executou = true; };
        try {
            w.Apply(kind, unicaAlteracao(sd->pendingChanges()));
            QFAIL("sem erro");
        } catch (const fb::Error& e) {
            QCOMPARE(e.message(), mensagem);
        }
        QVERIFY(!executou);
        // Row 50 still exists with a NULL cost, which holds for all three kinds: nothing was
        // updated, inserted over or deleted.
        QCOMPARE(quantos("select count(*) from PROD where PROD_ID = 50 and PROD_CUSTO is null"), 1);
    }

    // A writer with no dataset or provider set cannot read its fields, and Apply raises "DataSet
    // indefinido.".
    void semOrigem()
    {
        auto sd = prodAberto();
        alterar(*sd, ds::UpdateKind::Modify);
        TNSQLUpdate w;
        w.setTableName(QStringLiteral("PROD"));
        w.setFieldNames(kProdCampos);
        try {
            w.Apply(ds::UpdateKind::Modify, unicaAlteracao(sd->pendingChanges()));
            QFAIL("sem erro");
        } catch (const fb::Error& e) {
            QCOMPARE(e.message(), QStringLiteral("DataSet indefinido."));
        }
    }

    // A change of a field the writer does not list leaves nothing to write.
    void nadaAEscrever()
    {
        auto sd = prodAberto();
        alterar(*sd, ds::UpdateKind::Modify);
        TNSQLUpdate w;
        w.setSimpleDataSet(sd.get());
        w.setTableName(QStringLiteral("PROD"));
        // The list omits PROD_CUSTO, the only field alterar changes, so there is no SET to build.
        w.setFieldNames(QStringLiteral("PROD_ID; PROD_NOME"));
        QStringList eventos;
        w.BeforeExecute = [&](TNSQLUpdate& s) { eventos << QStringLiteral("antes:") + s.SQL(); };
        // Both callbacks still run with an empty statement; RowsAffected stays 0 here, unlike the
        // -1 left after a failed execution in nenhumaLinha.
        w.AfterExecute = [&](TNSQLUpdate& s) { eventos << QStringLiteral("depois:%1").arg(s.RowsAffected()); };
        w.Apply(ds::UpdateKind::Modify, unicaAlteracao(sd->pendingChanges()));
        QCOMPARE(w.SQL(), QString());
        QVERIFY(w.Params().isEmpty());
        QCOMPARE(w.RowsAffected(), qint64(0));
        QCOMPARE(eventos, (QStringList{"antes:", "depois:0"}));
    }

    // The row was changed or deleted by someone else after it was read.
    void nenhumaLinha_data()
    {
        QTest::addColumn<ds::UpdateKind>("kind");
        QTest::addColumn<QString>("outro");
        QTest::newRow("update de linha alterada")
            << ds::UpdateKind::Modify << "update PROD set PROD_NOME = 'Outro' where PROD_ID = 50";
        QTest::newRow("delete de linha excluída") << ds::UpdateKind::Delete << "delete from PROD where PROD_ID = 50";
    }

    void nenhumaLinha()
    {
        QFETCH(ds::UpdateKind, kind);
        QFETCH(QString, outro);
        auto sd = prodAberto(ds::UpdateMode::WhereAll);
        alterar(*sd, kind);
        // Changes the row behind the dataset's back, so the WHERE built from old values under
        // WhereAll (which compares PROD_NOME) matches no row.
        executarSql(*m_con, {outro});
        TNSQLUpdate w;
        w.setSimpleDataSet(sd.get());
        w.setTableName(QStringLiteral("PROD"));
        w.setFieldNames(kProdCampos);
        bool depois = false;
        w.AfterExecute = [&](TNSQLUpdate&) { depois = true; };
        try {
            AplicarSQLUpdate(kind, unicaAlteracao(sd->pendingChanges()), w);
            QFAIL("sem erro");
        } catch (const fb::Error& e) {
            QCOMPARE(e.message(), QStringLiteral("Erro de Atualização"));
        }
        // A statement that affects no row is raised as "Erro de Atualização"; RowsAffected is left
        // at -1 and AfterExecute does not run.
        QCOMPARE(w.RowsAffected(), qint64(-1));
        QVERIFY(!depois);
    }

    // Several writers of one change: one unit; details are deleted first.
    void variosEscritores_data()
    {
        // useTransaction asks AplicarSQLUpdates to wrap its writers; ambiente opens a
        // TransactionScope first so the writers run inside already open work.
        QTest::addColumn<bool>("useTransaction");
        QTest::addColumn<bool>("ambiente");
        QTest::addColumn<double>("custoFicou");  // PROD_CUSTO of raw material 50 afterwards, -1 for NULL
        // The second writer fails, and the first writer's cost update is undone with it, so the
        // cost stays NULL.
        QTest::newRow("transação própria") << true << false << -1.0;
        QTest::newRow("savepoint da transação aberta") << true << true << -1.0;
        // Without a transaction the first writer's 321.5 stays written even though the call
        // throws.
        QTest::newRow("sem transação") << false << false << 321.5;
    }

    void variosEscritores()
    {
        QFETCH(bool, useTransaction);
        QFETCH(bool, ambiente);
        QFETCH(double, custoFicou);
        auto sd = prodAberto(ds::UpdateMode::WhereKeyOnly);
        alterar(*sd, ds::UpdateKind::Modify);
        TNSQLUpdate custo;
        custo.setSimpleDataSet(sd.get());
        custo.setTableName(QStringLiteral("PROD"));
        custo.setFieldNames(QStringLiteral("PROD_ID; PROD_CUSTO"));
        // Its statement fails at execution, after custo has already run, which is what makes the
        // rollback observable.
        TNSQLUpdate quebrado;  // a table the database does not have
        quebrado.setSimpleDataSet(sd.get());
        quebrado.setTableName(QStringLiteral("NAO_EXISTE"));
        quebrado.setFieldNames(QStringLiteral("PROD_ID; PROD_CUSTO"));

        std::unique_ptr<fb::TransactionScope> externa;
        if (ambiente) {
            externa = std::make_unique<fb::TransactionScope>(*m_con);
            // Work done in the outer scope before the writers run; it must survive their failure
            // once the outer scope commits.
            externa->transaction().executeImmediate(
                QStringLiteral("update PROD set PROD_NOME = 'Antes' where PROD_ID = 2"));
        }
        QVERIFY_THROWS_EXCEPTION(fb::Error,
                                 AplicarSQLUpdates(ds::UpdateKind::Modify, unicaAlteracao(sd->pendingChanges()),
                                                   {&custo, &quebrado}, useTransaction));
        if (externa) {
            externa->commit();
            // The surrounding work survives the writers' failure.
            QCOMPARE(valor("select PROD_NOME from PROD where PROD_ID = 2").toString(), QStringLiteral("Antes"));
        }
        const QVariant v = valor("select PROD_CUSTO from PROD where PROD_ID = 50");
        // NULL is mapped to -1 so it can be compared with the custoFicou column.
        QCOMPARE(v.isNull() ? -1.0 : v.toDouble(), custoFicou);
    }

    // Writers run in list order, and in reverse for a delete, so a detail
    // row goes before its master (raw material 50 gets a composition row
    // that the cascade of its foreign key would otherwise take away first).
    void ordemDosEscritores_data()
    {
        QTest::addColumn<ds::UpdateKind>("kind");
        QTest::addColumn<QStringList>("ordem");
        QTest::newRow("modify") << ds::UpdateKind::Modify << QStringList{"PROD", "RELPRODNUTR"};
        QTest::newRow("delete") << ds::UpdateKind::Delete << QStringList{"RELPRODNUTR", "PROD"};
    }

    void ordemDosEscritores()
    {
        QFETCH(ds::UpdateKind, kind);
        QFETCH(QStringList, ordem);
        // Gives raw material 50 a composition row, so the detail writer has a row of its own to
        // delete.
        executarSql(*m_con,
                    {QStringLiteral("insert into RelProdNutr (Prod_Id, Nutr_Id, RelProdNutr_Qt) values (50, 1, 7)")});
        auto sd = prodAberto(ds::UpdateMode::WhereKeyOnly);
        alterar(*sd, kind);
        QStringList vistos;
        TNSQLUpdate mestre;
        TNSQLUpdate detalhe;
        for (TNSQLUpdate* w : {&mestre, &detalhe}) {
            w->setSimpleDataSet(sd.get());
            // Each writer records its table just before it runs, giving the order of execution;
            // this fires even for a writer with nothing to write, as nadaAEscrever shows.
            w->BeforeExecute = [&vistos](TNSQLUpdate& s) { vistos << s.TableName(); };
        }
        mestre.setTableName(QStringLiteral("PROD"));
        mestre.setFieldNames(QStringLiteral("PROD_ID; PROD_CUSTO"));
        detalhe.setTableName(QStringLiteral("RELPRODNUTR"));
        detalhe.setFieldNames(QStringLiteral("PROD_ID"));  // nothing of it changes on a modify

        AplicarSQLUpdates(kind, unicaAlteracao(sd->pendingChanges()), {&mestre, &detalhe});
        QCOMPARE(vistos, ordem);
        // A modify leaves one PROD row and one composition row; a delete removes both, the detail
        // by its own writer before its master.
        const int esperado = kind == ds::UpdateKind::Delete ? 0 : 1;
        QCOMPARE(quantos("select count(*) from PROD where PROD_ID = 50"), esperado);
        QCOMPARE(quantos("select count(*) from RELPRODNUTR where PROD_ID = 50"), esperado);
    }

    // A composition grid: every nutrient of raw material 1 (Ureia: N 45),
    // stored through a before-update-record handler and the writer.
    void gradeOuterJoin_data()
    {
        // tipo is the value TipoAlteracao returns; the handler below maps 1 to update, 2 to
        // insert, 3 to delete and anything else to no statement.
        QTest::addColumn<int>("nutr");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QVariant>("novo");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("linhas");  // composition rows of raw material 1 afterwards
        const QString qt = QStringLiteral("RELPRODNUTR_QT");
        // Nutrient 1 already has a content row for raw material 1, so changing the number updates
        // it and the row count stays 1.
        QTest::newRow("número para número: update")
            << 1 << qt << QVariant(50) << 1
            << "UPDATE RELPRODNUTR SET RELPRODNUTR_QT=? WHERE (PROD_ID =?  and NUTR_ID =? )" << 1;
        // Nutrient 2 has no content row, so giving it a number inserts one, and raw material 1
        // then has 2 rows.
        QTest::newRow("vazio para número: insert")
            << 2 << qt << QVariant(12) << 2
            << "INSERT INTO RELPRODNUTR (PROD_ID, NUTR_ID, RELPRODNUTR_QT) values (?, ?, ?)" << 2;
        // Clearing nutrient 1's number deletes its row, leaving 0.
        QTest::newRow("número para vazio: delete")
            << 1 << qt << QVariant() << 3 << "DELETE FROM RELPRODNUTR WHERE (PROD_ID  =?  and NUTR_ID  =? )" << 0;
        // Changing only the name is type 0: no statement runs and the writer's SQL stays empty.
        QTest::newRow("só o nome: nada") << 1 << QStringLiteral("NUTR_NOME") << QVariant(QStringLiteral("Azoto")) << 0
                                         << QString() << 1;
    }

    void gradeOuterJoin()
    {
        QFETCH(int, nutr);
        QFETCH(QString, campo);
        QFETCH(QVariant, novo);
        QFETCH(int, tipo);
        QFETCH(QString, sql);
        QFETCH(int, linhas);

        TNSimpleDataSet sd(*m_con);
        sd.setCommandText(kGradeSql);
        // The one parameter fills both the join condition and the PROD_ID column, so new
        // composition rows get raw material 1.
        sd.setParam(QStringLiteral("PROD_ID"), 1);
        sd.DataSetProvider().setUpdateMode(ds::UpdateMode::WhereKeyOnly);
        sd.open();
        // Every nutrient is listed whether or not it has content, 3 in this database.
        QCOMPARE(sd.recordCount(), 3);
        // The provider takes NUTR as its own table, which is why the composition columns must be
        // marked for the writer.
        QCOMPARE(sd.DataSetProvider().updateTableName(), QStringLiteral("NUTR"));
        // The composition columns come from another table (or from a
        // parameter): the form marks them for its writer.
        for (const char* nome : {"PROD_ID", "NUTR_ID", "RELPRODNUTR_QT"}) {
            ds::Field& f = sd.fieldByName(QString::fromLatin1(nome));
            f.setInUpdate(true);
            f.setInWhere(true);
            // PROD_ID and NUTR_ID form the key of the composition row; RELPRODNUTR_QT is written
            // and compared but not part of the key.
            f.setInKey(qstrcmp(nome, "RELPRODNUTR_QT") != 0);
        }

        TNSQLUpdate w;
        w.setSimpleDataSet(&sd);
        w.setTableName(QStringLiteral("RELPRODNUTR"));
        w.setFieldNames(QStringLiteral("PROD_ID; NUTR_ID; RELPRODNUTR_QT"));
        int tipoVisto = -1;
        QStringList comandos;
        // applied is set for every record; the last check of the test shows that the provider then
        // writes nothing of its own to NUTR.
        sd.DataSetProvider().beforeUpdateRecord = [&](const ds::DeltaRecord& delta, ds::UpdateKind kind,
                                                      fb::Transaction&, bool& applied) {
            applied = true;
            if (kind != ds::UpdateKind::Modify)
                return;
            // Chooses from how RELPRODNUTR_QT changed in the delta, so a change to another column
            // gives no statement.
            tipoVisto = TipoAlteracao(delta, QStringLiteral("RELPRODNUTR_QT"));
            switch (tipoVisto) {
            case 1:
                AplicarSQLUpdate(ds::UpdateKind::Modify, delta, w);
                break;
            case 2:
                AplicarSQLUpdate(ds::UpdateKind::Insert, delta, w);
                break;
            case 3:
                AplicarSQLUpdate(ds::UpdateKind::Delete, delta, w);
                break;
            default:
                break;
            }
            // Recorded even for type 0, when the writer has never run and its SQL is still empty.
            comandos << w.SQL();
        };

        QVERIFY(sd.locate(QStringLiteral("NUTR_ID"), nutr));
        sd.edit();
        sd.fieldByName(campo).setValue(novo);
        sd.post();
        // The call returns 0 in every row, and changeCount 0 afterwards shows the edit is no
        // longer pending.
        QCOMPARE(sd.applyUpdates(-1), 0);

        QCOMPARE(tipoVisto, tipo);
        QCOMPARE(comandos, QStringList{sql});
        QCOMPARE(sd.changeCount(), 0);
        QCOMPARE(quantos("select count(*) from RELPRODNUTR where PROD_ID = 1"), linhas);
        // Only when a number was written is there a content row to read back.
        if (campo == QLatin1String("RELPRODNUTR_QT") && !novo.isNull()) {
            QCOMPARE(valor(QStringLiteral("select RELPRODNUTR_QT from RELPRODNUTR where PROD_ID = 1 and NUTR_ID = %1")
                               .arg(nutr))
                         .toDouble(),
                     novo.toDouble());
        }
        // The provider wrote nothing of its own to the nutrient table.
        QCOMPARE(quantos("select count(*) from NUTR where NUTR_NOME = 'Azoto'"), 0);
    }
};

QTEST_GUILESS_MAIN(TstSqlUpdate)
#include "tst_sqlupdate.moc"
