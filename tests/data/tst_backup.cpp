// Backup and restore of the database file, on real embedded databases.
#include "tests/support/AmbienteBanco.h"
#include "tests/support/FixtureSql.h"
#include "tests/support/MontagemTeste.h"

#include "data/CriadorBanco.h"
#include "data/EUserException.h"
#include "data/Pastas.h"
#include "data/TConfig.h"
#include "data/Tdtm.h"
#include "data/backup/ArquivoKv1dbz.h"
#include "data/backup/ArquivoTemporario.h"
#include "data/backup/BackupAutomatico.h"
#include "data/backup/BackupBanco.h"
#include "data/backup/RestauracaoBanco.h"
#include "data/firebird/FbConnection.h"
#include "data/firebird/FbQuery.h"
#include "data/firebird/FbTransaction.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <archive.h>
#include <archive_entry.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// Returns an empty array when the file cannot be opened, so a missing file never equals the
// 32-byte digest of a real one. The tests use it to prove that a file is unchanged byte for byte.
QByteArray sha256(const QString& arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash h(QCryptographicHash::Sha256);
    h.addData(&f);
    return h.result();
}

// Every user table with its rows, each row as text, sorted.
QMap<QString, QStringList> conteudo(const QString& arquivo)
{
    // Opens a connection of its own, apart from the program's Tdtm, so it can read a restored or
    // old file that the program is not connected to. Rows are sorted, so the order they are stored
    // in does not affect a comparison.
    fb::ConnectionParams p;
    p.database = arquivo;
    p.password = TConfig::DatabasePassword();
    fb::Connection con;
    con.open(p);
    QMap<QString, QStringList> tabelas;
    con.run([&](fb::Transaction& tr) {
        // The system flag keeps out the engine's tables and the view BLR test keeps out views.
        // trim is needed because the relation names come back padded with spaces.
        fb::Query nomes(tr, QStringLiteral("select trim(RDB$RELATION_NAME) from RDB$RELATIONS where "
                                           "coalesce(RDB$SYSTEM_FLAG, 0) = 0 and RDB$VIEW_BLR is null"));
        nomes.open();
        while (nomes.next())
            tabelas.insert(nomes.value(0).toString(), {});
        for (auto it = tabelas.begin(); it != tabelas.end(); ++it) {
            fb::Query q(tr, QStringLiteral("select * from ") + it.key());
            q.open();
            while (q.next()) {
                QStringList valores;
                for (int i = 0; i < q.columnCount(); ++i)
                    valores << (q.value(i).isNull() ? QStringLiteral("<null>") : q.value(i).toString());
                it.value() << valores.join(QLatin1Char('|'));
            }
            it.value().sort();
        }
    });
    return tabelas;
}

// A zip holding a database, as another program would pack one.
void gravarZip(const QString& zip, const QString& origem)
{
    // The single entry uses the database's own entry name, so a refusal can only come from the zip
    // format, not from the name. The whole source file is read into memory.
    archive* a = archive_write_new();
    archive_write_set_format_zip(a);
    archive_write_open_filename(a, QFile::encodeName(zip).constData());
    QFile f(origem);
    f.open(QIODevice::ReadOnly);
    const QByteArray dados = f.readAll();
    archive_entry* e = archive_entry_new();
    archive_entry_set_pathname(e, "kavenor.fdb");
    archive_entry_set_filetype(e, AE_IFREG);
    archive_entry_set_perm(e, 0644);
    archive_entry_set_size(e, dados.size());
    archive_write_header(a, e);
    archive_write_data(a, dados.constData(), dados.size());
    archive_entry_free(e);
    archive_write_close(a);
    archive_write_free(a);
}

