// The data module's services on a real embedded database.
#include "tests/support/BancoTeste.h"
#include "tests/support/FixtureSql.h"

#include "data/EUserException.h"
#include "data/Interacao.h"
#include "data/Pastas.h"
#include "data/Tdtm.h"
#include "data/firebird/FbError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TstTdtm : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_home;
    std::unique_ptr<BancoTeste> m_banco;
    InteracaoSilenciosa m_interacao;
    std::unique_ptr<Tdtm> m_dtm;
    QString m_conversor;

    void novoDtm()
    {
        m_dtm.reset();
        m_dtm = std::make_unique<Tdtm>(m_interacao);
        m_dtm->setDatabaseForcado(m_banco->arquivo());
    }

    void escreverConversor(const QString& corpo)
    {
        QFile f(m_conversor);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("#!/bin/sh\n" + corpo.toUtf8() + "\n");
        f.close();
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    void mudarVersao(const QString& versao)
    {
        fb::Connection con;
        con.open(m_banco->params());
        executarSql(con, {QStringLiteral("update SysConfig set SysConfig_Valor = '%1' where SysConfig_Param = "
                                         "'KAVENOR_DB_VER'")
                              .arg(versao)});
    }

private slots:
    void initTestCase()
    {
        // Never the real home folder.
        qputenv("HOME", QFile::encodeName(m_home.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home.filePath(".config")));
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_home.filePath(".local/share")));
        QStandardPaths::setTestModeEnabled(true);
        Pastas::Inicializar({QCoreApplication::applicationFilePath(), QStringLiteral("-DEBUG")});
        m_conversor = Pastas::DirApp() + QStringLiteral("ConvKavenor");
    }

    void init()
    {
        m_interacao = InteracaoSilenciosa(Interacao::Resposta::Nao);
        m_banco = std::make_unique<BancoTeste>(false);
        {
            fb::Connection con;
            con.open(m_banco->params());
            executarSql(con, fixturePequena());
        }
        novoDtm();
    }

    void cleanup()
    {
        m_dtm.reset();
        m_banco.reset();
        QFile::remove(m_conversor);
    }

    void lookupsAndCounts()
    {
        QCOMPARE(m_dtm->Get_Form_Id(QStringLiteral("Mistura d'Oeste")), QVariant(1));
        QVERIFY(m_dtm->Get_Form_Id(QStringLiteral("Não existe")).isNull());
        QCOMPARE(m_dtm->Get_Form_Id(QStringLiteral("Mistura d'Oeste"), 1), 1);
        QCOMPARE(m_dtm->Get_Form_Id(QStringLiteral("Mistura d'Oeste"), 2), 0);
        QCOMPARE(m_dtm->Get_Cli_Id(QStringLiteral("Fazenda B")), 2);
        QCOMPARE(m_dtm->Get_Cli_Id(QStringLiteral("fazenda b")), 0);
        QCOMPARE(m_dtm->Count_Cli_Form(1), 1);
        QCOMPARE(m_dtm->Count_Cli_Form(2), 0);
        QCOMPARE(m_dtm->Count_Cli_RelCliProd(1), 2);
        QVERIFY(!m_dtm->check_uq_Form_Cod(QVariant(), QStringLiteral("M1"), 1));
        QVERIFY(m_dtm->check_uq_Form_Cod(1, QStringLiteral("M1"), 1));
        QVERIFY(m_dtm->check_uq_Form_Cod(QVariant(), QVariant(), 1));
    }

    void formulationOfAnotherClientIsFoundByNameAlone()
    {
        executarSql(m_dtm->sqlCon(), {"delete from RelFormNutr", "delete from RelFormProdNutr", "delete from RelFormProd",
                                      "update Form set Cli_Id = 2"});
        QCOMPARE(m_dtm->Get_Form_Id(QStringLiteral("Mistura d'Oeste")), QVariant(1));
    }

    void keysFromGenerators()
    {
        const int a = m_dtm->Get_Id(QStringLiteral("GEN_FORM"));
        QCOMPARE(m_dtm->Get_Id(QStringLiteral("gen_form")), a + 1);
        QVariant chave;
        m_dtm->Gen_Id(chave, QStringLiteral("GEN_FORM"));
        QCOMPARE(chave.toInt(), a + 2);
        m_dtm->Gen_Id(chave, QStringLiteral("GEN_FORM"));  // a key already set stays
        QCOMPARE(chave.toInt(), a + 2);
        QVERIFY_THROWS_EXCEPTION(fb::Error, m_dtm->Get_Id(QStringLiteral("GEN_FORM,1) from rdb$database; --")));
    }

    void copiesAndPropagation()
    {
        const int mesmo = m_dtm->CP_Form(1, 0, QString());
        QCOMPARE(m_dtm->Count_Cli_Form(1), 2);
        const int outro = m_dtm->CP_Form(1, 2, QStringLiteral("Cópia"));
        QCOMPARE(m_dtm->Get_Form_Id(QStringLiteral("Cópia"), 2), outro);
        QVERIFY(mesmo != outro);

        const int cli = m_dtm->CP_Cli(1, QStringLiteral("Fazenda C"));
        QCOMPARE(m_dtm->Get_Cli_Id(QStringLiteral("Fazenda C")), cli);
        QCOMPARE(m_dtm->Count_Cli_Form(cli), 2);

        m_dtm->CP_Prod_CliProd(1, 2);
        QCOMPARE(m_dtm->Count_Cli_RelCliProd(2), 1);
        QCOMPARE(contar(m_dtm->sqlCon(), "select count(*) from RelCliProdNutr where Cli_Id = 2"), 1);

        m_dtm->Clear_RelFormProd_UsoMax(1);
        QCOMPARE(contar(m_dtm->sqlCon(), "select count(*) from RelFormProd where Form_Id = 1 and RelFormProd_Max is not null"), 0);

        m_dtm->Del_Cli(cli);
        QCOMPARE(m_dtm->Get_Cli_Id(QStringLiteral("Fazenda C")), 0);
    }

    void servicesJoinAnOpenTransaction()
    {
        {
            Tdtm::Transacao t(*m_dtm);
            m_dtm->CP_Form(1, 2, QStringLiteral("Desfeita"));
            QVERIFY(m_dtm->Get_Form_Id(QStringLiteral("Desfeita"), 2) > 0);  // visible inside
        }  // not committed
        QCOMPARE(m_dtm->Get_Form_Id(QStringLiteral("Desfeita"), 2), 0);
        {
            Tdtm::Transacao t(*m_dtm);
            m_dtm->CP_Form(1, 2, QStringLiteral("Gravada"));
            t.commit();
        }
        QVERIFY(m_dtm->Get_Form_Id(QStringLiteral("Gravada"), 2) > 0);
    }

    void sameVersionAsksNothing()
    {
        m_dtm->sqlCon();
        QVERIFY(m_interacao.perguntas().isEmpty());
        QCOMPARE(m_dtm->Get_SysConfig(QStringLiteral("KAVENOR_DB_VER")), QStringLiteral("1.4.2"));
        QCOMPARE(m_dtm->Get_SysConfig(QStringLiteral("NAO_EXISTE")), QString());
    }

    void decliningTheConversionKeepsWorkingAndAsksAgain()
    {
        mudarVersao(QStringLiteral("1.3.0"));
        QCOMPARE(m_dtm->Count_Cli_Form(1), 1);  // connects, asks, is declined, goes on
        QCOMPARE(m_interacao.perguntas().size(), 1);
        QVERIFY(m_interacao.perguntas().first().contains(QStringLiteral("Versão esperada: [1.4.2]")));
        QVERIFY(m_interacao.perguntas().first().contains(QStringLiteral("Versão encontrada: [1.3.0]")));
        m_dtm->desconectar();
        m_dtm->sqlCon();
        QCOMPARE(m_interacao.perguntas().size(), 2);
    }

    void failedConversionKeepsTheDatabase_data()
    {
        QTest::addColumn<QString>("conversor");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("estrutura não copiada") << "exit 1" << "Não foi possível copiar o arquivo de estrutura";
        QTest::newRow("sem conversor") << QString() << "Processo não iniciado.";
        QTest::newRow("nada gravado") << "exit 0" << "sem gravar";
    }

    void failedConversionKeepsTheDatabase()
    {
        QFETCH(QString, conversor);
        QFETCH(QString, mensagem);
        if (!conversor.isNull())
            escreverConversor(conversor);
        mudarVersao(QStringLiteral("1.3.0"));
        m_interacao.setResposta(Interacao::Resposta::Sim);
        try {
            m_dtm->sqlCon();
            QFAIL("conversion reported success");
        } catch (const EUserException& e) {
            QVERIFY2(e.mensagem().contains(mensagem), qPrintable(e.mensagem()));
        }
        QVERIFY(QFile::exists(m_banco->arquivo()));
        QVERIFY(!QDir(m_banco->pasta() + QStringLiteral("/backup")).exists() ||
                QDir(m_banco->pasta() + QStringLiteral("/backup")).isEmpty());
    }

    void conversionMovesTheOldFileToBackup()
    {
        // The converter writes a database of the current structure to its second argument.
        const BancoTeste atual(false);
        escreverConversor(QStringLiteral("cp '%1' \"$2\"").arg(atual.arquivo()));
        mudarVersao(QStringLiteral("1.3.0"));
        m_interacao.setResposta(Interacao::Resposta::Sim);
        m_dtm->sqlCon();
        QCOMPARE(m_interacao.perguntas().size(), 1);  // reconnected to a current database
        QCOMPARE(m_interacao.mensagens().size(), 1);
        QVERIFY(m_interacao.mensagens().first().startsWith(
            QStringLiteral("Banco de Dados convertido! A versão anterior foi gravada como: \"")));
        const QStringList copias = QDir(m_banco->pasta() + QStringLiteral("/backup")).entryList({"kavenor_*.fdb"});
        QCOMPARE(copias.size(), 1);
        QCOMPARE(m_dtm->Get_SysConfig(QStringLiteral("KAVENOR_DB_VER")), QStringLiteral("1.4.2"));
        QCOMPARE(m_dtm->Count_Cli_Form(1), 0);  // the converter's file is now the database
    }

    void debugTraceIsSavedAtTheEnd()
    {
        QFile::remove(Pastas::DirLog() + QStringLiteral("dbLog.txt"));
        m_dtm->Count_Cli_Form(1);
        m_dtm.reset();
        QFile log(Pastas::DirLog() + QStringLiteral("dbLog.txt"));
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QString texto = QString::fromUtf8(log.readAll());
        QVERIFY(texto.contains(QStringLiteral("select count(*) qt from Form where Cli_Id = :Cli_ID")));
        QVERIFY(!texto.contains(QStringLiteral("plumwater")));
    }

    void dirBackupIsCreated()
    {
        const QString pasta = m_dtm->dirBackup();
        QCOMPARE(pasta, Pastas::DirDB() + QStringLiteral("backup/"));
        QVERIFY(QDir(pasta).exists());
    }
};

QTEST_GUILESS_MAIN(TstTdtm)
#include "tst_tdtm.moc"
