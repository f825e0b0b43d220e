// The database definition: named constraints quoted by the engine, the copy,
// delete and check procedures, generators and the version marker.
#include "tests/support/BancoTeste.h"
#include "tests/support/FixtureSql.h"

#include "data/firebird/FbConnection.h"
#include "data/firebird/FbError.h"
#include "data/firebird/FbQuery.h"
#include "data/firebird/FbTransaction.h"

#include <QtTest>

using namespace fb;

namespace {

}  // namespace

// Each test runs on a fresh database filled by fixturePequena, created in init and dropped in
// cleanup. No test therefore sees rows left by another.
class TstEsquema : public QObject {
    Q_OBJECT

private:
    // Held by pointer so it can be made anew in init and destroyed in cleanup after the connection
    // has closed.
    std::unique_ptr<BancoTeste> m_banco;
    Connection m_con;

private slots:
    void init()
    {
        m_banco = std::make_unique<BancoTeste>(false);
        m_con.open(m_banco->params());
        executarSql(m_con, fixturePequena());
    }

    void cleanup()
    {
        // The connection is closed before the database object is dropped, the reverse of the order
        // in init.
        m_con.close();
        m_banco.reset();
    }

    // Each statement breaks exactly one named constraint against the small fixture. The test
    // checks only that the constraint name appears in double quotes in the message, as the engine
    // cites it.
    void violationsQuoteTheConstraintName_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("restricao");
        QTest::newRow("PK") << "insert into Cli (Cli_Id, Cli_Nome) values (1, 'Outro')"
                            << "PK_CLI";
        QTest::newRow("UQ nome do cliente") << "insert into Cli (Cli_Id, Cli_Nome) values (3, 'Fazenda A')"
                                            << "UQ_CLI_NOME";
        QTest::newRow("UQ razão social")
            << "insert into Cli (Cli_Id, Cli_Nome, Cli_RS) values (3, 'C', 'Fazenda A S/A')"
            << "UQ_CLI_RS";
        QTest::newRow("UQ abreviatura") << "insert into Nutr (Nutr_Id, GrpNutr_Id, Nutr_Nome, Nutr_Abrev, Nutr_Padrao, "
                                           "Nutr_Unid, Nutr_UnidAdub) values (9, 1, 'Outro', 'N', 'F', 0, 0)"
                                        << "UQ_NUTR_ABREV";
        QTest::newRow("UQ solução do cliente")
            << "insert into Form (Form_Id, Cli_Id, Usr_Id, Form_Nome, Form_CotDolar, Form_Tipo, Form_RestrIcp, "
               "Form_RestrProd, Form_CliProdAtual, Form_CliProdTodos) values (9, 1, 1, 'Mistura d''Oeste', 5, 0, 'T', 'T', 'T', 'T')"
            << "UQ_FORM_NOME_CLI";
        QTest::newRow("FK na inclusão")
            << "insert into Form (Form_Id, Cli_Id, Usr_Id, Form_Nome, Form_CotDolar, Form_Tipo, Form_RestrIcp, "
               "Form_RestrProd, Form_CliProdAtual, Form_CliProdTodos) values (9, 77, 1, 'X', 5, 0, 'T', 'T', 'T', 'T')"
            << "FK_FORM_CLI";
        // Deleting client 1 fails because a formulation still refers to it, so foreign keys guard
        // deletes as well as inserts.
        QTest::newRow("FK na exclusão") << "delete from Cli where Cli_Id = 1"
                                        << "FK_FORM_CLI";
        QTest::newRow("FK do grupo na exclusão") << "delete from GrpProd where GrpProd_Id = 2"
                                                 << "FK_ICPGRPPROD2_GRPPROD";
        QTest::newRow("FK nutriente da matéria-prima") << "delete from Nutr where Nutr_Id = 2"
                                                       << "FK_RELPRODNUTR_NUTR";
        QTest::newRow("FK composição do cliente")
            << "insert into RelCliProdNutr (Cli_Id, Prod_Id, Nutr_Id, RelCliProdNutr_Qt) values (2, 1, 1, 1)"
            << "FK_RELCLIPRODNUTR_CLIPROD";
        QTest::newRow("PK incompatibilidade") << "insert into IcpGrpProd (GrpProd1_Id, GrpProd2_Id) values (1, 2)"
                                              << "PK_ICPGRPPROD";
        QTest::newRow("UQ login") << "insert into Usr (Usr_Id, Emp_Id, Usr_Nome, Usr_Login) values (2, 1, 'Bia', 'ana')"
                                  << "UQ_USR_LOGIN";
    }

    void violationsQuoteTheConstraintName()
    {
        QFETCH(QString, sql);
        QFETCH(QString, restricao);
        try {
            executarSql(m_con, {sql});
            QFAIL("the engine accepted the statement");
        } catch (const Error& e) {
            // Matching the quoted name rather than the bare one stops "PK_CLI" from matching
            // inside a longer name such as PK_CLICONT.
            const QString citado = QLatin1Char('"') + restricao + QLatin1Char('"');
            QVERIFY2(e.message().contains(citado), qPrintable(e.message()));
        }
    }

    // UQ_FORM_NOME_CLI makes names unique per client only. The name that fails for client 1 in the
    // data above is accepted for client 2.
    void sameFormulationNameForAnotherClientIsAccepted()
    {
        executarSql(m_con,
                    {"insert into Form (Form_Id, Cli_Id, Usr_Id, Form_Nome, Form_CotDolar, Form_Tipo, Form_RestrIcp, "
                     "Form_RestrProd, Form_CliProdAtual, Form_CliProdTodos) "
                     "values (9, 2, 1, 'Mistura d''Oeste', 5, 0, 'T', 'T', 'T', 'T')"});
        QCOMPARE(contar(m_con, "select count(*) from Form where Form_Nome = 'Mistura d''Oeste'"), 2);
    }

    // These counts are what the fixture's formulation 1 holds: nutrients 1 and 2 are linked to it
    // while nutrient 3 is not, plus two raw materials, each with its nutrient row.
    void newFormulationGetsDefaultAndObligatoryNutrientsAndClientRawMaterials()
    {
        QCOMPARE(contar(m_con, "select count(*) from RelFormNutr where Form_Id = 1 and Nutr_Id in (1, 2)"), 2);
        QCOMPARE(contar(m_con, "select count(*) from RelFormNutr where Form_Id = 1 and Nutr_Id = 3"), 0);
        QCOMPARE(contar(m_con, "select count(*) from RelFormProd where Form_Id = 1"), 2);
        QCOMPARE(contar(m_con, "select count(*) from RelFormProdNutr where Form_Id = 1"), 2);
        QCOMPARE(contar(m_con, "select count(*) from RelCliProdNutr where Cli_Id = 1"), 2);
    }

    void copyFormulationCopiesEveryRelationRow_data()
    {
        QTest::addColumn<QVariant>("cliente");
        QTest::addColumn<QVariant>("nome");
        QTest::addColumn<int>("clienteEsperado");
        QTest::newRow("outro cliente, nome dado") << QVariant(2) << QVariant(QStringLiteral("Cópia")) << 2;
        QTest::newRow("mesmo cliente, nome dado") << QVariant(1) << QVariant(QStringLiteral("Cópia")) << 1;
        // With client and name both null, the copy stays with the original client 1 and receives a
        // name of its own, checked at the end of the test.
        QTest::newRow("cliente e nome nulos") << QVariant() << QVariant() << 1;
    }

    void copyFormulationCopiesEveryRelationRow()
    {
        QFETCH(QVariant, cliente);
        QFETCH(QVariant, nome);
        QFETCH(int, clienteEsperado);
        // A quantity and minimum are changed first, so the copy must carry current values, 12.5
        // and 1, rather than defaults.
        executarSql(
            m_con,
            {"update RelFormProd set RelFormProd_Qt = 12.5, RelFormProd_Min = 1 where Form_Id = 1 and Prod_Id = 1"});
        int novo = 0;
        {
            Transaction tr(m_con);
            Query q(tr, "execute procedure CP_FORM(:orig, :cli, :nome)");
            q.bind("orig", 1);
            q.bind("cli", cliente);
            q.bind("nome", nome);
            q.execute();
            // CP_FORM returns the new Form_Id as its first output. It must be above 1, the
            // original's id.
            novo = q.value(0).toInt();
            tr.commit();
        }
        QVERIFY(novo > 1);
        const QString f = QString::number(novo);
        QCOMPARE(contar(m_con, "select Cli_Id from Form where Form_Id = " + f), clienteEsperado);
        // For each relation table the copy must have exactly as many rows as formulation 1.
        for (const char* t : {"RelFormNutr", "RelFormProd", "RelFormProdNutr"})
            QCOMPARE(contar(m_con, QStringLiteral("select count(*) from %1 where Form_Id = %2").arg(t, f)),
                     contar(m_con, QStringLiteral("select count(*) from %1 where Form_Id = 1").arg(t)));
        QCOMPARE(contar(m_con, "select count(*) from RelFormProd where Form_Id = " + f
                                   + " and Prod_Id = 1 and RelFormProd_Qt = 12.5 and RelFormProd_Min = 1"),
                 1);
        // Two distinct names among client 1's formulations means the copy's name differs from the
        // original's.
        if (nome.isNull())  // a free name was chosen
            QCOMPARE(contar(m_con, "select count(distinct Form_Nome) from Form where Cli_Id = 1"), 2);
    }

    // CP_CLI returns the new client id as DEST_CLI_ID, above 2 because clients 1 and 2 already
    // exist. The copy must carry client 1's one formulation, two raw materials with their
    // composition rows, and one contact.
    void copyClientCopiesFormulationsRawMaterialsAndContacts()
    {
        int novo = 0;
        {
            Transaction tr(m_con);
            Query q(tr, "execute procedure CP_CLI(:orig_Cli_Id, :dest_Cli_Nome)");
            q.bind("orig_Cli_Id", 1);
            q.bind("dest_Cli_Nome", QStringLiteral("Fazenda A (cópia)"));
            q.execute();
            novo = q.value("DEST_CLI_ID").toInt();
            tr.commit();
        }
        QVERIFY(novo > 2);
        const QString c = QString::number(novo);
        QCOMPARE(contar(m_con, "select count(*) from Form where Cli_Id = " + c), 1);
        QCOMPARE(contar(m_con, "select count(*) from RelCliProd where Cli_Id = " + c), 2);
        QCOMPARE(contar(m_con, "select count(*) from RelCliProdNutr where Cli_Id = " + c), 2);
        QCOMPARE(contar(m_con, "select count(*) from CliCont where Cli_Id = " + c), 1);
        QCOMPARE(
            contar(m_con,
                   "select count(*) from RelFormProdNutr r join Form f on f.Form_Id = r.Form_Id where f.Cli_Id = " + c),
            2);
    }

    // DEL_CLI must remove client 1 with every row that depends on it. The formulation relation
    // tables are counted whole, so zero holds only because all the fixture's formulations belong
    // to client 1. The raw-material library in Prod keeps its two rows.
    void deleteClientLeavesNoDependentRow()
    {
        executarSql(m_con, {"execute procedure DEL_CLI(1)"});
        QCOMPARE(contar(m_con, "select count(*) from Cli where Cli_Id = 1"), 0);
        for (const char* t : {"Form", "RelCliProd", "RelCliProdNutr", "CliCont"})
            QCOMPARE(contar(m_con, QStringLiteral("select count(*) from %1 where Cli_Id = 1").arg(t)), 0);
        for (const char* t : {"RelFormNutr", "RelFormProd", "RelFormProdNutr"})
            QCOMPARE(contar(m_con, QStringLiteral("select count(*) from %1").arg(t)), 0);
        QCOMPARE(contar(m_con, "select count(*) from Prod"), 2);  // the library stays
    }

    // CHECK_UQ_FORM_COD answers 'T' or 'F' for whether a formulation of a client may use a code.
    // By these rows, code M1 is held by formulation 1 of client 1. It is refused for formulation 9
    // and for a new one (null id) of that client. It is allowed for formulation 1 itself, for
    // client 2, for an unused code and for a null code.
    void formulationCodeCheck_data()
    {
        QTest::addColumn<QVariant>("formId");
        QTest::addColumn<QVariant>("cod");
        QTest::addColumn<int>("cliId");
        QTest::addColumn<QString>("valido");
        QTest::newRow("código de outra solução") << QVariant(9) << QVariant("M1") << 1 << "F";
        QTest::newRow("a própria solução") << QVariant(1) << QVariant("M1") << 1 << "T";
        QTest::newRow("outro cliente") << QVariant(9) << QVariant("M1") << 2 << "T";
        QTest::newRow("código livre") << QVariant(9) << QVariant("M2") << 1 << "T";
        QTest::newRow("nulo") << QVariant(9) << QVariant() << 1 << "T";
        QTest::newRow("solução nova") << QVariant() << QVariant("M1") << 1 << "F";
    }

    void formulationCodeCheck()
    {
        QFETCH(QVariant, formId);
        QFETCH(QVariant, cod);
        QFETCH(int, cliId);
        QFETCH(QString, valido);
        Transaction tr(m_con);
        Query q(tr, "execute procedure CHECK_UQ_FORM_COD(:Form_Id, :Form_Cod, :Cli_Id)");
        q.bind("Form_Id", formId);
        q.bind("Form_Cod", cod);
        q.bind("Cli_Id", cliId);
        q.execute();
        // The answer is read from the VALID output right after execute. Nothing is committed, and
        // the transaction rolls back when it leaves scope.
        QCOMPARE(q.value("VALID").toString(), valido);
    }

    void generatorsAndVersionMarker()
    {
        // The names mix upper and lower case. Unquoted identifiers are case-insensitive in SQL, so
        // each still resolves.
        for (const char* g : {"GEN_EMP", "Gen_Usr", "GEN_CLI", "GEN_CLICONT", "GEN_FORN", "GEN_GRPPROD", "GEN_Prod",
                              "GEN_GRPNUTR", "Gen_Nutr", "GEN_FORM"}) {
            // Two calls in a row must return consecutive values, for example 41 then 42. This
            // shows each generator exists and steps by 1.
            const qlonglong a = contar(m_con, QStringLiteral("select gen_id(%1, 1) from rdb$database").arg(g));
            QCOMPARE(contar(m_con, QStringLiteral("select gen_id(%1, 1) from rdb$database").arg(g)), a + 1);
        }
        Transaction tr(m_con);
        // The marker is read through a selectable procedure taking the parameter name, and it must
        // name version 1.4.2.
        Query q(tr, "select VALOR from GET_SYSCONFIG('KAVENOR_DB_VER')");
        q.open();
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("1.4.2"));
    }
};

QTEST_GUILESS_MAIN(TstEsquema)
#include "tst_esquema.moc"