// A 7-Zip archive whose one entry, `tamanho` bytes of zeros, packs into a few
// hundred kilobytes: what a decompression bomb looks like.
void gravarBomba(const QString& arquivo, qint64 tamanho)
{
    archive* a = archive_write_new();
    archive_write_set_format_7zip(a);
    // Fast LZMA2 still shrinks a long run of zeros to a tiny fraction of its size, which is what
    // lets the declared size be huge.
    archive_write_set_format_option(a, "7zip", "compression", "lzma2");
    archive_write_set_format_option(a, "7zip", "compression-level", "1");
    archive_write_open_filename(a, QFile::encodeName(arquivo).constData());
    archive_entry* e = archive_entry_new();
    archive_entry_set_pathname(e, "kavenor.fdb");
    archive_entry_set_filetype(e, AE_IFREG);
    archive_entry_set_perm(e, 0600);
    // The size is declared in the header before any data is written. The loop below writes whole 1
    // MiB blocks: for 600 << 20 bytes that is exactly 600 writes of 1,048,576 bytes.
    archive_entry_set_size(e, tamanho);
    archive_write_header(a, e);
    const QByteArray zeros(1 << 20, '\0');
    for (qint64 feito = 0; feito < tamanho; feito += zeros.size())
        archive_write_data(a, zeros.constData(), zeros.size());
    archive_entry_free(e);
    archive_write_close(a);
    archive_write_free(a);
}

void gravarTexto(const QString& arquivo, const QByteArray& texto)
{
    QFile f(arquivo);
    // Truncate makes a shorter text fully replace a longer file, and an empty texto leaves an
    // empty file. If the open fails, QVERIFY records the failure and returns from this helper
    // only.
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(texto);
}

}  // namespace

// Each test runs on a fresh database created in init, with the program connected to it. cleanup
// closes it, deletes the database folder and empties the scratch folder.
class TstBackup : public QObject {
    Q_OBJECT

private:
    // Holds the program's Tdtm and the test database. The database is replaced in every init.
    AmbienteBanco m_amb;
    // Scratch folder for archives and restored files. It lasts the whole run, and only its files
    // are removed between tests.
    QTemporaryDir m_dir;

    Tdtm& dtm() { return *m_amb.dtm; }
    QString banco() const { return m_amb.banco->arquivo(); }
    QString caminho(const QString& nome) const { return m_dir.filePath(nome); }

    // Files whose names start with "." beside the database: leftovers.
    QStringList ocultos() const
    {
        // QDir::Hidden is required, because files starting with a dot are hidden on Unix. The
        // tests expect this list to be empty after every backup or restore, whether it succeeded
        // or failed.
        return QDir(m_amb.banco->pasta())
            .entryList(QDir::Files | QDir::Hidden, QDir::Name)
            .filter(QRegularExpression("^\\."));
    }

    QString backupDoBanco(const QString& nome = QStringLiteral("b.kv1dbz"))
    {
        const QString arquivo = caminho(nome);
        // Any EUserException from the backup reaches the calling test.
        BackupBanco(dtm()).gravar(arquivo);
        return arquivo;
    }

    // An empty result means the company text could not be read. The tests check that it is not
    // empty to prove the database still opens.
    QString empresa() { return dtm().TextoEmpresa().value_or(QString()); }

    // The restore as the window runs it; the user's message when refused.
    QString restaurar(const QString& arquivo, const QString& destino, const QString& pastaBackup,
                      QString* anterior = nullptr)
    {
        try {
            // Only the first database found in the archive is restored. The true argument allows
            // replacing a destination that already exists; existingDestinationNeedsConsent shows
            // that false refuses it.
            RestauracaoBanco r(dtm(), arquivo);
            const QStringList bancos = r.bancos();
            if (bancos.isEmpty())
                return QStringLiteral("sem banco");
            const QString a = r.restaurar(bancos.first(), destino, true, pastaBackup);
            if (anterior)
                *anterior = a;
        } catch (const EUserException& e) {
            return e.mensagem();
        }
        // An empty string means success. Exceptions other than EUserException are not caught and
        // fail the test.
        return QString();
    }

private slots:
    void initTestCase() { m_amb.preparar(); }

    void init()
    {
        // Reads the settings again, so values changed by an earlier test, such as the automatic
        // backup switch, start from the file.
        TConfig::Ler();
        m_amb.novoBanco();
        dtm().conectar();
    }

