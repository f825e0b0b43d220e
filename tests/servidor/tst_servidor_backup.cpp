// The engine's backup service against a real Firebird server: a server's
// database backed up to a file of this computer while it is in use, and a
// backup restored as a new database on the server or in a local file.
#include "tests/support/ConfigTeste.h"
#include "tests/support/FixtureSql.h"
#include "tests/support/ServidorFirebirdTeste.h"

#include "data/EUserException.h"
#include "data/Interacao.h"
#include "data/TConfig.h"
#include "data/Tdtm.h"
#include "data/backup/BackupBanco.h"
#include "data/backup/RestauracaoBanco.h"

#include "data/firebird/FbConnection.h"
#include "data/firebird/FbError.h"
#include "data/firebird/FbTransaction.h"
#include "data/firebird/ServicoBackup.h"

#include <QtTest>

class TstServidorBackup : public QObject {
    Q_OBJECT

private:
    ConfigTeste m_cfg;
    std::unique_ptr<ServidorFirebirdTeste> m_srv;
    QTemporaryDir m_local;

    // What the program keeps, table by table, in a comparable form.
    static QStringList conteudo(const fb::ConnectionParams& params)
    {
        fb::Connection con;
        con.open(params);
        QStringList r;
        for (const char* tabela : {"Cli", "Prod", "Form", "RelFormProd", "RelFormNutr", "SysConfig"})
            r << QString::fromLatin1(tabela)
                     + linhasSql(con, QStringLiteral("select * from %1 order by 1").arg(QLatin1String(tabela)))
                           .join(u'\n');
        return r;
    }

    fb::ConnectionParams local(const QString& nome) const
    {
        fb::ConnectionParams p;
        p.database = m_local.filePath(nome);
        return p;
    }

private slots:
    void initTestCase()
    {
        m_cfg.iniciar();
        m_srv = std::make_unique<ServidorFirebirdTeste>();
        TConfig::SalvarBanco(QString(), QLatin1String(ServidorFirebirdTeste::Usuario),
                             QLatin1String(ServidorFirebirdTeste::Senha));
    }
    void cleanupTestCase() { m_srv.reset(); }

    // Backed up while another user holds an uncommitted change: the backup
    // holds the committed data only, and restores whole on the server and
    // in a local file.
    void backupERestauracao()
    {
        EXIGIR_SERVIDOR(*m_srv);
        m_srv->copiarBancoTeste(QStringLiteral("orig.fdb"));
        const fb::ConnectionParams orig = m_srv->params(QStringLiteral("orig.fdb"));
        const QStringList esperado = conteudo(orig);
        QVERIFY(esperado.join(QString()).size() > 1000);

        fb::Connection outro;
        outro.open(orig);
        fb::Transaction pendente(outro);
        pendente.executeImmediate(QStringLiteral("update Cli set Cli_Fone = 'pendente'"));

        const QString fbk = m_local.filePath(QStringLiteral("orig.fbk"));
        qint64 recebidos = 0;
        fb::ServicoBackup::copiar(orig, fbk, [&](qint64 bytes) { recebidos = bytes; });
        QVERIFY(recebidos > 0);
        QCOMPARE(QFileInfo(fbk).size(), recebidos);
        pendente.rollback();

        fb::ServicoBackup::restaurar(fbk, local(QStringLiteral("local.fdb")));
        QCOMPARE(conteudo(local(QStringLiteral("local.fdb"))), esperado);

        qint64 enviados = 0;
        fb::ServicoBackup::restaurar(fbk, m_srv->params(QStringLiteral("copia.fdb")),
                                     [&](qint64 bytes) { enviados = bytes; });
        QCOMPARE(enviados, recebidos);
        QCOMPARE(conteudo(m_srv->params(QStringLiteral("copia.fdb"))), esperado);

        // A local database backs up through the embedded engine the same way.
        const QString fbkLocal = m_local.filePath(QStringLiteral("local.fbk"));
        fb::ServicoBackup::copiar(local(QStringLiteral("local.fdb")), fbkLocal);
        fb::ServicoBackup::restaurar(fbkLocal, m_srv->params(QStringLiteral("copia2.fdb")));
        QCOMPARE(conteudo(m_srv->params(QStringLiteral("copia2.fdb"))), esperado);
    }

