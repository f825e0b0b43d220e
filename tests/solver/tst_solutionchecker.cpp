// The last check a solution passes before it is reported: points given to it
// directly, good ones and ones that miss a row or a bound.
#include "solver/internal/SolutionChecker.h"

#include <QtTest>

#include <limits>
#include <vector>

Q_DECLARE_METATYPE(std::vector<double>)

namespace {

constexpr double Sem = std::numeric_limits<double>::max();

// One row 2·x + 3·y against 12 in the given direction (-1 ">=", 0 "=", 1 "<="),
// x and y in [0, 100], y integer.
ModelData Modelo(int sentido)
{
    ModelData d;
    d.numRows = 1;
    d.numCols = 2;
    d.rowLower = {sentido <= 0 ? 12.0 : -Sem};
    d.rowUpper = {sentido >= 0 ? 12.0 : Sem};
    d.colLower = {0, 0};
    d.colUpper = {100, 100};
    d.objective = {1, 1};
    d.start = {0, 1, 2};
    d.index = {0, 0};
    d.value = {2, 3};
    d.isInteger = {0, 1};
    d.rowNames = {"R1"};
    d.colNames = {"x", "y"};
    return d;
}

}  // namespace

class TstSolutionChecker : public QObject {
    Q_OBJECT

private slots:
    void pontos_data()
    {
        QTest::addColumn<int>("sentido");
        QTest::addColumn<std::vector<double>>("x");
        QTest::addColumn<bool>("aceito");
        QTest::addColumn<QString>("falha");

        const QString linha = QStringLiteral("restrição R1");
        for (int sentido : {-1, 0, 1}) {
            const QByteArray s = sentido < 0 ? ">= " : sentido == 0 ? "= " : "<= ";
            QTest::newRow(s + "met exactly") << sentido << std::vector<double>{3, 2} << true << QString();
            QTest::newRow(s + "met within rounding")
                << sentido << std::vector<double>{3 - 1e-9, 2} << true << QString();
        }
        // Missing by the row's whole size, and by a small part of it.
        QTest::newRow(">= missed by the whole row") << -1 << std::vector<double>{0, 0} << false << linha;
        QTest::newRow(">= missed by 1e-4") << -1 << std::vector<double>{3 - 6e-4, 2} << false << linha;
        QTest::newRow("<= missed by the whole row") << 1 << std::vector<double>{6, 4} << false << linha;
        QTest::newRow("<= missed by 1e-4") << 1 << std::vector<double>{3 + 6e-4, 2} << false << linha;
        QTest::newRow("= missed below") << 0 << std::vector<double>{0, 0} << false << linha;
        QTest::newRow("= missed above") << 0 << std::vector<double>{6, 4} << false << linha;
        QTest::newRow("below a bound") << -1 << std::vector<double>{-1e-3, 5} << false << "variável x";
        QTest::newRow("integer fractional") << -1 << std::vector<double>{0, 4.5} << false << "variável inteira y";
        QTest::newRow("value missing") << -1 << std::vector<double>{6} << false << "solução sem valores";
    }

    void pontos()
    {
        QFETCH(int, sentido);
        QFETCH(std::vector<double>, x);
        QFETCH(bool, aceito);
        QFETCH(QString, falha);
        std::string motivo;
        QCOMPARE(SolutionChecker::Check(Modelo(sentido), x, motivo), aceito);
        QVERIFY2(QString::fromStdString(motivo).startsWith(falha), motivo.c_str());
    }
};

QTEST_GUILESS_MAIN(TstSolutionChecker)
#include "tst_solutionchecker.moc"
