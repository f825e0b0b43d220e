// Client, contact, company and user records refuse bad input with a
// Portuguese message and store nothing, against the demo database.
#include "tests/support/AmbienteBanco.h"

#include "data/EUserException.h"
#include "formulation/TfchCli.h"
#include "formulation/TfchCliCont.h"
#include "masterdata/TfchEmp.h"
#include "masterdata/TfchUsr.h"

#include <QtTest>

// Table-driven check that a refused save or delete reports the expected message and leaves a
// chosen SQL result unchanged.
class TstCadCli : public QObject {
    Q_OBJECT

private:
    // Opened in initTestCase and closed in cleanupTestCase. Its interacao records the database
    // errors the refusals produce.
    AmbienteBanco m_amb;

    // Reads one value from the demo database; each row's estado query is compared through it.
    QVariant valor(const QString& sql) { return valorSql(m_amb.dtm->sqlCon(), sql); }

    // Maps the registro column to the record type's instance. Any name other than the first three
    // falls through to TfchUsr.
    static const TNFichaTipo& tipo(const QString& nome)
    {
        if (nome == QLatin1String("TfchCli"))
            return TfchCliTipo::instancia();
        if (nome == QLatin1String("TfchCliCont"))
            return TfchCliContTipo::instancia();
        if (nome == QLatin1String("TfchEmp"))
            return TfchEmpTipo::instancia();
        return TfchUsrTipo::instancia();
    }

private slots:
    void initTestCase() { m_amb.iniciar(); }
    void cleanupTestCase() { m_amb.encerrar(); }

    void badInputIsRefused_data()
    {
        QTest::addColumn<QString>("registro");
        // acao holds a TDBFormAction as an int. chave names the key field and is empty for
        // inserts. campos lists field names separated by ';', matched in order by valores.
        QTest::addColumn<int>("acao");
        QTest::addColumn<QString>("chave");
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("campos");
        QTest::addColumn<QVariantList>("valores");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("estado");  // what must not change

        // %1 is the record's name and %2 the fields that must be unique.
        const QString jaExiste = QStringLiteral("Já existe um outro registro de %1, com os mesmos valores para %2.");
        // Joins every client's id, name and company name into one value, so any client row added
        // or changed alters it.
        const QString clientes = QStringLiteral("select list(Cli_Id || Cli_Nome || coalesce(Cli_RS, '')) from Cli");
        QTest::newRow("client name in use")
            << "TfchCli" << int(faInc) << "" << 0 << "CLI_NOME" << QVariantList{"Fazenda Santa Rita"}
            << jaExiste.arg("Cliente / Grupo de Soluções", "Nome") << clientes;
        QTest::newRow("client renamed to another's name")
            << "TfchCli" << int(faEdt) << "Cli_Id" << 2 << "CLI_NOME" << QVariantList{"Fazenda Santa Rita"}
            << jaExiste.arg("Cliente / Grupo de Soluções", "Nome") << clientes;
        QTest::newRow("client company name in use")
            << "TfchCli" << int(faInc) << "" << 0 << "CLI_NOME;CLI_RS"
            << QVariantList{"Fazenda Nova", "Agropecuária Santa Rita Ltda."}
            << jaExiste.arg("Cliente / Grupo de Soluções", "Razão Social") << clientes;
        QTest::newRow("margin of 100 %")
            << "TfchCli" << int(faEdt) << "Cli_Id" << 1 << "CLI_PRODS_MARGEM" << QVariantList{100.0}
            << "A margem deve ser inferior a 100%. Com margem de 100% ou mais não é possível calcular o preço."
            << "select Cli_Prods_Margem from Cli where Cli_Id = 1";
        QTest::newRow("contact name repeated for the client")
            << "TfchCliCont" << int(faInc) << "" << 0 << "CLI_ID;CLICONT_NOME" << QVariantList{1, "Roberto Almeida"}
            << jaExiste.arg("Contato", "Cliente e Nome do Contato") << "select count(*) from CliCont";
        // Deletions carry no fields or values, only the key.
        QTest::newRow("company that has users deleted")
            << "TfchEmp" << int(faExc) << "Emp_Id" << 1 << "" << QVariantList{}
            << "Exclusão não permitida. Há registros de Usuários relacionados ao registro de Empresa"
            << "select count(*) from Emp";
        QTest::newRow("login in use") << "TfchUsr" << int(faEdt) << "Usr_Id" << 2 << "USR_LOGIN"
                                      << QVariantList{"CARLOS"} << jaExiste.arg("Usuário", "Login")
                                      << "select Usr_Login from Usr where Usr_Id = 2";
        QTest::newRow("user who authored formulations deleted")
            << "TfchUsr" << int(faExc) << "Usr_Id" << 1 << "" << QVariantList{}
            << "Exclusão não permitida. Há registros de Soluções relacionados ao registro de Usuário"
            << "select count(*) from Usr";
    }

    void badInputIsRefused()
    {
        QFETCH(QString, registro);
        QFETCH(int, acao);
        QFETCH(QString, chave);
        QFETCH(int, id);
        QFETCH(QString, campos);
        QFETCH(QVariantList, valores);
        QFETCH(QString, mensagem);
        QFETCH(QString, estado);
        // Snapshots of the watched value and of the error count, taken before the attempt.
        const QVariant antes = valor(estado);
        const int errosAntes = m_amb.interacao.errosBanco().size();
        QString recebida;
        try {
            // The id is passed only when a key field is named, so inserts send a null id.
            const TCadRet r = tipo(registro).execProp(TDBFormAction(acao), chave, chave.isEmpty() ? QVariant() : id,
                                                      campos, valores, QString(), Tdtm::DicPadrao());
            // A refusal either returns faErr and records exactly one new database error, or throws
            // EUserException; in both cases its message is what gets compared.
            QCOMPARE(r.DBAction, faErr);
            QCOMPARE(m_amb.interacao.errosBanco().size(), errosAntes + 1);
            recebida = m_amb.interacao.errosBanco().last().mensagem;
        } catch (const EUserException& e) {
            recebida = e.mensagem();
        }
        QCOMPARE(recebida, mensagem);
        // An unchanged value shows nothing was stored or deleted.
        QCOMPARE(valor(estado), antes);
    }
};

QTEST_GUILESS_MAIN(TstCadCli)
#include "tst_cadcli.moc"
