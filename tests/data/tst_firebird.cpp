// The Firebird access layer against a real embedded database.
#include "data/Formatacao.h"
#include "data/ParadaPorSinal.h"
#include "data/firebird/Decimal.h"
#include "data/firebird/FbConnection.h"
#include "data/firebird/FbError.h"
#include "data/firebird/FbQuery.h"
#include "data/firebird/FbTransaction.h"
#include "data/firebird/ScriptSql.h"
#include "data/firebird/SqlParametros.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QThread>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <csignal>
#include <string>

using namespace fb;

namespace {

// Builds parameters for the local file arquivo with only the password set. Every database and
// connection in these tests is built from it, and every other field keeps ConnectionParams'
// defaults.
ConnectionParams params(const QString& arquivo)
{
    ConnectionParams p;
    p.database = arquivo;
    p.password = QStringLiteral("plumwater");
    return p;
}

}  // namespace

// This test program again, in one of its child modes, on a new database
// file; killed if still running at the end.
struct Filho {
    // The database is created before the child starts, so the child only has to open it. The
    // arguments are the mode and the file, which is the argc == 3 shape main looks for.
    explicit Filho(const char* modo)
    {
        const QString arquivo = dir.filePath(QStringLiteral("filho.fdb"));
        Connection::createDatabase(params(arquivo));
        processo.setProgram(QCoreApplication::applicationFilePath());
        processo.setArguments({QString::fromLatin1(modo), arquivo});
        // A background job starts with SIGINT ignored, and so would the child.
        processo.setChildProcessModifier([] { ::signal(SIGINT, SIG_DFL); });
        processo.start();
    }

    // dir is declared before processo, so processo is destroyed first. QProcess kills a
    // still-running child when destroyed, so the child is gone before the folder is removed.
    QTemporaryDir dir;
    QProcess processo;
};