    void cleanup()
    {
        // The database is closed before its folder is deleted. Only the files in m_dir are
        // removed; the folder itself stays for the next test.
        m_amb.encerrar();
        QDir(Pastas::DirDB()).removeRecursively();
        for (const QString& f : QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden))
            QFile::remove(m_dir.filePath(f));
    }

    void suggestedNames()
    {
        const QDateTime quando(QDate(2026, 3, 7), QTime(9, 5, 59));
        // Only the final ".fdb" is removed, so "minha.base.fdb" keeps "minha.base". The seconds
        // are dropped: 09:05:59 becomes 0905.
        QCOMPARE(BackupBanco::NomeSugerido(QStringLiteral("/x/Kavenor.fdb"), quando),
                 QStringLiteral("Kavenor 20260307 0905.kv1dbz"));
        QCOMPARE(BackupBanco::NomeSugerido(QStringLiteral("/x/minha.base.fdb"), quando),
                 QStringLiteral("minha.base 20260307 0905.kv1dbz"));
        // The old file's name to the minute; a second one in the same minute does not replace it.
        const QString pasta = m_dir.path() + QLatin1Char('/');
        const QString primeiro = RestauracaoBanco::NomeBackupDB(QStringLiteral("/x/Kavenor.fdb"), pasta, quando);
        QCOMPARE(primeiro, pasta + QStringLiteral("Kavenor_20260307_0905.fdb"));
        // Takes the first name, so the second call has to pick a new one by adding "_2".
        gravarTexto(primeiro, "ocupado");
        QCOMPARE(RestauracaoBanco::NomeBackupDB(QStringLiteral("/x/Kavenor.fdb"), pasta, quando),
                 pasta + QStringLiteral("Kavenor_20260307_0905_2.fdb"));
    }

    void backupThenRestoreIntoNewPath()
    {
        QList<int> progresso;
        const QString arquivo = caminho(QStringLiteral("b.kv1dbz"));
        const ArquivoKv1dbz::Entrada gravada = BackupBanco(dtm(), [&](int p) { progresso << p; }).gravar(arquivo);
        QVERIFY(dtm().conectado());  // opened again after the file was read

        // The entry name is fixed and does not depend on the database's file name.
        QCOMPARE(gravada.nome, QStringLiteral("kavenor.fdb"));
        // conferir reads the archive back. Its digest must match the one gravar reported.
        QCOMPARE(ArquivoKv1dbz::conferir(arquivo).first().sha256, gravada.sha256);
        QCOMPARE(ArquivoKv1dbz::nomes(arquivo), QStringList{QStringLiteral("kavenor.fdb")});
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The file starts with the 7-Zip header bytes.
        QCOMPARE(f.read(6), QByteArray("7z\xBC\xAF\x27\x1C", 6));
        // The archive must be smaller than a quarter of the database, which shows the data is
        // compressed.
        QVERIFY(f.size() < QFileInfo(banco()).size() / 4);
        QCOMPARE(progresso.first(), 0);
        QCOMPARE(progresso.last(), 100);
        // Progress must start at 0, end at 100 and never go backwards.
        QVERIFY(std::is_sorted(progresso.begin(), progresso.end()));
        QVERIFY(ocultos().isEmpty());

        const QString novo = caminho(QStringLiteral("restaurado.fdb"));
        // The backup folder is empty because there is no old file at the new path to move away.
        QCOMPARE(restaurar(arquivo, novo, QString()), QString());
        QCOMPARE(conteudo(novo), conteudo(banco()));
        // The FORM table must have rows, so the comparison above is not between two empty
        // databases.
        QVERIFY(!conteudo(novo).value(QStringLiteral("FORM")).isEmpty());
        // Restored elsewhere: the program stays on its own database.
        QVERIFY(dtm().conectado());
        QCOMPARE(dtm().database(), banco());
    }

    void restoreOverOpenDatabase()
    {
        const QString arquivo = backupDoBanco();
        const QString antes = empresa();
        // Makes the live data differ from the backup. After the restore, the company text must go
        // back to the value saved in the backup.
        executarSql(dtm().sqlCon(), {QStringLiteral("update Emp set Emp_RS = 'Depois do backup'")});
        QVERIFY(empresa().startsWith(QStringLiteral("Depois do backup")));

        QString anterior;
        QCOMPARE(restaurar(arquivo, banco(), dtm().dirBackup(), &anterior), QString());
        // The old database is renamed into the backup folder with an 8-digit and a 4-digit stamp,
        // and this name is what restaurar reports.
        QVERIFY(QRegularExpression(QStringLiteral("/backup/kavenor_\\d{8}_\\d{4}\\.fdb$")).match(anterior).hasMatch());
        QVERIFY(anterior.startsWith(dtm().dirBackup()));
        QVERIFY(dtm().conectado());
        QCOMPARE(dtm().database(), banco());
        QCOMPARE(empresa(), antes);  // the restored data, through the reopened connection
        // The old file keeps the change made after the backup, so the data the restore replaced is
        // not lost.
        QVERIFY(conteudo(anterior).value(QStringLiteral("EMP")).first().contains(QStringLiteral("Depois do backup")));

        // Again within the minute: the first old file stays.
        QString segundo;
        QCOMPARE(restaurar(arquivo, banco(), dtm().dirBackup(), &segundo), QString());
        QVERIFY(segundo != anterior);
        QVERIFY(QFileInfo::exists(anterior) && QFileInfo::exists(segundo));
        QVERIFY(ocultos().isEmpty());
    }

    void badArchiveChangesNothing_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("mensagem");
        const QString ilegivel = QStringLiteral("não é um backup do Kavenor ou está danificado ou incompleto");
        const QString naoBanco = QStringLiteral("não contém um banco de dados do Kavenor");
        // Every message is matched as a substring of the refusal text. The ilegivel rows cover
        // files that are not a readable archive. The naoBanco rows cover archives whose entry is
        // not the program's database.
        QTest::newRow("zip") << "zip" << ilegivel;
        QTest::newRow("text renamed") << "texto" << ilegivel;
        QTest::newRow("empty file") << "vazio" << ilegivel;
        QTest::newRow("truncated") << "truncado" << ilegivel;
        QTest::newRow("corrupt") << "corrompido" << ilegivel;
        QTest::newRow("entry not a database") << "entrada texto" << naoBanco;
        QTest::newRow("another program's database") << "outro banco" << naoBanco;
        QTest::newRow("other version") << "outra versao" << QStringLiteral("contém um banco de dados da versão 1.3.0");
        QTest::newRow("no database entry") << "sem fdb" << QStringLiteral("sem banco");
        // Each must be refused within seconds: none may hang the restore.
        QTest::newRow("endless ON CONNECT trigger")
            << "gatilho" << QStringLiteral("executa comandos ao ser aberto");
        QTest::newRow("decompression bomb") << "bomba" << QStringLiteral("muito mais do que cabe num backup");
    }
    void badArchiveChangesNothing()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, mensagem);
        const QString arquivo = caminho(QStringLiteral("ruim.kv1dbz"));
        // Holds the entry files that get packed, and is deleted when the test ends. The entry
        // keeps the database's name, so only its content differs from a real backup.
        QTemporaryDir outra;
        const QString entrada = outra.filePath(QStringLiteral("kavenor.fdb"));
        if (tipo == QLatin1String("zip")) {
            gravarZip(arquivo, banco());
        } else if (tipo == QLatin1String("texto")) {
            gravarTexto(arquivo, "isto não é um backup\n");
        } else if (tipo == QLatin1String("vazio")) {
            gravarTexto(arquivo, QByteArray());
        } else if (tipo == QLatin1String("truncado") || tipo == QLatin1String("corrompido")) {
            // Both rows start from a real backup. "truncado" keeps the first half of it.
            // "corrompido" inverts the 64 bytes that begin at one third of the file: for a
            // 3000-byte file, bytes 1000 to 1063.
            backupDoBanco(QStringLiteral("ruim.kv1dbz"));
            QFile f(arquivo);
            QVERIFY(f.open(QIODevice::ReadWrite));
            if (tipo == QLatin1String("truncado")) {
                f.resize(f.size() / 2);
            } else {
                f.seek(f.size() / 3);
                QByteArray meio = f.read(64);
                for (char& c : meio)
                    c = static_cast<char>(~c);
                // The read moved the position forward by 64, so it has to go back before the
                // inverted bytes are written over the originals.
                f.seek(f.size() / 3);
                f.write(meio);
            }
        } else if (tipo == QLatin1String("entrada texto")) {
            gravarTexto(entrada, QByteArray("não sou um banco de dados\n").repeated(1000));
            ArquivoKv1dbz::gravar(arquivo, entrada);
        } else if (tipo == QLatin1String("outro banco")) {
            fb::ConnectionParams p;
            p.database = entrada;
            p.password = TConfig::DatabasePassword();
            // A new, empty Firebird database that the program did not create.
            fb::Connection::createDatabase(p);
            ArquivoKv1dbz::gravar(arquivo, entrada);
        } else if (tipo == QLatin1String("gatilho")) {
            BancoTeste hostil(false);
            fb::Connection con;
            con.open(hostil.params());
            executarSql(con, {QStringLiteral("create trigger SEMPRE on connect as declare i integer = 0; "
                                             "begin while (1 = 1) do i = 1 - i; end")});
            con.close();
            ArquivoKv1dbz::gravar(arquivo, hostil.arquivo());
        } else if (tipo == QLatin1String("bomba")) {
            // 600 << 20 is 629,145,600 bytes of zeros.
            gravarBomba(arquivo, qint64(600) << 20);
        } else if (tipo == QLatin1String("outra versao")) {
            BancoTeste antigo(false);
            fb::Connection con;
            con.open(antigo.params());
            // Changes only the version recorded in SysConfig. Everything else is a database the
            // program created.
            executarSql(con, {QStringLiteral("update SysConfig set SysConfig_Valor = '1.3.0' where "
                                             "SysConfig_Param = 'KAVENOR_DB_VER'")});
            con.close();
            ArquivoKv1dbz::gravar(arquivo, antigo.arquivo());
        } else {
            // The "sem fdb" row: the archive holds only a text file, so bancos() returns an empty
            // list.
            const QString leiame = outra.filePath(QStringLiteral("leiame.txt"));
            gravarTexto(leiame, "sem banco");
            ArquivoKv1dbz::gravar(arquivo, leiame);
        }

        // The digest of the current database taken before the attempt. It must be the same
        // afterwards.
        const QByteArray antes = sha256(banco());
        const QString resultado = restaurar(arquivo, banco(), dtm().dirBackup());
        QVERIFY2(resultado.contains(mensagem), qPrintable(resultado));
        QCOMPARE(sha256(banco()), antes);
        QVERIFY(dtm().conectado());
        QVERIFY(!empresa().isEmpty());
        // An empty backup folder shows that the current database was never moved aside.
        QVERIFY(QDir(dtm().dirBackup()).isEmpty());
        QVERIFY(ocultos().isEmpty());
    }

    // The old database cannot go into the backup folder, for root as for
    // anyone: the folder is a file, or lies where nothing can be written.
    void failedRenameKeepsOldDatabase_data()
    {
        QTest::addColumn<QString>("pasta");
        QTest::addColumn<QString>("mensagem");
        // "arquivo" is a marker that the test replaces with the path of a regular file. /proc/ is
        // a folder that does not accept the renamed file.
        QTest::newRow("folder is a file") << "arquivo"
                                          << "A pasta de backup";
        QTest::newRow("rename refused") << "/proc/"
                                        << "Não foi possível renomear o banco de dados atual";
    }
    void failedRenameKeepsOldDatabase()
    {
        QFETCH(QString, pasta);
        QFETCH(QString, mensagem);
        const QString arquivo = backupDoBanco();
        // Makes the current data differ from the backup, so "Atual" surviving proves the restore
        // left the current database alone.
        executarSql(dtm().sqlCon(), {QStringLiteral("update Emp set Emp_RS = 'Atual'")});
        if (pasta == QLatin1String("arquivo")) {
            pasta = caminho(QStringLiteral("nao-e-pasta"));
            gravarTexto(pasta, "arquivo");
        }

        const auto antes = conteudo(banco());
        const QString resultado = restaurar(arquivo, banco(), pasta);
        QVERIFY2(resultado.contains(mensagem), qPrintable(resultado));
        // Matched without regard to case, because the text may start a sentence.
        QVERIFY(resultado.contains(QStringLiteral("o banco de dados atual não foi alterado"), Qt::CaseInsensitive));
        QCOMPARE(conteudo(banco()), antes);
        QVERIFY(dtm().conectado());
        QVERIFY(empresa().startsWith(QStringLiteral("Atual")));
        QVERIFY(ocultos().isEmpty());
    }

    // Another connection keeps the engine on the file: neither command may
    // read or replace it, and an earlier backup of the same name stays.
    // The archive, read back, must hold the database byte for byte: a writer
    // that changes one byte and says it stored the database is caught, and
    // nothing is left.
    void archiveThatDiffersIsRefused()
    {
        const QString arquivo = caminho(QStringLiteral("b.kv1dbz"));
        BackupBanco backup(dtm());
        QTemporaryDir outra;
        backup.setGravador([&](ArquivoTemporario& destino, const QString& origem, const ProgressoBytes& p) {
            const QString copia = outra.filePath(QFileInfo(origem).fileName());
            QFile::copy(origem, copia);
            QFile f(copia);
            f.open(QIODevice::ReadWrite);
            f.seek(f.size() / 2);
            // peek leaves the position where it is, so the write replaces exactly the byte that
            // was read.
            const char c = f.peek(1).at(0);
            f.write(QByteArray(1, static_cast<char>(c ^ 1)));
            f.close();
            ArquivoKv1dbz::Entrada dito = ArquivoKv1dbz::gravar(destino, copia, p);
            dito.sha256 = sha256(origem);
            return dito;
        });
        QString mensagem;
        try {
            backup.gravar(arquivo);
        } catch (const EUserException& e) {
            mensagem = e.mensagem();
        }
        QVERIFY2(mensagem.contains(QStringLiteral("não confere com o banco de dados")), qPrintable(mensagem));
        // Neither the destination archive nor any temporary file may be left in the scratch
        // folder.
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    // A small file system of its own: the restore is refused before a byte
    // is written, naming the destination, not a hidden file.
    void fullDiskNamesTheDestination()
    {
        if (!root())
            QSKIP("só root monta um sistema de arquivos pequeno");
        // The mount is limited to 2 MiB, and the test expects the restored database not to fit.
        Montagem pequena(QStringLiteral("size=2m"));
        QVERIFY(pequena.ok());
        const QString arquivo = backupDoBanco();
        const QString destino = pequena.caminho(QStringLiteral("novo.fdb"));
        const QString resultado = restaurar(arquivo, destino, dtm().dirBackup());
        // The message quotes the destination path and then says the disk is full.
        QVERIFY2(resultado.contains(QStringLiteral("\"%1\": disco cheio").arg(destino)), qPrintable(resultado));
        QVERIFY(QDir(pequena.caminho(QString())).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                    .isEmpty());
    }

    // On another disk the old database is copied, not renamed: the copy
    // keeps who may read it.
    void oldDatabaseOnAnotherDiskKeepsItsPermissions()
    {
        if (!root())
            QSKIP("só root monta um sistema de arquivos");
        Montagem outroDisco(QStringLiteral("size=64m"));
        QVERIFY(outroDisco.ok());
        // Owner can read and write, group can only read, others get nothing: 0640.
        const QFile::Permissions donoEGrupo = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
        QVERIFY(QFile::setPermissions(banco(), donoEGrupo));
        const QString arquivo = backupDoBanco();
        QString anterior;
        QCOMPARE(restaurar(arquivo, banco(), outroDisco.caminho(QString()), &anterior), QString());
        // This mask keeps only the nine owner, group and other bits. It drops the ReadUser,
        // WriteUser and ExeUser flags that QFile::permissions also reports for the current user.
        const QFile::Permissions deTodos = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                           | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                                           | QFile::WriteOther | QFile::ExeOther;
        QCOMPARE(QFile::permissions(anterior) & deTodos, donoEGrupo);
        // The restored database also keeps the permissions of the file it replaced.
        QCOMPARE(QFile::permissions(banco()) & deTodos, donoEGrupo);
    }

    void databaseInUse()
    {
        const QString arquivo = backupDoBanco();
        const QString existente = caminho(QStringLiteral("existente.kv1dbz"));
        gravarTexto(existente, "backup anterior");
        fb::Connection outra;
        // A second connection to the same file, which stays open until the test ends.
        outra.open(m_amb.banco->params());

        QVERIFY_THROWS_EXCEPTION(EUserException, BackupBanco(dtm()).gravar(existente));
        try {
            // A second attempt, made only to read the message, which QVERIFY_THROWS_EXCEPTION does
            // not expose.
            BackupBanco(dtm()).gravar(existente);
        } catch (const EUserException& e) {
            QVERIFY2(e.mensagem().contains(QStringLiteral("está em uso por outro programa")), qPrintable(e.mensagem()));
        }
        // The earlier file with the same name is left untouched.
        QCOMPARE(sha256(existente), QCryptographicHash::hash("backup anterior", QCryptographicHash::Sha256));
        QVERIFY(dtm().conectado());

        const auto antes = conteudo(banco());
        const QString resultado = restaurar(arquivo, banco(), dtm().dirBackup());
        QVERIFY2(resultado.contains(QStringLiteral("está em uso por outro programa")), qPrintable(resultado));
        QCOMPARE(conteudo(banco()), antes);
        QVERIFY(dtm().conectado());
        QVERIFY(ocultos().isEmpty());
    }

    void existingDestinationNeedsConsent()
    {
        const QString arquivo = backupDoBanco();
        const QString outro = caminho(QStringLiteral("outro.fdb"));
        gravarTexto(outro, "meu arquivo");
        RestauracaoBanco r(dtm(), arquivo);
        // With false, an existing destination is refused, and the check below shows its content is
        // kept.
        QVERIFY_THROWS_EXCEPTION(EUserException, r.restaurar(QStringLiteral("kavenor.fdb"), outro, false, {}));
        QCOMPARE(sha256(outro), QCryptographicHash::hash("meu arquivo", QCryptographicHash::Sha256));
    }

    void automaticBackupOnceADayKeepsTen()
    {
        m_amb.novoBanco(false, Interacao::Resposta::Sim, fixturePequena());
        const QString pasta = dtm().dirBackup();
        // A backup with a manual name in the same folder must survive the cleanup of automatic
        // backups.
        const QString manual = pasta + BackupBanco::NomeSugerido(banco(), QDateTime(QDate(2026, 1, 1), QTime(8, 0)));
        gravarTexto(manual, "backup do usuário");
        BackupAutomatico automatico(dtm(), pasta);

        const QDateTime inicio(QDate(2026, 1, 1), QTime(10, 0));
        QCOMPARE(automatico.executar(inicio), pasta + QStringLiteral("kavenor auto 20260101 1000.kv1dbz"));
        // Eight hours later, on the same day, returns an empty string and makes no backup.
        QCOMPARE(automatico.executar(inicio.addSecs(8 * 3600)), QString());  // the same day
        // Eleven more days make twelve automatic backups in all. Keeping Manter of them, the ones
        // from the first two days are deleted.
        for (int dia = 1; dia <= 11; ++dia)
            QVERIFY(!automatico.executar(inicio.addDays(dia)).isEmpty());

        const QStringList existentes = automatico.existentes();
        QCOMPARE(existentes.size(), BackupAutomatico::Manter);
        QVERIFY(existentes.first().endsWith(QStringLiteral("auto 20260103 1000.kv1dbz")));
        QVERIFY(existentes.last().endsWith(QStringLiteral("auto 20260112 1000.kv1dbz")));
        QVERIFY(QFileInfo::exists(manual));
        // The newest backup's stored digest must equal the database as it is now.
        QCOMPARE(ArquivoKv1dbz::conferir(existentes.last()).first().sha256, sha256(banco()));
    }

    void automaticBackupFailureToldOnce()
    {
        InteracaoSilenciosa interacao;
        const QString log = Pastas::DirLog() + QStringLiteral("backup.log");
        // Deleting the log first makes the line count below cover only this test.
        QFile::remove(log);
        // DirDB/backup cannot be a folder while a file has its name.
        QDir().mkpath(Pastas::DirDB());
        // A file named "backup" stops the backup folder from being created.
        gravarTexto(Pastas::DirDB() + QStringLiteral("backup"), "atrapalha");

        BackupAutomatico::aoFechar(dtm(), interacao);
        BackupAutomatico::aoFechar(dtm(), interacao);
        // Two failures in a row give only one message but two log lines.
        QCOMPARE(interacao.mensagens().size(), 1);
        QVERIFY(
            interacao.mensagens().first().startsWith(QStringLiteral("O backup automático do banco de dados falhou")));
        QFile f(log);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll().count('\n'), 2);

        // Once it works again, the next failure is told again.
        QFile::remove(Pastas::DirDB() + QStringLiteral("backup"));
        BackupAutomatico::aoFechar(dtm(), interacao);
        // A successful run clears the failure flag, so the next failure will be reported again.
        QVERIFY(!TConfig::FalhaBackupAutomatico());
        QCOMPARE(BackupAutomatico(dtm(), dtm().dirBackup()).existentes().size(), 1);

        TConfig::setBackupAutomatico(false);
        QDir(Pastas::DirDB() + QStringLiteral("backup")).removeRecursively();
        // With automatic backup turned off, closing creates neither a backup nor the folder for
        // one.
        BackupAutomatico::aoFechar(dtm(), interacao);
        QVERIFY(!QFileInfo::exists(Pastas::DirDB() + QStringLiteral("backup")));
        TConfig::setBackupAutomatico(true);
    }
};

// Runs the tests with a QCoreApplication and no GUI.
QTEST_GUILESS_MAIN(TstBackup)
#include "tst_backup.moc"
