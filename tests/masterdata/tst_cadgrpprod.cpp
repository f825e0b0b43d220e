// Raw-material groups and their incompatibilities, without windows.
#include "tests/support/AmbienteBanco.h"
#include "tests/support/FixtureSql.h"

#include "masterdata/TfchGrpProd.h"

#include <QtTest>

// Every slot works on the one database that m_amb opens in initTestCase, so the pairs written by
// one test are still there for the tests after it.
class TstCadGrpProd : public QObject {
    Q_OBJECT

private:
    AmbienteBanco m_amb;

    QVariant valor(const QString& sql) { return valorSql(m_amb.dtm->sqlCon(), sql); }
    int pares(int a, int b)
    {
        // Counts the pair in either column order, so a pair stored as (a, b) and one stored as (b,
        // a) count alike: 1 means the pair is stored once, 0 that it is absent, and more than 1
        // that it is duplicated.
        return valor(QStringLiteral("select count(*) from IcpGrpProd where (GrpProd1_Id = %1 and GrpProd2_Id = %2) "
                                    "or (GrpProd1_Id = %2 and GrpProd2_Id = %1)")
                         .arg(a)
                         .arg(b))
            .toInt();
    }

    // A group's record with its incompatibility list open, as its second page shows it.
    std::unique_ptr<TfchGrpProd> abrir(int id)
    {
        auto r = std::make_unique<TfchGrpProd>();
        // The steps keep this order: link the master, set the key for editing, open the master,
        // and only then open the incompatibility list of the group just read.
        r->ligarMestre();
        r->SetKeyParams(faEdt, QStringLiteral("GrpProd_Id"), id);
        r->mestre().open();
        r->abrirIncompatibilidades();
        return r;
    }

    static bool marcado(TfchGrpProd& r, int outro)
    {
        ds::DataSet& d = r.incompatibilidades();
        // A group that is not in the list, such as the group itself, fails the locate and reads as
        // unticked instead of reading the ICP of whatever row is current.
        return d.locate(QStringLiteral("GRPPROD_ID"), outro) && d.fieldByName(QStringLiteral("ICP")).asBoolean();
    }

    static void marcar(TfchGrpProd& r, int outro, bool valor)
    {
        ds::DataSet& d = r.incompatibilidades();
        // A failed QVERIFY returns from this helper only, so the calling test goes on and fails at
        // its own later checks.
        QVERIFY(d.locate(QStringLiteral("GRPPROD_ID"), outro));
        d.edit();
        d.fieldByName(QStringLiteral("ICP")).setValue(valor);
        d.post();
    }

private slots:
    void initTestCase() { m_amb.iniciar(); }
    void cleanupTestCase() { m_amb.encerrar(); }

    void listsEveryOtherGroupWithStoredPairsTicked()
    {
        auto r = abrir(4);
        ds::DataSet& d = r->incompatibilidades();
        QCOMPARE(d.recordCount(), valor(QStringLiteral("select count(*) - 1 from GrpProd")).toInt());
        QVERIFY(!d.locate(QStringLiteral("GRPPROD_ID"), 4));
        QVERIFY(marcado(*r, 1));  // stored as (1, 4), read from 4's side
        QVERIFY(!marcado(*r, 2));
        // The rows stand for the other groups, so adding a row by hand is refused with ds::Abort.
        QVERIFY_THROWS_EXCEPTION(ds::Abort, d.insert());
    }

    void tickIsSeenFromTheOtherSide()
    {
        {
            auto a = abrir(2);
            marcar(*a, 5, true);
        }
        QCOMPARE(pares(2, 5), 1);
        auto b = abrir(5);
        QVERIFY(marcado(*b, 2));
        marcar(*b, 2, false);
        QCOMPARE(pares(2, 5), 0);
    }

    void untickThenTickAgainKeepsOnePair()
    {
        auto r = abrir(1);
        marcar(*r, 4, false);
        marcar(*r, 4, true);
        r->fecharIncompatibilidades();
        QCOMPARE(pares(1, 4), 1);
        // Each abrir(1) is a temporary that lives only to the end of its statement, so the second
        // tick is made on a freshly read list where 6 already shows ticked.
        marcar(*abrir(1), 6, true);
        marcar(*abrir(1), 6, true);  // already ticked: nothing more is written
        QCOMPARE(pares(1, 6), 1);
    }

    void deletingAGroupInUseIsRefused()
    {
        // Group 1 is used elsewhere, so the delete is refused and reported as faErr in the result
        // rather than thrown, and the row stays.
        const TCadRet ret = TfchGrpProdTipo::instancia().execProp(faExc, QStringLiteral("GrpProd_Id"), 1, QString(),
                                                                  QVariant(), QString());
        QCOMPARE(ret.DBAction, faErr);
        QCOMPARE(valor(QStringLiteral("select count(*) from GrpProd where GrpProd_Id = 1")).toInt(), 1);
    }
};

QTEST_GUILESS_MAIN(TstCadGrpProd)
#include "tst_cadgrpprod.moc"