// One database file, t.fdb, and one connection, m_con, are shared by all tests from initTestCase
// on. Rows one test commits stay for the tests after it, in declaration order.
// reusedStatementsStayIndependentAndSurviveReconnect reads the rows 1 and 2 that
// roundTripKeepsExactValues commits, and each other test keeps to its own ids (99, 500, 700–703).
class TstFirebird : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_arquivo;
    Connection m_con;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_arquivo = m_dir.filePath(QStringLiteral("t.fdb"));
        Connection::createDatabase(params(m_arquivo));
        m_con.open(params(m_arquivo));
        // The script switches the terminator with set term, so the semicolons in the procedure
        // body stay inside one statement that ends at ^.
        ScriptSql::executar(
            m_con,
            QStringLiteral("create table T (ID integer not null constraint PK_T primary key, NOME varchar(20), "
                           "M numeric(18,4), Q numeric(18,6), D double precision, F char(1), OBS blob sub_type 1, "
                           "DT timestamp, S smallint);\n"
                           "set term ^ ;\n"
                           "create procedure DOBRO (X integer) returns (Y integer) as begin Y = :X * 2; end^\n"
                           "set term ; ^\n"),
            QStringLiteral("teste"));
    }

    // SqlParametros turns each :name into ? and lists the names upper-cased, one per placeholder
    // in order. Text inside single quotes, double quotes and comments is left alone. A plain ?
    // gets an empty name, and a repeated name appears once per use: :A and :a give "A", "A".
    void namedParametersSkipQuotesAndComments_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("convertido");
        QTest::addColumn<QStringList>("nomes");
        QTest::newRow("simples") << "select * from T where ID = :Id and NOME = :nome"
                                 << "select * from T where ID = ? and NOME = ?" << QStringList{"ID", "NOME"};
        QTest::newRow("aspas") << "select ':x', \"A:b\" from T where ID = :ID"
                               << "select ':x', \"A:b\" from T where ID = ?" << QStringList{"ID"};
        QTest::newRow("aspa dobrada") << "select 'it''s :no' from T where ID=:a"
                                      << "select 'it''s :no' from T where ID=?" << QStringList{"A"};
        QTest::newRow("comentarios") << "select 1 -- :x\nfrom T /* :y */ where ID = :z"
                                     << "select 1 -- :x\nfrom T /* :y */ where ID = ?" << QStringList{"Z"};
        QTest::newRow("posicional") << "insert into T (ID) values (?)"
                                    << "insert into T (ID) values (?)" << QStringList{""};
        QTest::newRow("repetido") << "select * from T where ID = :A or S = :a"
                                  << "select * from T where ID = ? or S = ?" << QStringList{"A", "A"};
    }

    void namedParametersSkipQuotesAndComments()
    {
        QFETCH(QString, sql);
        QFETCH(QString, convertido);
        QFETCH(QStringList, nomes);
        const SqlParametros p = SqlParametros::converter(sql);
        QCOMPARE(p.sql, convertido);
        QCOMPARE(p.nomes, nomes);
    }

    // Any number of ids, in any order, selects exactly those rows, although
    // the engine takes at most 1500 values in one "in" list.
    void idClauseSelectsExactlyTheIds_data()
    {
        // soltos holds 1, 4, 7 … 11998, which is 4000 values with gaps. misturados takes the first
        // 2000 of them, the unbroken run 20000–24000 and a few loose values with 5 twice, all
        // reversed.
        QTest::addColumn<QVector<int>>("ids");
        QVector<int> soltos;
        for (int i = 1; i <= 12000; i += 3)
            soltos << i;
        QVector<int> misturados = soltos.mid(0, 2000);
        for (int i = 20000; i <= 24000; ++i)
            misturados << i;
        misturados << 30000 << 30001 << 5 << 5 << 40000 << 39999 << 40001;
        std::reverse(misturados.begin(), misturados.end());
        QTest::newRow("nenhum") << QVector<int>();
        QTest::newRow("um") << QVector<int>{7};
        QTest::newRow("4000 soltos") << soltos;
        QTest::newRow("faixas e soltos, desordenados e repetidos") << misturados;
    }

    void idClauseSelectsExactlyTheIds()
    {
        QFETCH(QVector<int>, ids);
        Transaction tr(m_con);
        // row_number over the cross join gives a column N counting 1, 2, 3 … for the clause to
        // filter. The test needs it to reach 40001, and the where clause appended is the one under
        // test.
        Query q(tr, QStringLiteral("select count(*), coalesce(sum(N), 0) from (select row_number() over () as N "
                                   "from rdb$types a cross join rdb$types b) where ")
                        + ClausulaIdentificadores(QStringLiteral("N"), ids));
        q.open();
        QVERIFY(q.next());
        // Duplicates are dropped before the expected values are formed, so the clause must select
        // each id once however often it is listed. In misturados the two 5s count once.
        const QSet<int> esperados(ids.begin(), ids.end());
        qint64 soma = 0;
        // The sum is checked as well as the count, which catches a clause that selects the right
        // number of wrong rows.
        for (int id : esperados)
            soma += id;
        QCOMPARE(q.value(0).toInt(), static_cast<int>(esperados.size()));
        QCOMPARE(q.value(1).toLongLong(), soma);
    }

    // Writes every column type through named parameters and reads each back, including rounding on
    // the way in and nulls left by clearBindings.
    void roundTripKeepsExactValues()
    {
        Transaction tr(m_con);
        Query ins(tr, QStringLiteral("insert into T (ID, NOME, M, Q, D, F, OBS, DT, S) "
                                     "values (:ID, :NOME, :M, :Q, :D, :F, :OBS, :DT, :S)"));
        // The milliseconds check that the timestamp keeps fractions of a second through the round
        // trip.
        const QDateTime quando(QDate(2026, 12, 12), QTime(10, 30, 15, 250));
        // About 70000 characters ending in ç and ã, which the text blob must return whole and
        // unchanged.
        const QString obs = QString(70000, u'x') + QStringLiteral("ção");
        // Parameter names match without regard to case: "id" binds :ID.
        ins.bind(QStringLiteral("id"), 1);
        ins.bind(QStringLiteral("nome"), QStringLiteral("Adubação d'Oeste"));
        ins.bind(QStringLiteral("m"), QVariant::fromValue(Decimal::fromString(QStringLiteral("12345678901234.5678"))));
        ins.bind(QStringLiteral("q"), 1.0000005);  // rounds to the column's six places
        ins.bind(QStringLiteral("d"), 0.1);
        ins.bind(QStringLiteral("f"), QStringLiteral("T"));
        ins.bind(QStringLiteral("obs"), obs);
        ins.bind(QStringLiteral("dt"), quando);
        ins.bind(QStringLiteral("s"), 3);
        ins.execute();
        QCOMPARE(ins.rowsAffected(), 1u);

        // clearBindings drops the earlier values, so the second row gets only ID and M. Every
        // other column is stored as null, as checked at the end.
        ins.clearBindings();
        ins.bind(QStringLiteral("id"), 2);
        // A string with a comma as decimal separator is accepted. -0.00005 at four places gives
        // -0.0001.
        ins.bind(QStringLiteral("m"), QStringLiteral("-0,00005"));  // half away from zero
        ins.execute();
        tr.commit();

        Transaction tr2(m_con);
        Query sel(tr2, QStringLiteral("select * from T where ID = :ID"));
        sel.bind(QStringLiteral("ID"), 1);
        sel.open();
        QVERIFY(sel.next());
        QCOMPARE(sel.value(QStringLiteral("nome")).toString(), QStringLiteral("Adubação d'Oeste"));
        QCOMPARE(sel.value(QStringLiteral("M")).value<Decimal>().toString(), QStringLiteral("12345678901234.5678"));
        QCOMPARE(sel.value(QStringLiteral("Q")).value<Decimal>().toString(), QStringLiteral("1.000001"));
        QCOMPARE(sel.value(QStringLiteral("Q")).toDouble(), 1.000001);
        QCOMPARE(sel.value(QStringLiteral("D")).toDouble(), 0.1);
        QCOMPARE(sel.value(QStringLiteral("F")).toString(), QStringLiteral("T"));  // CHAR(1) arrives trimmed
        QCOMPARE(sel.value(QStringLiteral("OBS")).toString(), obs);
        QCOMPARE(sel.value(QStringLiteral("DT")).toDateTime(), quando);
        QCOMPARE(sel.value(QStringLiteral("S")).toInt(), 3);
        QVERIFY(!sel.next());

        // The same statement is bound and opened again for row 2 without being built anew.
        sel.bind(QStringLiteral("ID"), 2);
        sel.open();
        QVERIFY(sel.next());
        QCOMPARE(sel.value(QStringLiteral("M")).value<Decimal>().toString(), QStringLiteral("-0.0001"));
        QVERIFY(sel.value(QStringLiteral("NOME")).isNull());
        QVERIFY(sel.value(QStringLiteral("OBS")).isNull());
    }

    // Checks that Decimal's conversion to double does not depend on the C library's numeric
    // locale.
    void decimalsReadBackWhateverTheCLocale()
    {
        // Qt applications take LC_NUMERIC from the environment; pt_BR uses ",".
        const char* antes = std::setlocale(LC_NUMERIC, nullptr);
        // The previous locale is copied before it changes, because the string setlocale returned
        // may be overwritten by the next call.
        const std::string anterior = antes ? antes : "C";
        if (!std::setlocale(LC_NUMERIC, "pt_BR.UTF-8"))
            QSKIP("locale pt_BR.UTF-8 not installed");
        // Decimal(333333, 4) is 333333 at four decimal places, 33.3333. It is converted while
        // pt_BR is in force, and the old locale is restored before QCOMPARE can return early.
        const double lido = Decimal(333333, 4).toDouble();
        std::setlocale(LC_NUMERIC, anterior.c_str());
        QCOMPARE(lido, 33.3333);
    }

    void procedureOutputsAndRollback()
    {
        {
            Transaction tr(m_con);
            Query p(tr, QStringLiteral("execute procedure DOBRO(:X)"));
            p.bind(QStringLiteral("X"), 21);
            p.execute();
            QCOMPARE(p.value(QStringLiteral("Y")).toInt(), 42);
            Query ins(tr, QStringLiteral("insert into T (ID) values (99)"));
            ins.execute();
        }  // not committed: rolled back
        // A new transaction sees no row 99, so the procedure call and the insert both went with
        // the first transaction.
        Transaction tr(m_con);
        Query sel(tr, QStringLiteral("select count(*) QT from T where ID = 99"));
        sel.open();
        QVERIFY(sel.next());
        QCOMPARE(sel.value(0).toLongLong(), 0);
    }

    // TransactionScope nests on one connection. An inner scope that throws undoes only the work
    // since it began, while the outer scope commits the rest. The expected ids are 700 and 702:
    // 701 goes with the failed inner scope, and 703 with a scope left without commit.
    void nestedScopeUndoesOnlyItsOwnWork()
    {
        auto inserir = [this](int id) {
            // run hands the lambda a Transaction. Inside an open TransactionScope these inserts
            // still belong to that scope, which is what the final list depends on.
            m_con.run([&](Transaction& tr) {
                Query q(tr, QStringLiteral("insert into T (ID) values (:ID)"));
                q.bind(QStringLiteral("ID"), id);
                q.execute();
            });
        };
        {
            TransactionScope externo(m_con);
            inserir(700);
            try {
                TransactionScope interno(m_con);
                inserir(701);
                inserir(700);  // duplicate: the inner scope fails
                interno.commit();
            } catch (const Error&) {
            }
            {
                TransactionScope interno(m_con);
                inserir(702);
                interno.commit();
            }
            externo.commit();
        }
        {
            TransactionScope desfeito(m_con);
            inserir(703);
        }  // no commit
        Transaction tr(m_con);
        Query q(tr, QStringLiteral("select list(ID) from (select ID from T where ID between 700 and 799 order by ID)"));
        q.open();
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("700,702"));
    }

    void reusedStatementsStayIndependentAndSurviveReconnect()
    {
        const QString sql = QStringLiteral("select ID from T where ID in (1, 2) order by ID");
        {
            Transaction tr(m_con);
            Query a(tr, sql);
            Query b(tr, sql);  // the same text at the same time: two statements
            a.open();
            b.open();
            // b is advanced twice and a once, so each keeps its own cursor: a stands on 1, b on 2.
            QVERIFY(a.next() && b.next() && b.next());
            QCOMPARE(a.value(0).toInt(), 1);
            QCOMPARE(b.value(0).toInt(), 2);
        }
        // Reopening the connection checks that statements kept for reuse do not outlive the
        // attachment they were prepared on.
        m_con.close();
        m_con.open(params(m_arquivo));
        Transaction tr(m_con);
        Query c(tr, sql);  // not a statement of the old attachment
        c.open();
        QVERIFY(c.next());
        QCOMPARE(c.value(0).toInt(), 1);
    }

    // Row 500 is never committed, since the transaction rolls back on leaving, so no later test
    // sees it.
    void engineErrorsKeepTextAndCodes()
    {
        Transaction tr(m_con);
        Query ins(tr, QStringLiteral("insert into T (ID) values (:ID)"));
        ins.bind(QStringLiteral("ID"), 500);
        ins.execute();
        try {
            ins.execute();
            QFAIL("duplicate key accepted");
        } catch (const Error& e) {
            QVERIFY2(e.message().contains(QLatin1String("\"PK_T\"")), qPrintable(e.message()));
            // -803 is the SQLCODE for a duplicate value in a unique or primary key.
            QCOMPARE(e.sqlCode(), -803);
        }
        Query texto(tr, QStringLiteral("update T set NOME = :N where ID = 500"));
        // Three bad values: 21 characters into NOME varchar(20), 70000 into a smallint (at most
        // 32767), and text that is no number. Each must raise Error rather than be cut or wrapped.
        texto.bind(QStringLiteral("N"), QString(21, u'a'));
        QVERIFY_THROWS_EXCEPTION(Error, texto.execute());
        Query numero(tr, QStringLiteral("update T set S = :S where ID = 500"));
        numero.bind(QStringLiteral("S"), 70000);
        QVERIFY_THROWS_EXCEPTION(Error, numero.execute());
        numero.bind(QStringLiteral("S"), QStringLiteral("abc"));
        QVERIFY_THROWS_EXCEPTION(Error, numero.execute());
    }

    // Both messages must be in Portuguese. One case is a path that does not exist; the other is a
    // file of 32768 'k' bytes that is not a database.
    void openFailuresSpeakPortuguese()
    {
        Connection c;
        try {
            c.open(params(m_dir.filePath(QStringLiteral("nao_existe.fdb"))));
            QFAIL("missing file opened");
        } catch (const Error& e) {
            QVERIFY2(e.message().contains(QStringLiteral("não foi encontrado")), qPrintable(e.message()));
        }

        const QString lixo = m_dir.filePath(QStringLiteral("lixo.fdb"));
        QFile f(lixo);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(32768, 'k'));
        f.close();
        try {
            c.open(params(lixo));
            QFAIL("garbage opened");
        } catch (const Error& e) {
            QVERIFY2(e.message().contains(QStringLiteral("não é um banco de dados")), qPrintable(e.message()));
        }
    }

    void anInterruptEndsAProgramThatUsesTheEngine()
    {
        // The engine takes SIGINT once loaded; with the program's handler Ctrl+C
        // still ends it, the database closed.
        Filho filho("--esperar");
        QVERIFY(filho.processo.waitForReadyRead(60000));  // "aberto": the engine is loaded
        QCOMPARE(filho.processo.readLine().trimmed(), QByteArray("aberto"));
        ::kill(filho.processo.processId(), SIGINT);
        QVERIFY(filho.processo.waitForFinished(20000));
        // The child exits normally with 130, that is 128 plus SIGINT's number 2, rather than dying
        // by the signal.
        QCOMPARE(filho.processo.exitCode(), 130);
    }

    void staleEintrDoesNotHangAttachOrDetach()
    {
        // The engine took an EINTR left in errno by an interrupted wait for
        // its own and looped for ever opening its shared memory.
        Filho filho("--eintr");
        // The child sets errno to EINTR before both open and close. Printing "fechado" within 20
        // seconds shows neither call loops.
        QVERIFY(filho.processo.waitForFinished(20000));
        QCOMPARE(filho.processo.readAllStandardOutput().trimmed(), QByteArray("fechado"));
    }

    void secondProcessGetsClearMessage()
    {
        // m_con holds the file open; another process must be refused with a clear text.
        QProcess outro;
        outro.setProgram(QCoreApplication::applicationFilePath());
        outro.setArguments({QStringLiteral("--abrir"), m_arquivo});
        outro.start();
        // The child prints either "aberto" or the error message, and only the message text is
        // checked.
        QVERIFY(outro.waitForFinished(60000));
        const QString saida = QString::fromUtf8(outro.readAllStandardOutput());
        QVERIFY2(saida.contains(QStringLiteral("em uso por outro programa")), qPrintable(saida));
    }
};

