// The database address as people type it: a file, or a server's database
// with or without a port; what is wrong with it; and the same place with
// another file.
#include "data/firebird/EnderecoBanco.h"

#include <QtTest>

class TstEnderecoBanco : public QObject {
    Q_OBJECT

private slots:
    // Each row gives the typed text and the parts EnderecoBanco must report. On invalid rows the
    // text is still split as far as it goes: "srv/65536:/d/K.fdb" keeps host srv and path
    // /d/K.fdb, and the port reads as none.
    void partes_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("local");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("porta");  // 0: none
        QTest::addColumn<QString>("caminho");
        QTest::addColumn<bool>("valido");
        QTest::newRow("file") << "/dados/Kavenor.fdb" << true << "" << 0 << "/dados/Kavenor.fdb" << true;
        QTest::newRow("relative file") << "Kavenor.fdb" << true << "" << 0 << "Kavenor.fdb" << true;
        QTest::newRow("server") << "srv:/dados/K.fdb" << false << "srv" << 0 << "/dados/K.fdb" << true;
        QTest::newRow("server and port") << "10.0.0.5/3051:/d/K.fdb" << false << "10.0.0.5" << 3051 << "/d/K.fdb"
                                         << true;
        QTest::newRow("server alias") << "srv:kavenor" << false << "srv" << 0 << "kavenor" << true;
        // Only the first colon separates host from path, so "srv:/d/a:b.fdb" gives host srv and
        // path /d/a:b.fdb.
        QTest::newRow("colon in the path stays") << "srv:/d/a:b.fdb" << false << "srv" << 0 << "/d/a:b.fdb" << true;
        QTest::newRow("empty") << "" << true << "" << 0 << "" << false;
        // Blank text is kept as the path untrimmed, three spaces, and is still reported as
        // invalid.
        QTest::newRow("blank") << "   " << true << "" << 0 << "   " << false;
        QTest::newRow("no host") << ":/d/K.fdb" << false << "" << 0 << "/d/K.fdb" << false;
        QTest::newRow("no path") << "srv:" << false << "srv" << 0 << "" << false;
        QTest::newRow("port not a number") << "srv/abc:/d/K.fdb" << false << "srv" << 0 << "/d/K.fdb" << false;
        QTest::newRow("port 0") << "srv/0:/d/K.fdb" << false << "srv" << 0 << "/d/K.fdb" << false;
        QTest::newRow("port too big") << "srv/65536:/d/K.fdb" << false << "srv" << 0 << "/d/K.fdb" << false;
        QTest::newRow("empty port") << "srv/:/d/K.fdb" << false << "srv" << 0 << "/d/K.fdb" << false;
    }
    void partes()
    {
        QFETCH(QString, texto);
        QFETCH(bool, local);
        QFETCH(QString, host);
        QFETCH(int, porta);
        QFETCH(QString, caminho);
        QFETCH(bool, valido);
        const EnderecoBanco e(texto);
        QCOMPARE(e.local(), local);
        QCOMPARE(e.host(), host);
        // A missing port compares as 0 through value_or. Rows with no port and rows whose port was
        // rejected therefore look alike here, and only problema() tells them apart.
        QCOMPARE(e.porta().value_or(0), porta);
        QCOMPARE(e.caminho(), caminho);
        QCOMPARE(e.problema().isEmpty(), valido);
        // Every invalid address must quote the whole typed text in its message, so the user sees
        // which value was refused.
        if (!valido)
            QVERIFY(e.problema().contains(QStringLiteral("\"%1\" não é válido").arg(texto)));
    }

    // comCaminho keeps the host and port and swaps only the file. gerenciadorDeServicos names the
    // service manager at the same place: bare for a local file, and after "host/port:" for a
    // server.
    void outroArquivoNoMesmoLugar()
    {
        QCOMPARE(EnderecoBanco(QStringLiteral("/a/K.fdb")).comCaminho(QStringLiteral("/b/N.fdb")).texto(),
                 QStringLiteral("/b/N.fdb"));
        QCOMPARE(EnderecoBanco(QStringLiteral("srv/3051:/a/K.fdb")).comCaminho(QStringLiteral("/b/N.fdb")).texto(),
                 QStringLiteral("srv/3051:/b/N.fdb"));
        QCOMPARE(EnderecoBanco(QStringLiteral("/a/K.fdb")).gerenciadorDeServicos(), QStringLiteral("service_mgr"));
        QCOMPARE(EnderecoBanco(QStringLiteral("srv/3051:/a/K.fdb")).gerenciadorDeServicos(),
                 QStringLiteral("srv/3051:service_mgr"));
    }
};

QTEST_GUILESS_MAIN(TstEnderecoBanco)
#include "tst_enderecobanco.moc"