    // The program's backup of the server's database it works on: taken with
    // the connection open, leaving nothing behind but the archive, which
    // restores into a local file and as a new database on the server; an
    // existing database there is refused and stays as it was.
    void backupDoPrograma()
    {
        EXIGIR_SERVIDOR(*m_srv);
        const QString banco = m_srv->copiarBancoTeste(QStringLiteral("prog.fdb"));
        const QStringList esperado = conteudo(m_srv->params(QStringLiteral("prog.fdb")));
        InteracaoSilenciosa interacao;
        Tdtm dtm(interacao);
        dtm.setDatabaseForcado(banco);
        dtm.conectar();

        QTemporaryDir destino;
        const QString arquivo = destino.filePath(QStringLiteral("prog.kv1dbz"));
        int ultimo = -1;
        BackupBanco(dtm, [&](int p) { ultimo = p; }).gravar(arquivo);
        QCOMPARE(ultimo, 100);
        QVERIFY(dtm.conectado());
        QCOMPARE(QDir(destino.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("prog.kv1dbz")});

        RestauracaoBanco restauracao(dtm, arquivo);
        QCOMPARE(restauracao.bancos(), QStringList{QStringLiteral("prog.fdb")});
        restauracao.restaurar(QStringLiteral("prog.fdb"), destino.filePath(QStringLiteral("aqui.fdb")), false, QString());
        QCOMPARE(conteudo(Tdtm::parametros(destino.filePath(QStringLiteral("aqui.fdb")))), esperado);
        QCOMPARE(restauracao.restaurar(QStringLiteral("prog.fdb"), m_srv->caminho(QStringLiteral("novo.fdb")), false,
                                       QString()),
                 QString());
        QCOMPARE(conteudo(m_srv->params(QStringLiteral("novo.fdb"))), esperado);

        try {
            restauracao.restaurar(QStringLiteral("prog.fdb"), banco, true, destino.path());
            QFAIL("restaurou sobre um banco do servidor");
        } catch (const EUserException& e) {
            QVERIFY2(e.mensagem().contains(QStringLiteral("já existe no servidor")), qPrintable(e.mensagem()));
        }
        QCOMPARE(conteudo(m_srv->params(QStringLiteral("prog.fdb"))), esperado);
    }

    // Nothing is written over a database that exists; a damaged backup, a
    // wrong password and a missing database fail with the engine's reason.
    void falhas()
    {
        EXIGIR_SERVIDOR(*m_srv);
        m_srv->copiarBancoTeste(QStringLiteral("falhas.fdb"));
        const fb::ConnectionParams banco = m_srv->params(QStringLiteral("falhas.fdb"));
        const QStringList antes = conteudo(banco);
        const QString fbk = m_local.filePath(QStringLiteral("falhas.fbk"));
        fb::ServicoBackup::copiar(banco, fbk);

        QVERIFY_THROWS_EXCEPTION(fb::Error, fb::ServicoBackup::restaurar(fbk, banco));
        QCOMPARE(conteudo(banco), antes);

        QFile f(fbk);
        QVERIFY(f.open(QIODevice::ReadWrite));
        f.resize(f.size() / 2);
        f.close();
        try {
            fb::ServicoBackup::restaurar(fbk, m_srv->params(QStringLiteral("metade.fdb")));
            QFAIL("restaurou um backup pela metade");
        } catch (const fb::Error& e) {
            // Told as the operation that failed, the engine's English kept apart.
            QVERIFY2(e.message().startsWith(QStringLiteral("A restauração do backup em")), qPrintable(e.message()));
            QVERIFY(!e.detalhes().isEmpty());
        }

        fb::ConnectionParams errada = banco;
        errada.password = QStringLiteral("errada");
        try {
            fb::ServicoBackup::copiar(errada, fbk);
            QFAIL("aceitou a senha errada");
        } catch (const fb::Error& e) {
            QVERIFY2(e.message().startsWith(QStringLiteral("O servidor do banco de dados \"localhost\" recusou")),
                     qPrintable(e.message()));
        }
        QVERIFY_THROWS_EXCEPTION(fb::Error,
                                 fb::ServicoBackup::copiar(m_srv->params(QStringLiteral("nao-existe.fdb")), fbk));
    }
};

QTEST_GUILESS_MAIN(TstServidorBackup)
#include "tst_servidor_backup.moc"
