// The data module's services on a real embedded database.
#include "tests/support/AmbienteBanco.h"
#include "tests/support/FixtureSql.h"

#include "data/EUserException.h"
#include "data/Pastas.h"
#include "data/Tdtm.h"
#include "data/firebird/FbError.h"

#include <QDir>
#include <QFile>
#include <QtTest>

// Drives the data module Tdtm through AmbienteBanco, which prepares the application once and gives
// every test a fresh database built from fixturePequena, closing it afterwards. The tests call its
// lookups, counters, key generators, copy and delete services, its transaction guard, and the
// version check on connecting: a stored version other than the expected 1.4.2 makes the connection
// ask a question through the recorded interaction. A "yes" runs an external converter that
// escreverConversor writes as a shell script; cleanup deletes that script so a conversion test
// never leaves one behind for the next.
class TstTdtm : public QObject {
    Q_OBJECT

private:
    AmbienteBanco m_amb;
    // Path under Pastas::DirApp() where the conversion looks for its program; only the tests that
    // need a converter write a file there.
    QString m_conversor;

    // Truncates any earlier script and marks the file executable by its owner only, so the
    // conversion can start it as a process.
    void escreverConversor(const QString& corpo)
    {
        QFile f(m_conversor);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("#!/bin/sh\n" + corpo.toUtf8() + "\n");
        f.close();
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    // Changes the stored version through a connection of its own, so the next connection Tdtm
    // makes finds the old version and asks about converting.
    void mudarVersao(const QString& versao)
    {
        fb::Connection con;
        con.open(m_amb.banco->params());
        executarSql(con, {QStringLiteral("update SysConfig set SysConfig_Valor = '%1' where SysConfig_Param = "
                                         "'KAVENOR_DB_VER'")
                              .arg(versao)});
    }

private slots:
    void initTestCase()
    {
        m_amb.preparar({QStringLiteral("-DEBUG")});
        m_conversor = Pastas::DirApp() + QStringLiteral("ConvKavenor");
    }

    // The conversion question is answered "no" unless a test sets another answer.
    void init() { m_amb.novoBanco(false, Interacao::Resposta::Nao, fixturePequena()); }

    void cleanup()
    {
        m_amb.encerrar();
        QFile::remove(m_conversor);
    }

    void lookupsAndCounts()
    {
        // By name alone the result is a QVariant, null when no form has that name; with a client
        // it is an int, 0 when the form belongs to another client.
        QCOMPARE(m_amb.dtm->Get_Form_Id(QStringLiteral("Mistura d'Oeste")), QVariant(1));
        QVERIFY(m_amb.dtm->Get_Form_Id(QStringLiteral("Não existe")).isNull());
        QCOMPARE(m_amb.dtm->Get_Form_Id(QStringLiteral("Mistura d'Oeste"), 1), 1);
        QCOMPARE(m_amb.dtm->Get_Form_Id(QStringLiteral("Mistura d'Oeste"), 2), 0);
        QCOMPARE(m_amb.dtm->Get_Cli_Id(QStringLiteral("Fazenda B")), 2);
        // Names are matched with case, so "fazenda b" finds no client.
        QCOMPARE(m_amb.dtm->Get_Cli_Id(QStringLiteral("fazenda b")), 0);
        QCOMPARE(m_amb.dtm->Count_Cli_Form(1), 1);
        QCOMPARE(m_amb.dtm->Count_Cli_Form(2), 0);
        QCOMPARE(m_amb.dtm->Count_Cli_RelCliProd(1), 2);
        // For a new form (null id) the code M1 already used in client 1 gives false; form 1
        // keeping its own code gives true, and so does an empty code.
        QVERIFY(!m_amb.dtm->check_uq_Form_Cod(QVariant(), QStringLiteral("M1"), 1));
        QVERIFY(m_amb.dtm->check_uq_Form_Cod(1, QStringLiteral("M1"), 1));
        QVERIFY(m_amb.dtm->check_uq_Form_Cod(QVariant(), QVariant(), 1));
    }

    void formulationOfAnotherClientIsFoundByNameAlone()
    {
        // Dependent rows are deleted first, then every form moves to client 2; the name alone
        // still finds form 1.
        executarSql(m_amb.dtm->sqlCon(), {"delete from RelFormNutr", "delete from RelFormProdNutr",
                                          "delete from RelFormProd", "update Form set Cli_Id = 2"});
        QCOMPARE(m_amb.dtm->Get_Form_Id(QStringLiteral("Mistura d'Oeste")), QVariant(1));
    }

    void keysFromGenerators()
    {
        const int a = m_amb.dtm->Get_Id(QStringLiteral("GEN_FORM"));
        // The generator name is matched without case, and each call advances it by one.
        QCOMPARE(m_amb.dtm->Get_Id(QStringLiteral("gen_form")), a + 1);
        QVariant chave;
        m_amb.dtm->Gen_Id(chave, QStringLiteral("GEN_FORM"));
        QCOMPARE(chave.toInt(), a + 2);
        m_amb.dtm->Gen_Id(chave, QStringLiteral("GEN_FORM"));  // a key already set stays
        QCOMPARE(chave.toInt(), a + 2);
        // A name carrying SQL text raises fb::Error instead of returning a number.
        QVERIFY_THROWS_EXCEPTION(fb::Error, m_amb.dtm->Get_Id(QStringLiteral("GEN_FORM,1) from rdb$database; --")));
    }

    void copiesAndPropagation()
    {
        // Client 0 with an empty name copies the form within its own client, so client 1 then has
        // 2 forms.
        const int mesmo = m_amb.dtm->CP_Form(1, 0, QString());
        QCOMPARE(m_amb.dtm->Count_Cli_Form(1), 2);
        const int outro = m_amb.dtm->CP_Form(1, 2, QStringLiteral("Cópia"));
        QCOMPARE(m_amb.dtm->Get_Form_Id(QStringLiteral("Cópia"), 2), outro);
        QVERIFY(mesmo != outro);

        const int cli = m_amb.dtm->CP_Cli(1, QStringLiteral("Fazenda C"));
        QCOMPARE(m_amb.dtm->Get_Cli_Id(QStringLiteral("Fazenda C")), cli);
        QCOMPARE(m_amb.dtm->Count_Cli_Form(cli), 2);

        // Copies client 1's product relations to client 2, including the nutrient contents.
        m_amb.dtm->CP_Prod_CliProd(1, 2);
        QCOMPARE(m_amb.dtm->Count_Cli_RelCliProd(2), 1);
        QCOMPARE(contar(m_amb.dtm->sqlCon(), "select count(*) from RelCliProdNutr where Cli_Id = 2"), 1);

        m_amb.dtm->Clear_RelFormProd_UsoMax(1);
        QCOMPARE(contar(m_amb.dtm->sqlCon(),
                        "select count(*) from RelFormProd where Form_Id = 1 and RelFormProd_Max is not null"),
                 0);

        m_amb.dtm->Del_Cli(cli);
        QCOMPARE(m_amb.dtm->Get_Cli_Id(QStringLiteral("Fazenda C")), 0);
    }

    // Services run inside an open Transacao see its work, and leaving the scope without commit
    // undoes it.
    void servicesJoinAnOpenTransaction()
    {
        {
            Tdtm::Transacao t(*m_amb.dtm);
            m_amb.dtm->CP_Form(1, 2, QStringLiteral("Desfeita"));
            QVERIFY(m_amb.dtm->Get_Form_Id(QStringLiteral("Desfeita"), 2) > 0);  // visible inside
        }  // not committed
        QCOMPARE(m_amb.dtm->Get_Form_Id(QStringLiteral("Desfeita"), 2), 0);
        {
            Tdtm::Transacao t(*m_amb.dtm);
            m_amb.dtm->CP_Form(1, 2, QStringLiteral("Gravada"));
            t.commit();
        }
        QVERIFY(m_amb.dtm->Get_Form_Id(QStringLiteral("Gravada"), 2) > 0);
    }

    void sameVersionAsksNothing()
    {
        // Connecting with a matching version asks nothing.
        m_amb.dtm->sqlCon();
        QVERIFY(m_amb.interacao.perguntas().isEmpty());
        QCOMPARE(m_amb.dtm->Get_SysConfig(QStringLiteral("KAVENOR_DB_VER")), QStringLiteral("1.4.2"));
        QCOMPARE(m_amb.dtm->Get_SysConfig(QStringLiteral("NAO_EXISTE")), QString());
    }

    void decliningTheConversionKeepsWorkingAndAsksAgain()
    {
        mudarVersao(QStringLiteral("1.3.0"));
        QCOMPARE(m_amb.dtm->Count_Cli_Form(1), 1);  // connects, asks, is declined, goes on
        QCOMPARE(m_amb.interacao.perguntas().size(), 1);
        QVERIFY(m_amb.interacao.perguntas().first().contains(QStringLiteral("Versão esperada: [1.4.2]")));
        QVERIFY(m_amb.interacao.perguntas().first().contains(QStringLiteral("Versão encontrada: [1.3.0]")));
        // The declined version is still stored, so connecting again asks a second time.
        m_amb.dtm->desconectar();
        m_amb.dtm->sqlCon();
        QCOMPARE(m_amb.interacao.perguntas().size(), 2);
    }

    void failedConversionKeepsTheDatabase_data()
    {
        QTest::addColumn<QString>("conversor");
        QTest::addColumn<QString>("mensagem");
        // Rows: a converter that fails, no converter file at all (a null string skips writing it),
        // and a converter that exits 0 without writing anything.
        QTest::newRow("estrutura não copiada") << "exit 1"
                                               << "Não foi possível copiar o arquivo de estrutura";
        QTest::newRow("sem conversor") << QString() << "Processo não iniciado.";
        QTest::newRow("nada gravado") << "exit 0"
                                      << "sem gravar";
    }

    void failedConversionKeepsTheDatabase()
    {
        QFETCH(QString, conversor);
        QFETCH(QString, mensagem);
        if (!conversor.isNull())
            escreverConversor(conversor);
        mudarVersao(QStringLiteral("1.3.0"));
        m_amb.interacao.setResposta(Interacao::Resposta::Sim);
        try {
            m_amb.dtm->sqlCon();
            QFAIL("conversion reported success");
        } catch (const EUserException& e) {
            QVERIFY2(e.mensagem().contains(mensagem), qPrintable(e.mensagem()));
        }
        // After each failure the database file is still in place and the backup folder is absent
        // or empty.
        QVERIFY(QFile::exists(m_amb.banco->arquivo()));
        QVERIFY(!QDir(m_amb.banco->pasta() + QStringLiteral("/backup")).exists()
                || QDir(m_amb.banco->pasta() + QStringLiteral("/backup")).isEmpty());
    }

    void conversionMovesTheOldFileToBackup()
    {
        // The converter writes a database of the current structure to its second argument.
        const BancoTeste atual(false);
        // The script copies a database of the current structure to its second argument, where the
        // conversion expects the new file.
        escreverConversor(QStringLiteral("cp '%1' \"$2\"").arg(atual.arquivo()));
        mudarVersao(QStringLiteral("1.3.0"));
        m_amb.interacao.setResposta(Interacao::Resposta::Sim);
        m_amb.dtm->sqlCon();
        // After converting, the module reconnects to the current database without asking again.
        QCOMPARE(m_amb.interacao.perguntas().size(), 1);  // reconnected to a current database
        QCOMPARE(m_amb.interacao.mensagens().size(), 1);
        QVERIFY(m_amb.interacao.mensagens().first().startsWith(
            QStringLiteral("Banco de Dados convertido! A versão anterior foi gravada como: \"")));
        const QStringList copias = QDir(m_amb.banco->pasta() + QStringLiteral("/backup")).entryList({"kavenor_*.fdb"});
        QCOMPARE(copias.size(), 1);
        QCOMPARE(m_amb.dtm->Get_SysConfig(QStringLiteral("KAVENOR_DB_VER")), QStringLiteral("1.4.2"));
        // The converter's copy replaced the fixture database, so client 1 has no forms.
        QCOMPARE(m_amb.dtm->Count_Cli_Form(1), 0);  // the converter's file is now the database
    }

    void debugTraceIsSavedAtTheEnd()
    {
        // Removing the old log means whatever is found below was written by this run.
        QFile::remove(Pastas::DirLog() + QStringLiteral("dbLog.txt"));
        m_amb.dtm->Count_Cli_Form(1);
        // Destroying the module is what writes the trace file.
        m_amb.dtm.reset();
        QFile log(Pastas::DirLog() + QStringLiteral("dbLog.txt"));
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QString texto = QString::fromUtf8(log.readAll());
        QVERIFY(texto.contains(QStringLiteral("select count(*) qt from Form where Cli_Id = :Cli_ID")));
        QVERIFY(!texto.contains(QStringLiteral("plumwater")));
    }

    void dirBackupIsCreated()
    {
        const QString pasta = m_amb.dtm->dirBackup();
        // dirBackup is the backup/ subfolder of Pastas::DirDB(), and the folder exists once it has
        // been asked for.
        QCOMPARE(pasta, Pastas::DirDB() + QStringLiteral("backup/"));
        QVERIFY(QDir(pasta).exists());
    }
};

QTEST_GUILESS_MAIN(TstTdtm)
#include "tst_tdtm.moc"
