// Failures of the database engine that the user can mend, on real databases:
// a damaged file, no permission to write, a full disk, a character outside
// the database's character set. Each reaches the user as a Portuguese
// sentence; the engine's own text stays in the details.
#include "tests/support/BancoTeste.h"
#include "tests/support/FixtureSql.h"
#include "tests/support/MontagemTeste.h"

#include "data/CriadorBanco.h"
#include "data/firebird/FbConnection.h"
#include "data/firebird/FbError.h"
#include "data/firebird/FbQuery.h"
#include "data/firebird/FbTransaction.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace fb;

namespace {

// Every row of the tables a formulation run reads, so that every page is read.
void lerTudo(Connection& con)
{
    // One transaction serves every read. The loop body is empty because only fetching each row
    // matters, which makes the engine read every page of these tables.
    Transaction tr(con);
    for (const char* tabela : {"Prod", "Nutr", "Cli", "RelCliProd", "RelCliProdNutr", "Form", "RelFormProd",
                               "RelFormNutr", "RelFormProdNutr"}) {
        Query q(tr, QStringLiteral("select * from %1").arg(QLatin1String(tabela)));
        q.open();
        while (q.next()) {
        }
    }
}

// Fills a table until the engine fails; the failure it raises.
std::optional<Error> encher(Connection& con)
{
    try {
        // Up to 100000 transactions of 50 rows, each with a 250-character value. That is far more
        // than the small mounted file system can hold, so an Error is expected before the loop
        // ends.
        for (int i = 0; i < 100000; ++i) {
            Transaction tr(con);
            Query q(tr, QStringLiteral("insert into SysConfig (SysConfig_Param, SysConfig_Valor) values (?, ?)"));
            for (int j = 0; j < 50; ++j) {
                q.bind(0, QStringLiteral("ENCHER_%1_%2").arg(i).arg(j));
                q.bind(1, QString(250, QLatin1Char('x')));
                q.execute();
            }
            tr.commit();
        }
    } catch (const Error& e) {
        // The first engine error ends the fill and is returned. nullopt means the whole loop
        // finished without one.
        return e;
    }
    return std::nullopt;
}

}  // namespace

// Each test builds its own database with BancoTeste and breaks it, or what surrounds it, in one
// way. Tests that need root or a mount skip when they cannot have them.
class TstErrosMotor : public QObject {
    Q_OBJECT

private:
    // Checks the rules every mendable failure keeps: the Portuguese message contains trecho, and
    // the engine's own text is non-empty in detalhes. textoDoMotor must return that same text. On
    // failure both message and details are printed.
    static void conferir(const Error& e, const QString& trecho)
    {
        QVERIFY2(e.message().contains(trecho), qPrintable(e.message() + "\n" + e.detalhes()));
        QVERIFY2(!e.detalhes().isEmpty(), qPrintable(e.message()));  // the engine's text
        QCOMPARE(e.textoDoMotor(), e.detalhes());
    }

private slots:
    void arquivoTruncado()
    {
        BancoTeste banco(true);
        {
            QFile f(banco.arquivo());
            // The file is cut to a third of its size. The inner block closes the QFile before the
            // engine opens the database, and the failure may come from open or from lerTudo, both
            // inside the try.
            QVERIFY(f.resize(f.size() / 3));
        }
        try {
            Connection con;
            con.open(banco.params());
            lerTudo(con);
            QFAIL("a truncated database was read");
        } catch (const Error& e) {
            conferir(e, QStringLiteral("incompleto ou danificado"));
        }
    }

    void arquivoSomenteLeitura()
    {
        BancoTeste banco(true);
        // Root ignores file permissions, so as root the file is made immutable with chattr
        // instead. Other users just lose write permission.
        const bool imutavel = root();
        if (imutavel) {
            if (!executarPrograma(QStringLiteral("chattr"), {"+i", banco.arquivo()}))
                QSKIP("the file system does not make files immutable");
        } else {
            QVERIFY(QFile::setPermissions(banco.arquivo(), QFile::ReadOwner));
        }
        std::optional<Error> erro;
        try {
            Connection con;
            con.open(banco.params());
            executarSql(con, {QStringLiteral("update Cli set Cli_Nome = Cli_Nome")});
        } catch (const Error& e) {
            erro = e;
        }
        // The immutable flag is cleared before QVERIFY can return early, so the test database can
        // still be removed afterwards.
        if (imutavel)
            executarPrograma(QStringLiteral("chattr"), {"-i", banco.arquivo()});
        QVERIFY(erro);
        conferir(*erro, QStringLiteral("não pode ser gravado"));
    }

    void pastaSomenteLeitura()
    {
        std::unique_ptr<Montagem> montagem;
        QTemporaryDir dir;
        QString pasta = dir.path();
        // Root can write into a folder without write permission, so root needs a read-only mount
        // instead.
        if (root()) {
            montagem = std::make_unique<Montagem>(QStringLiteral("size=4m"));
            if (!montagem->ok() || !montagem->somenteLeitura())
                QSKIP("no read-only file system can be mounted here");
            pasta = montagem->caminho(QString());
        } else {
            QVERIFY(QFile::setPermissions(pasta, QFile::ReadOwner | QFile::ExeOwner));
        }
        ConnectionParams p;
        p.database = QDir(pasta).filePath(QStringLiteral("novo.fdb"));
        try {
            Connection::createDatabase(p);
            QFAIL("a database was created in a read-only folder");
        } catch (const Error& e) {
            conferir(e, QStringLiteral("não pode ser gravado"));
        }
        // Write permission is given back so QTemporaryDir can remove the folder when it goes out
        // of scope.
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    void discoCheio()
    {
        if (!root())
            QSKIP("a small file system can only be mounted by root");
        BancoTeste banco(true);
        const qint64 tamanho = QFileInfo(banco.arquivo()).size();
        // The file system gets the database size in KiB plus 512. For example, a 2048 KiB file
        // gives size=2560k, which leaves little room for encher.
        Montagem disco(QStringLiteral("size=%1k").arg(tamanho / 1024 + 512));
        if (!disco.ok())
            QSKIP("no small file system can be mounted here");
        const QString arquivo = disco.caminho(QStringLiteral("kavenor.fdb"));
        QVERIFY(QFile::copy(banco.arquivo(), arquivo));
        ConnectionParams p = banco.params();
        p.database = arquivo;
        Connection con;
        // The connection opens outside any try: only the fill is expected to fail.
        con.open(p);
        const std::optional<Error> erro = encher(con);
        QVERIFY2(erro, "the disk never filled");
        conferir(*erro, QStringLiteral("Não há espaço livre no disco"));
    }

    void caractereForaDoConjunto()
    {
        BancoTeste banco(true);
        Connection con;
        con.open(banco.params());
        try {
            Transaction tr(con);
            Query q(tr, QStringLiteral("update Cli set Cli_Nome = ? where Cli_Id = 1"));
            // U+1F33E has no code in WIN1252, so the engine must reject the write instead of
            // storing a substitute.
            q.bind(0, QStringLiteral("Fazenda \U0001F33E"));
            q.execute();
            QFAIL("a character outside WIN1252 was stored");
        } catch (const Error& e) {
            conferir(e, QStringLiteral("caractere que o banco de dados não aceita"));
        }
    }
};

QTEST_GUILESS_MAIN(TstErrosMotor)
#include "tst_errosmotor.moc"
