// The spreadsheet export of lists.
#include "data/EUserException.h"
#include "data/dataset/DataSet.h"
#include "reports/ExportacaoXlsx.h"

#include <QTemporaryDir>
#include <QtTest>

class TstExportacaoXlsx : public QObject {
    Q_OBJECT

private slots:
    // Each row pairs a double with the exact text textoNumero must give: commas between thousands,
    // a point before decimals, no ".0" on whole numbers, and at most nine decimals. A value like
    // -0.0000000001 that rounds to zero at nine decimals reads "0", with no minus sign.
    void numbers_data()
    {
        QTest::addColumn<double>("valor");
        QTest::addColumn<QString>("texto");
        QTest::newRow("grouping and decimals") << 1234567.5 << "1,234,567.5";
        QTest::newRow("integer without point") << 42.0 << "42";
        QTest::newRow("at most nine decimals") << 0.1234567891 << "0.123456789";
        QTest::newRow("negative") << -1500.25 << "-1,500.25";
        QTest::newRow("negative zero") << -0.0000000001 << "0";
    }

    void numbers()
    {
        QFETCH(double, valor);
        QFETCH(QString, texto);
        QCOMPARE(ExportacaoXlsx::textoNumero(valor), texto);
    }

    // Exports one row with a labelled text field and a float field, then checks what lands on
    // disk. A path whose folders do not exist must end in EUserException rather than a silent or
    // partial file.
    void writesAWorkbookAndRefusesAnUnwritablePlace()
    {
        ds::DataSet d;
        d.addField(QStringLiteral("NOME"), ds::FieldType::String, 30).setDisplayLabel(QStringLiteral("Nutriente"));
        d.addField(QStringLiteral("TEOR"), ds::FieldType::Float);
        d.open();
        d.append();
        d.fieldByName(QStringLiteral("NOME")).setValue(QStringLiteral("Nitrogênio"));
        d.fieldByName(QStringLiteral("TEOR")).setValue(45.5);
        d.post();

        QTemporaryDir dir;
        const QString arquivo = dir.filePath(QStringLiteral("lista.xlsx"));
        ExportacaoXlsx::exportar(d, arquivo, QStringLiteral("Matriz de Histórico Diário dos Lotes"));
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.read(2), QByteArray("PK"));  // a zip container, as .xlsx files are
        // Hidden files are listed too, so any temporary file the export left beside lista.xlsx
        // would make this fail.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("lista.xlsx")});

        QVERIFY_THROWS_EXCEPTION(
            EUserException, ExportacaoXlsx::exportar(d, dir.filePath(QStringLiteral("nao/existe/x.xlsx")), QString()));
    }
};

QTEST_GUILESS_MAIN(TstExportacaoXlsx)
#include "tst_exportacaoxlsx.moc"
