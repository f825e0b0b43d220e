// The provider on a real embedded database: reading a query into a dataset
// and writing its changes back; and the dataset helpers that lists and
// selection grids use (reopen-and-relocate, loops and selections).
#include "tests/support/BancoPequeno.h"
#include "tests/support/FixtureSql.h"

#include "data/dataset/DataSet.h"
#include "data/dataset/Provider.h"
#include "data/dataset/ReabrirLocalizar.h"
#include "data/dataset/TNLoopDataSet.h"
#include "data/dataset/TNSimpleDataSet.h"
#include "data/firebird/Decimal.h"
#include "data/firebird/FbError.h"
#include "data/firebird/FbQuery.h"
#include "data/firebird/FbTransaction.h"

#include <QtTest>

#include <memory>

// Tests the dataset provider against a small database that BancoPequeno opens before each test
// run, with init adding PROD row 50 ('Avulso', NULL cost), and cleanup closes. The reading tests
// check how the provider picks the update table, gathers named parameters, types each column with
// its update/where/key flags, and reuses fields made before open. The writing tests edit a
// TNSimpleDataSet through aberto, mudar and incluir, call applyUpdates, then check the tables with
// quantos and valor across update modes, conflicts, reconcile actions and enclosing transactions.
// The last tests cover ReabrirLocalizar after a record dialog and the TNLoopDataSet helpers, which
// must put the cursor back and re-enable controls. The Q_DECLARE_METATYPE lines let these enums
// travel through QTest data columns.
Q_DECLARE_METATYPE(ds::FieldType)
Q_DECLARE_METATYPE(ds::UpdateMode)
Q_DECLARE_METATYPE(ds::ReconcileAction)

namespace {

// Shared query over every PROD column the writing tests change, ordered by key; aberto(kProdSql)
// therefore gives fields for PROD_NOME, PROD_CUSTO and PROD_OBS.
const QString kProdSql = QStringLiteral(
    "select PROD_ID, PROD_NOME, PROD_CUSTO, PROD_MOEDA, PROD_USOMAX, PROD_OBS from PROD order by PROD_ID");

// Builds a Decimal from an unscaled integer and a scale, so dec(123456, 4) is 12.3456, the
// numeric(18,4) PRECO value inserted in tiposEFlags.
QVariant dec(qint64 unscaled, int scale)
{
    return QVariant::fromValue(fb::Decimal(unscaled, scale));
}

}  // namespace

class TstProvider : public QObject, private BancoPequeno {
    Q_OBJECT

private:
    // Returns an already opened dataset on the fixture connection, owned by the caller; the update
    // mode must be set on its provider before open, and defaults to WhereAll.
    std::unique_ptr<TNSimpleDataSet> aberto(const QString& sql, ds::UpdateMode modo = ds::UpdateMode::WhereAll)
    {
        auto sd = std::make_unique<TNSimpleDataSet>(*m_con);
        sd->setObjectName(QStringLiteral("sdTeste"));
        sd->setCommandText(sql);
        sd->DataSetProvider().setUpdateMode(modo);
        sd->open();
        return sd;
    }

    // Throws instead of returning false, so a missing fixture row fails the test rather than
    // editing whichever record is current. Each call posts one edit; two calls on the same record
    // still count as one pending change, as aplicar shows (three changes for insert, two edits and
    // delete).
    static void mudar(ds::DataSet& d, int prodId, const QString& campo, const QVariant& v)
    {
        if (!d.locate(QStringLiteral("PROD_ID"), prodId))
            throw std::runtime_error("registro de teste ausente");
        d.edit();
        d.fieldByName(campo).setValue(v);
        d.post();
    }

    // Sets the columns the table needs for an insert; PROD_CUSTO and PROD_OBS are left unset and,
    // as aplicar checks, end up NULL in the database.
    static void incluir(ds::DataSet& d, int prodId, const QString& nome)
    {
        d.append();
        d.fieldByName(QStringLiteral("PROD_ID")).setValue(prodId);
        d.fieldByName(QStringLiteral("PROD_NOME")).setValue(nome);
        d.fieldByName(QStringLiteral("PROD_MOEDA")).setValue(0);
        d.fieldByName(QStringLiteral("PROD_USOMAX")).setValue(100);
        d.post();
    }

private slots:
    // QtTest calls this before every test function and every data row, so each row starts from a
    // fresh database holding row 50, whose NULL cost and name 'Avulso' parametros, aplicar and
    // reabrirLocalizar rely on.
    void init()
    {
        abrirBanco({QStringLiteral("insert into Prod (Prod_Id, Prod_Nome, Prod_Custo, Prod_Moeda, Prod_UsoMax) "
                                   "values (50, 'Avulso', NULL, 0, 90)")});
    }

    // Runs after every row, including failed ones, so tables a row creates (TIPOS) never collide
    // with the next row.
    void cleanup() { fecharBanco(); }

    // --- reading -----------------------------------------------------------------