// With exactly a mode and a file, main runs one child mode and never reaches the test suite. Any
// other arguments go to QTest.
int main(int argc, char** argv)
{
    // Child modes of the tests that need a second process.
    if (argc == 3 && qstrcmp(argv[1], "--esperar") == 0) {
        // As the command line does: the engine alone does not end the
        // program on every Ctrl+C.
        ParadaPorSinal::encerrarProcesso();
        Connection c;
        c.open(params(QString::fromLocal8Bit(argv[2])));
        // The flush is needed because stdout to a pipe is fully buffered, and the parent waits for
        // this line before sending SIGINT.
        std::printf("aberto\n");
        std::fflush(stdout);
        // Waits for ever; only the signal ends this child.
        for (;;)
            QThread::msleep(100);
    }
    if (argc == 3 && qstrcmp(argv[1], "--eintr") == 0) {
        Connection c;
        // errno is set to EINTR by hand just before each engine call, as an interrupted wait would
        // leave it.
        errno = EINTR;
        c.open(params(QString::fromLocal8Bit(argv[2])));
        errno = EINTR;
        c.close();
        std::printf("fechado\n");
        return 0;
    }
    if (argc == 3 && qstrcmp(argv[1], "--abrir") == 0) {
        try {
            Connection c;
            c.open(params(QString::fromLocal8Bit(argv[2])));
            std::printf("aberto\n");
        } catch (const Error& e) {
            // An open error is printed instead of thrown, so the parent reads the Portuguese text
            // on standard output.
            std::printf("%s\n", e.message().toUtf8().constData());
        }
        return 0;
    }
    // The QCoreApplication is created only here, after the child modes, which use the engine
    // without one.
    QCoreApplication app(argc, argv);
    TstFirebird t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_firebird.moc"