    void tabelaDeAtualizacao_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("tabela");
        // The expected table is the first one after the top-level FROM, upper-cased unless quoted.
        QTest::newRow("simples") << "select * from Prod"
                                 << "PROD";
        QTest::newRow("com apelido e junção") << "select P.Prod_Id from Prod P join Cli C on C.Cli_Id = 1"
                                              << "PROD";
        // The FROM inside the sub-select and in extract(year from ...) must be skipped; only the
        // outer FROM counts.
        QTest::newRow("sub-select e extract antes") << "select (select count(*) from Nutr) n,\n"
                                                       "extract(year from f.Form_DataCad) a\nfrom Form f"
                                                    << "FORM";
        // FROM inside a block comment, a string literal or a line comment is ignored, and the real
        // FROM may sit on its own line.
        QTest::newRow("texto e comentário com from") << "/* from X */ select 'from Y' a -- from Z\nFROM\n  RelFormProd"
                                                     << "RELFORMPROD";
        QTest::newRow("comentário depois do from") << "select * from /* tabela */ Nutr n"
                                                   << "NUTR";
        // A quoted identifier keeps its case, so the result is Prod, not PROD.
        QTest::newRow("nome entre aspas") << "select * from \"Prod\" p"
                                          << "Prod";
        // FROM_ID and FROMA only contain the word, so they must not be taken for the keyword.
        QTest::newRow("coluna com from no nome") << "select FROM_ID, x.FROMA from Cli x"
                                                 << "CLI";
        QTest::newRow("tabela do sistema") << "select 1 from rdb$database"
                                           << "RDB$DATABASE";
    }

    void tabelaDeAtualizacao()
    {
        QFETCH(QString, sql);
        QFETCH(QString, tabela);
        ds::Provider p(*m_con, sql);
        QCOMPARE(p.updateTableName(), tabela);
        // An explicit name overrides the parsed one, whatever the query says.
        p.setUpdateTableName(QStringLiteral("RELPRODNUTR"));
        QCOMPARE(p.updateTableName(), QStringLiteral("RELPRODNUTR"));
    }

    void parametros()
    {
        // Parameter names are upper-cased and merged case-insensitively in first-seen order, so
        // :Prod_Id and :PROD_ID become one entry: {"PROD_ID", "NOME"}.
        ds::Provider p(*m_con, QStringLiteral("select PROD_ID from PROD where PROD_ID = :Prod_Id or PROD_NOME = :nome "
                                              "or PROD_ID = :PROD_ID order by PROD_ID"));
        QCOMPARE(p.paramNames(), (QStringList{"PROD_ID", "NOME"}));
        ds::DataSet d;
        d.setProvider(&p);
        d.open();  // parameters never set are NULL: nothing matches
        QCOMPARE(d.recordCount(), 0);
        d.close();
        // Setting a parameter on the dataset, in any case, lands on the provider under its
        // upper-case name.
        d.setParam(QStringLiteral("prod_id"), 2);
        QCOMPARE(p.param(QStringLiteral("PROD_ID")).toInt(), 2);
        d.open();
        QCOMPARE(d.recordCount(), 1);
        QCOMPARE(d.fieldByName(QStringLiteral("PROD_ID")).asInteger(), 2);
        d.close();
        // Now PROD_ID = 2 matches row 2 and PROD_NOME = 'Avulso' matches row 50 from init, hence
        // two records.
        p.setParam(QStringLiteral("Nome"), QStringLiteral("Avulso"));
        d.open();
        QCOMPARE(d.recordCount(), 2);
        d.close();
        // Clearing puts every parameter back to NULL, so no condition of the OR can match.
        p.clearParams();
        d.open();
        QCOMPARE(d.recordCount(), 0);
    }

    void tiposEFlags_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<ds::FieldType>("tipo");
        QTest::addColumn<int>("tamanho");
        QTest::addColumn<bool>("required");
        QTest::addColumn<QString>("flags");  // in-update, in-where, in-key as U, W, K
        QTest::addColumn<QString>("origem");
        QTest::addColumn<QVariant>("valor");
        using T = ds::FieldType;
        // ID is the primary key and NOT NULL, so it is required and the only row flagged K.
        QTest::newRow("ID") << "ID" << T::Integer << 0 << true << "UWK"
                            << "TIPOS.ID" << QVariant(1);
        QTest::newRow("PEQ") << "PEQ" << T::Integer << 0 << false << "UW"
                             << "TIPOS.PEQ" << QVariant(7);
        QTest::newRow("GRANDE") << "GRANDE" << T::LargeInt << 0 << false << "UW"
                                << "TIPOS.GRANDE" << QVariant(qlonglong(9000000000LL));
        // For numeric(18,4) the size is the scale, 4; for varchar(30) and char(2) below it is the
        // length.
        QTest::newRow("PRECO") << "PRECO" << T::Decimal << 4 << true << "UW"
                               << "TIPOS.PRECO" << dec(123456, 4);
        QTest::newRow("TAXA") << "TAXA" << T::Float << 0 << false << "UW"
                              << "TIPOS.TAXA" << QVariant(0.25);
        QTest::newRow("FRAC") << "FRAC" << T::Float << 0 << false << "UW"
                              << "TIPOS.FRAC" << QVariant(0.5);
        QTest::newRow("NOME") << "NOME" << T::String << 30 << true << "UW"
                              << "TIPOS.NOME" << QVariant(QStringLiteral("Ação"));
        QTest::newRow("SIGLA") << "SIGLA" << T::String << 2 << false << "UW"
                               << "TIPOS.SIGLA" << QVariant("A");
        // The text blob is written but never compared, so it has U without W.
        QTest::newRow("OBS") << "OBS" << T::Memo << 0 << false << "U"
                             << "TIPOS.OBS" << QVariant("texto longo");
        QTest::newRow("QUANDO") << "QUANDO" << T::DateTime << 0 << false << "UW"
                                << "TIPOS.QUANDO" << QVariant(QDateTime(QDate(2024, 5, 10), QTime(13, 45)));
        QTest::newRow("DIA") << "DIA" << T::DateTime << 0 << false << "UW"
                             << "TIPOS.DIA" << QVariant(QDateTime(QDate(2024, 5, 10), QTime(0, 0)));
        QTest::newRow("HORA") << "HORA" << T::DateTime << 0 << false << "UW"
                              << "TIPOS.HORA" << QVariant(QDateTime(QDate(1899, 12, 30), QTime(8, 30)));
        QTest::newRow("ATIVO") << "ATIVO" << T::Boolean << 0 << false << "UW"
                               << "TIPOS.ATIVO" << QVariant(true);
        // Another table's column, NOT NULL there: read, never written.
        QTest::newRow("CLI_NOME") << "CLI_NOME" << T::String << 60 << false << ""
                                  << "CLI.CLI_NOME" << QVariant("Fazenda A");
        // A computed column has no origin and no flags, yet is typed from its result: 12.3456 * 2
        // = 24.6912, i.e. dec(246912, 4).
        QTest::newRow("expressão") << "DOBRO" << T::Decimal << 4 << false << ""
                                   << "" << dec(246912, 4);
    }

    void tiposEFlags()
    {
        QFETCH(QString, campo);
        QFETCH(ds::FieldType, tipo);
        QFETCH(int, tamanho);
        QFETCH(bool, required);
        QFETCH(QString, flags);
        QFETCH(QString, origem);
        QFETCH(QVariant, valor);
        // The table is made inside each row, since init gives each row a new database.
        executarSql(*m_con, {QStringLiteral("create table TIPOS (ID integer not null, PEQ smallint, GRANDE bigint, "
                                            "PRECO numeric(18,4) not null, TAXA double precision, FRAC float, "
                                            "NOME varchar(30) not null, SIGLA char(2), OBS blob sub_type text, "
                                            "QUANDO timestamp, DIA date, HORA time, ATIVO boolean, "
                                            "constraint PK_TIPOS primary key (ID))")});
        executarSql(*m_con,
                    {QStringLiteral("insert into TIPOS values (1, 7, 9000000000, 12.3456, 0.25, 0.5, 'Ação', 'A', "
                                    "'texto longo', '2024-05-10 13:45:00', '2024-05-10', '08:30:00', true)")});
        // The left join keeps the TIPOS row even if no CLI row matches, and TIPOS is still the
        // update table because it follows the outer FROM.
        auto sd = aberto(QStringLiteral("select T.*, C.CLI_NOME, T.PRECO * 2 as DOBRO from TIPOS T "
                                        "left join CLI C on C.CLI_ID = T.ID"));
        QCOMPARE(sd->DataSetProvider().updateTableName(), QStringLiteral("TIPOS"));
        QCOMPARE(sd->recordCount(), 1);
        const ds::Field& f = sd->fieldByName(campo);
        QCOMPARE(f.type(), tipo);
        QCOMPARE(f.size(), tamanho);
        QCOMPARE(f.required(), required);
        // Builds the flag string in the same U, W, K order as the data column.
        QCOMPARE(QString(f.inUpdate() ? "U" : "") + (f.inWhere() ? "W" : "") + (f.inKey() ? "K" : ""), flags);
        QCOMPARE(f.origin(), origem);
        QCOMPARE(f.kind(), ds::FieldKind::Data);
        QCOMPARE(f.value(), valor);
    }

    void chaveComposta()
    {
        // Both key columns of RELPRODNUTR must be found as key; the joined NUTR_NOME and the plain
        // quantity column must not.
        auto sd =
            aberto(QStringLiteral("select R.*, N.NUTR_NOME from RELPRODNUTR R join NUTR N on N.NUTR_ID = R.NUTR_ID"));
        QVERIFY(sd->fieldByName(QStringLiteral("PROD_ID")).inKey());
        QVERIFY(sd->fieldByName(QStringLiteral("NUTR_ID")).inKey());
        QVERIFY(!sd->fieldByName(QStringLiteral("RELPRODNUTR_QT")).inKey());
        QVERIFY(!sd->fieldByName(QStringLiteral("NUTR_NOME")).inKey());
        QCOMPARE(sd->recordCount(), 2);
    }

    // Fields the form created before opening keep what the form set.
    void camposExistentes()
    {
        TNSimpleDataSet sd(*m_con);
        sd.setCommandText(kProdSql);
        // A Float field over a numeric column: after open the value must come back as a double,
        // not a Decimal.
        ds::Field& custo = sd.addField(QStringLiteral("PROD_CUSTO"), ds::FieldType::Float);
        custo.setInWhere(false);
        custo.setDisplayLabel(QStringLiteral("Custo"));
        // A calculated field has no query column, so open must not demand one for it.
        sd.addField(QStringLiteral("DUPLO"), ds::FieldType::Float, 0, ds::FieldKind::Calculated);
        sd.open();
        // The pre-made field object is reused, same address, so its inWhere and label settings
        // survive open.
        QCOMPARE(&sd.fieldByName(QStringLiteral("PROD_CUSTO")), &custo);
        QVERIFY(!custo.inWhere());
        QCOMPARE(custo.displayLabel(), QStringLiteral("Custo"));
        QVERIFY(sd.locate(QStringLiteral("PROD_ID"), 1));
        QCOMPARE(custo.value().typeId(), QMetaType::Double);
        QCOMPARE(custo.asFloat(), 2500.0);
        QVERIFY(sd.findField(QStringLiteral("PROD_OBS")));  // the rest came from the query

        // Reopened over the same fields: nothing is created twice.
        const int campos = sd.fieldCount();
        sd.close();
        // Reopening must reuse the fields from the first open; fieldCount would grow if query
        // fields were added again.
        sd.open();
        QCOMPARE(sd.fieldCount(), campos);

        // A data field the query does not return is a mistake in the form.
        sd.close();
        // PROD_CUSTO was made as a data field, and this query does not return it, so open must
        // raise fb::Error naming it.
        sd.setCommandText(QStringLiteral("select PROD_ID from PROD"));
        try {
            sd.open();
            QFAIL("sem erro");
        } catch (const fb::Error& e) {
            QCOMPARE(e.message(), QStringLiteral("Campo PROD_CUSTO não encontrado no resultado da consulta."));
        }
    }

    // --- writing -----------------------------------------------------------------

    // Insert, modify and delete in one apply; the delete's NULL cost is
    // matched with IS NULL where the mode compares it.
    void aplicar_data()
    {
        QTest::addColumn<ds::UpdateMode>("modo");
        QTest::newRow("where-all") << ds::UpdateMode::WhereAll;
        QTest::newRow("where-changed") << ds::UpdateMode::WhereChanged;
        QTest::newRow("where-key-only") << ds::UpdateMode::WhereKeyOnly;
    }

    void aplicar()
    {
        QFETCH(ds::UpdateMode, modo);
        auto sd = aberto(kProdSql, modo);
        incluir(*sd, 62, QStringLiteral("Novo"));
        mudar(*sd, 2, QStringLiteral("PROD_CUSTO"), 1500);
        mudar(*sd, 2, QStringLiteral("PROD_OBS"), QStringLiteral("nota"));
        QVERIFY(sd->locate(QStringLiteral("PROD_ID"), 50));
        sd->deleteRecord();
        // Three pending changes: the insert, record 2 (two edits merged) and the delete of row 50.
        QCOMPARE(sd->changeCount(), 3);

        QStringList depois;
        // The hook runs once per applied record, after its statement, inside the apply's
        // transaction; the kinds are recorded as numbers.
        sd->DataSetProvider().afterUpdateRecord = [&](const ds::DeltaRecord&, ds::UpdateKind kind, fb::Transaction&) {
            depois << QString::number(int(kind));
        };
        // The result is the error count; -1 as the limit is used wherever errors must not undo the
        // rest.
        QCOMPARE(sd->applyUpdates(-1), 0);
        QCOMPARE(depois, (QStringList{"2", "1", "0"}));  // deletions first
        QCOMPARE(sd->changeCount(), 0);
        QCOMPARE(quantos("select count(*) from PROD where PROD_ID = 62 and PROD_NOME = 'Novo' and PROD_USOMAX = 100 "
                         "and PROD_CUSTO is null and PROD_OBS is null"),
                 1);
        // The 1500 posted as an integer is stored as numeric(…,4), that is 1500.0000,
        // Decimal(15000000, 4).
        QCOMPARE(valor("select PROD_CUSTO from PROD where PROD_ID = 2").value<fb::Decimal>(), fb::Decimal(15000000, 4));
        QCOMPARE(valor("select PROD_OBS from PROD where PROD_ID = 2").toString(), QStringLiteral("nota"));
        QCOMPARE(quantos("select count(*) from PROD where PROD_ID = 50"), 0);

        // Applied values are the new originals: a second change compares with them.
        mudar(*sd, 2, QStringLiteral("PROD_CUSTO"), 1600);
        // With WhereAll or WhereChanged the update compares PROD_CUSTO with 1500; if the original
        // were still the pre-apply cost, no row would match and this would return 1.
        QCOMPARE(sd->applyUpdates(-1), 0);
        QCOMPARE(valor("select PROD_CUSTO from PROD where PROD_ID = 2").value<fb::Decimal>(), fb::Decimal(16000000, 4));
    }

    // A column renamed in the query is written under its own name.
    void colunaRenomeada()
    {
        // The alias NOME maps back to PROD.PROD_NOME through its origin, which the update
        // statement must use.
        auto sd = aberto(QStringLiteral("select PROD_ID, PROD_NOME as NOME from PROD"), ds::UpdateMode::WhereAll);
        QCOMPARE(sd->fieldByName(QStringLiteral("NOME")).origin(), QStringLiteral("PROD.PROD_NOME"));
        mudar(*sd, 2, QStringLiteral("NOME"), QStringLiteral("Superfosfato"));
        QCOMPARE(sd->applyUpdates(-1), 0);
        QCOMPARE(valor("select PROD_NOME from PROD where PROD_ID = 2").toString(), QStringLiteral("Superfosfato"));
    }

    // Someone else renamed raw material 1 after it was read.
    void concorrencia_data()
    {
        QTest::addColumn<ds::UpdateMode>("modo");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QVariant>("novo");
        QTest::addColumn<int>("erros");
        QTest::newRow("where-all, outro campo") << ds::UpdateMode::WhereAll << "PROD_CUSTO" << QVariant(99) << 1;
        QTest::newRow("where-changed, outro campo")
            << ds::UpdateMode::WhereChanged << "PROD_CUSTO" << QVariant(99) << 0;
        QTest::newRow("where-changed, mesmo campo")
            << ds::UpdateMode::WhereChanged << "PROD_NOME" << QVariant("Ureia Y") << 1;
        QTest::newRow("where-key-only, mesmo campo")
            << ds::UpdateMode::WhereKeyOnly << "PROD_NOME" << QVariant("Ureia Y") << 0;
    }

    void concorrencia()
    {
        QFETCH(ds::UpdateMode, modo);
        QFETCH(QString, campo);
        QFETCH(QVariant, novo);
        QFETCH(int, erros);
        auto sd = aberto(kProdSql, modo);
        // Changes the stored name of row 1 after the dataset read it, so its original PROD_NOME no
        // longer matches.
        executarSql(*m_con, {QStringLiteral("update PROD set PROD_NOME = 'Ureia X' where PROD_ID = 1")});
        mudar(*sd, 1, campo, novo);
        QStringList mensagens;
        // The handler only records messages and leaves the action at its default.
        sd->onReconcileError = [&](ds::DataSet&, const fb::Error& e, const ds::DeltaRecord&, ds::UpdateKind,
                                   ds::ReconcileAction&) { mensagens << e.message(); };
        // WhereAll compares PROD_NOME too and finds no row; WhereChanged compares only the changed
        // column, so a cost edit passes and a name edit fails; WhereKeyOnly compares just the key
        // and overwrites.
        QCOMPARE(sd->applyUpdates(-1), erros);
        QCOMPARE(mensagens, erros ? QStringList{"Erro de Atualização"} : QStringList{});
        QCOMPARE(sd->changeCount(), erros);  // a refused change stays pending
    }

    // Three changes, the middle one refused by the database (a duplicate name).
    void reconcile_data()
    {
        QTest::addColumn<bool>("comTratador");
        QTest::addColumn<ds::ReconcileAction>("acao");
        QTest::addColumn<int>("maxErrors");
        QTest::addColumn<bool>("primeiraGravada");
        QTest::addColumn<bool>("terceiraGravada");
        QTest::addColumn<int>("pendentes");
        QTest::addColumn<int>("registros");
        using A = ds::ReconcileAction;
        QTest::newRow("skip") << true << A::Skip << -1 << true << true << 1 << 4;
        QTest::newRow("sem tratador") << false << A::Skip << -1 << true << true << 1 << 4;
        QTest::newRow("cancel: a inclusão some") << true << A::Cancel << -1 << true << true << 0 << 3;
        QTest::newRow("abort") << true << A::Abort << -1 << true << false << 2 << 4;
        QTest::newRow("dentro do limite") << true << A::Skip << 1 << true << true << 1 << 4;
        QTest::newRow("acima do limite: tudo desfeito") << true << A::Skip << 0 << false << false << 3 << 4;
    }

    void reconcile()
    {
        QFETCH(bool, comTratador);
        QFETCH(ds::ReconcileAction, acao);
        QFETCH(int, maxErrors);
        QFETCH(bool, primeiraGravada);
        QFETCH(bool, terceiraGravada);
        QFETCH(int, pendentes);
        QFETCH(int, registros);

        auto sd = aberto(kProdSql);
        // Three changes in this order: record 1's cost, an insert named SSP and record 2's cost;
        // the insert breaks UQ_PROD_NOME because a product named SSP already exists.
        mudar(*sd, 1, QStringLiteral("PROD_CUSTO"), 111);
        incluir(*sd, 61, QStringLiteral("SSP"));
        mudar(*sd, 2, QStringLiteral("PROD_CUSTO"), 222);
        QStringList vistos;
        if (comTratador) {
            // The checks confirm the handler gets the dataset itself, Skip as the default action
            // and the failing insert's delta; its chosen action comes from the data row.
            sd->onReconcileError = [&](ds::DataSet& d, const fb::Error& e, const ds::DeltaRecord& delta,
                                       ds::UpdateKind kind, ds::ReconcileAction& a) {
                QCOMPARE(&d, sd.get());
                QCOMPARE(a, ds::ReconcileAction::Skip);
                QCOMPARE(kind, ds::UpdateKind::Insert);
                QCOMPARE(delta.newValue(QStringLiteral("PROD_NOME")).value_or(QVariant()).toString(),
                         QStringLiteral("SSP"));
                vistos << e.message();
                a = acao;
            };
        }

        // Every row sees exactly one error. Skip or no handler keeps going and leaves the insert
        // pending; Cancel drops the insert from both the pending list and the records (3 instead
        // of 4); Abort stops before record 2, leaving 2 pending.
        QCOMPARE(sd->applyUpdates(maxErrors), 1);
        if (comTratador) {
            QCOMPARE(vistos.size(), 1);
            QVERIFY2(vistos.first().contains(QStringLiteral("UQ_PROD_NOME")), qPrintable(vistos.first()));
        }
        // With a limit of 0, the one error exceeds it and record 1's cost is undone too, leaving
        // all three pending.
        QCOMPARE(quantos("select count(*) from PROD where PROD_ID = 1 and PROD_CUSTO = 111"), primeiraGravada ? 1 : 0);
        QCOMPARE(quantos("select count(*) from PROD where PROD_ID = 2 and PROD_CUSTO = 222"), terceiraGravada ? 1 : 0);
        QCOMPARE(quantos("select count(*) from PROD where PROD_ID = 61"), 0);
        QCOMPARE(sd->changeCount(), pendentes);
        QCOMPARE(sd->recordCount(), registros);
    }

    // A record's own statements go all or nothing; the others are kept.
    void savepointPorRegistro()
    {
        auto sd = aberto(kProdSql);
        mudar(*sd, 1, QStringLiteral("PROD_CUSTO"), 111);
        mudar(*sd, 2, QStringLiteral("PROD_CUSTO"), 222);
        // For record 1 only, the hook writes to GrpProd in the apply's transaction, sets applied
        // and then throws.
        sd->DataSetProvider().beforeUpdateRecord = [](const ds::DeltaRecord& delta, ds::UpdateKind, fb::Transaction& tr,
                                                      bool& applied) {
            if (delta.oldValue(QStringLiteral("PROD_ID")).value_or(QVariant()).toInt() != 1)
                return;
            fb::Query q(tr, QStringLiteral("insert into GrpProd (GrpProd_Id, GrpProd_Nome) values (90, 'Meio')"));
            q.execute();
            applied = true;
            throw fb::Error(QStringLiteral("falhou no meio"));
        };
        // One error; the GrpProd row and record 1's cost are both gone, while record 2's cost
        // stays, so the throw undid just that record's statements.
        QCOMPARE(sd->applyUpdates(-1), 1);
        QCOMPARE(quantos("select count(*) from GRPPROD where GRPPROD_ID = 90"), 0);
        QCOMPARE(quantos("select count(*) from PROD where PROD_ID = 2 and PROD_CUSTO = 222"), 1);
        QCOMPARE(quantos("select count(*) from PROD where PROD_ID = 1 and PROD_CUSTO = 111"), 0);
    }

    // Inside work that is stored all or nothing, the changes join it.
    void transacaoAberta()
    {
        auto sd = aberto(kProdSql);
        mudar(*sd, 1, QStringLiteral("PROD_CUSTO"), 111);
        {
            fb::TransactionScope escopo(*m_con);
            // Inside an open TransactionScope the apply uses that transaction and does not commit
            // on its own; returning 0 only means no statement failed.
            QCOMPARE(sd->applyUpdates(-1), 0);
            // not committed: rolled back with the scope
        }
        QCOMPARE(quantos("select count(*) from PROD where PROD_ID = 1 and PROD_CUSTO = 111"), 0);
    }

    // --- reopen and relocate ------------------------------------------------------

    void reabrirLocalizar_data()
    {
        QTest::addColumn<QString>("ordem");
        QTest::addColumn<int>("acao");
        QTest::addColumn<QString>("keyFields");
        QTest::addColumn<QVariant>("keyValues");
        QTest::addColumn<QString>("fields");
        QTest::addColumn<QVariant>("fieldValues");
        QTest::addColumn<bool>("reabriu");
        QTest::addColumn<QString>("atual");  // empty: any record
        QTest::addColumn<QStringList>("nomes");
        const QStringList porNomeDesc{"Zinco", "Ureia", "SSP"};
        const QStringList porCusto{"Zinco", "SSP", "Ureia"};
        QTest::newRow("inclusão, índice nomeado") << "indice" << int(faInc) << "" << QVariant() << "PROD_ID"
                                                  << QVariant(63) << true << "Zinco" << porNomeDesc;
        QTest::newRow("inclusão, campos de índice") << "campos" << int(faInc) << "" << QVariant() << "PROD_ID"
                                                    << QVariant(QVariantList{63}) << true << "Zinco" << porCusto;
        QTest::newRow("edição pela chave") << "campos" << int(faEdt) << "PROD_ID" << QVariant(QVariantList{2})
                                           << "PROD_NOME" << QVariant("Ureia") << true << "SSP" << porCusto;
        QTest::newRow("exclusão: registro sumiu")
            << "indice" << int(faExc) << "PROD_ID" << QVariant(999) << "" << QVariant() << true << "" << porNomeDesc;
        QTest::newRow("consulta: nada") << "campos" << int(faCon) << "PROD_ID" << QVariant(2) << "" << QVariant()
                                        << false << "Ureia" << QStringList{"SSP", "Ureia"};
        QTest::newRow("erro: nada") << "indice" << int(faErr) << "" << QVariant() << "PROD_ID" << QVariant(63) << false
                                    << "Ureia" << QStringList{"Ureia", "SSP"};
    }

    void reabrirLocalizar()
    {
        QFETCH(QString, ordem);
        QFETCH(int, acao);
        QFETCH(QString, keyFields);
        QFETCH(QVariant, keyValues);
        QFETCH(QString, fields);
        QFETCH(QVariant, fieldValues);
        QFETCH(bool, reabriu);
        QFETCH(QString, atual);
        QFETCH(QStringList, nomes);

        // Rows with NULL cost are excluded, so row 50 from init never shows up here.
        auto sd = aberto(QStringLiteral("select PROD_ID, PROD_NOME, PROD_CUSTO from PROD where PROD_CUSTO is not null "
                                        "order by PROD_ID"));
        if (ordem == QLatin1String("indice")) {
            // The ixNome index gives the descending name order of porNomeDesc (Zinco, Ureia, SSP);
            // sorting by PROD_CUSTO gives porCusto, Zinco at cost 10 first.
            sd->addIndex({QStringLiteral("ixNome"), QStringLiteral("PROD_NOME"), QStringLiteral("PROD_NOME"), false});
            sd->setIndexName(QStringLiteral("ixNome"));
        } else {
            sd->setIndexFieldNames(QStringLiteral("PROD_CUSTO"));
        }
        // The cursor starts on Ureia so that rows which do not reopen can show it stays there.
        QVERIFY(sd->locate(QStringLiteral("PROD_NOME"), QStringLiteral("Ureia")));
        // What the record dialog stored meanwhile.
        executarSql(*m_con,
                    {QStringLiteral("insert into Prod (Prod_Id, Prod_Nome, Prod_Custo, Prod_Moeda, Prod_UsoMax) "
                                    "values (63, 'Zinco', 10, 0, 100)")});

        // Fills the result as a record dialog would: the action, plus key fields and/or other
        // fields with their values, single or as a list.
        TCadRet ret;
        ret.DBAction = TDBFormAction(acao);
        ret.KeyFields = keyFields;
        ret.KeyValues = keyValues;
        ret.Fields = fields;
        ret.FieldValues = fieldValues;
        // Insert, edit and delete reopen, consult and error do not. With both KeyFields and
        // Fields, the key wins: PROD_ID 2 is SSP, though Fields names Ureia. A deleted key (999)
        // leaves the cursor anywhere.
        QCOMPARE(ReabrirLocalizar(*sd, ret), reabriu);

        if (!atual.isEmpty())
            QCOMPARE(sd->fieldByName(QStringLiteral("PROD_NOME")).asString(), atual);
        QStringList vistos;
        for (sd->first(); !sd->eof(); sd->next())
            vistos << sd->fieldByName(QStringLiteral("PROD_NOME")).asString();
        QCOMPARE(vistos, nomes);
        // The named index or the sort fields must be set again after the reopen.
        if (ordem == QLatin1String("indice")) {
            QCOMPARE(sd->indexName(), QStringLiteral("ixNome"));
        } else {
            QCOMPARE(sd->indexFieldNames(), QStringLiteral("PROD_CUSTO"));
        }
    }

    // --- loops and selections -----------------------------------------------------

    void selecao_data()
    {
        QTest::addColumn<QString>("operacao");
        QTest::addColumn<QString>("indice");
        QTest::addColumn<QString>("esperado");  // SEL of records 1..4 afterwards
        // Every operation runs twice, unsorted and sorted by SEL itself, where changing SEL moves
        // records in the order while the helper walks; both runs must touch all four records.
        for (const QString& indice : {QString(), QStringLiteral("SEL")}) {
            const QString sufixo = indice.isEmpty() ? QString() : QStringLiteral(", ordenado pela seleção");
            QTest::newRow(qPrintable("SelTudo" + sufixo)) << "SelTudo" << indice << "TTTT";
            QTest::newRow(qPrintable("SelNada" + sufixo)) << "SelNada" << indice << "FFFF";
            QTest::newRow(qPrintable("InvSel" + sufixo)) << "InvSel" << indice << "FTTF";
            QTest::newRow(qPrintable("SetSel true" + sufixo)) << "SetSel true" << indice << "TTTT";
            QTest::newRow(qPrintable("SetSel false" + sufixo)) << "SetSel false" << indice << "FFFF";
        }
    }

    void selecao()
    {
        QFETCH(QString, operacao);
        QFETCH(QString, indice);
        QFETCH(QString, esperado);
        ds::DataSet d;
        ds::Field& id = d.addField(QStringLiteral("ID"), ds::FieldType::Integer);
        ds::Field& sel = d.addField(QStringLiteral("SEL"), ds::FieldType::Boolean);
        d.open();
        for (int i = 1; i <= 4; ++i) {
            d.append();
            id.setValue(i);
            // Records 1 and 4 start selected (TFFT), so inverting gives FTTF.
            sel.setValue(i == 1 || i == 4);
            d.post();
        }
        d.setIndexFieldNames(indice);
        // The cursor is left on ID 3 so the helpers can be shown to return to it.
        QVERIFY(d.locate(QStringLiteral("ID"), 3));

        if (operacao == QLatin1String("SelTudo"))
            TNLoopDataSet_BoolSel::SelTudo(d, sel);
        else if (operacao == QLatin1String("SelNada"))
            TNLoopDataSet_BoolSel::SelNada(d, sel);
        else if (operacao == QLatin1String("InvSel"))
            TNLoopDataSet_BoolSel::InvSel(d, sel);
        else
            TNLoopDataSet_BoolSel::SetSel(d, sel, operacao.endsWith(QLatin1String("true")));

        QCOMPARE(id.asInteger(), 3);  // back where it was
        // After the helper, controls are enabled again and no edit is left open.
        QVERIFY(!d.controlsDisabled());
        QCOMPARE(d.state(), ds::DataSetState::Browse);
        QString vistos;
        for (int i = 1; i <= 4; ++i) {
            QVERIFY(d.locate(QStringLiteral("ID"), i));
            vistos += sel.asBoolean() ? u'T' : u'F';
        }
        QCOMPARE(vistos, esperado);
    }

    void loopProc()
    {
        ds::DataSet d;
        ds::Field& id = d.addField(QStringLiteral("ID"), ds::FieldType::Integer);
        d.open();
        // On an empty dataset the procedure is never called, but controls must still be enabled
        // afterwards.
        TNLoopDataSet vazio(d);
        int chamadas = 0;
        vazio.LoopProc([&](ds::DataSet&) { ++chamadas; });
        QCOMPARE(chamadas, 0);
        QVERIFY(!d.controlsDisabled());

        for (int i = 1; i <= 4; ++i) {
            d.append();
            id.setValue(i);
            d.post();
        }
        QVERIFY(d.locate(QStringLiteral("ID"), 2));
        QList<int> visitados;
        TNLoopDataSet loop(d);
        // The loop starts at the first record whatever the cursor, visits each once with controls
        // disabled, then returns to ID 2.
        loop.LoopProc([&](ds::DataSet& x) {
            QCOMPARE(&x, &d);
            QVERIFY(x.controlsDisabled());
            visitados << id.asInteger();
        });
        QCOMPARE(visitados, (QList<int>{1, 2, 3, 4}));
        QCOMPARE(id.asInteger(), 2);
        QVERIFY(!d.controlsDisabled());

        // A failing procedure still puts the cursor back and the views on.
        visitados.clear();
        // The exception propagates after visiting 1, 2 and 3; the cursor still returns to ID 2 and
        // controls come back on.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, loop.LoopProc([&](ds::DataSet&) {
            visitados << id.asInteger();
            if (id.asInteger() == 3)
                throw std::runtime_error("falha");
        }));
        QCOMPARE(visitados, (QList<int>{1, 2, 3}));
        QCOMPARE(id.asInteger(), 2);
        QVERIFY(!d.controlsDisabled());
    }
};

// Builds main with a non-GUI application object that runs every private slot; the moc include
// after it is needed because the Q_OBJECT class is declared in this .cpp.
QTEST_GUILESS_MAIN(TstProvider)
#include "tst_provider.moc"
