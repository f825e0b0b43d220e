// Raw-material and supplier records against a real database, without
// windows; the unit converter's table and the CNPJ check digits.
#include "tests/support/AmbienteBanco.h"

#include "data/EUserException.h"
#include "masterdata/Cnpj.h"
#include "masterdata/TabelaConvUnid.h"
#include "masterdata/TfchForn.h"
#include "masterdata/TfchProd.h"

#include <QCoreApplication>
#include <QtTest>

// Shares one database through m_amb for all slots, in declaration order.
class TstCadProd : public QObject {
    Q_OBJECT

private:
    AmbienteBanco m_amb;

    QVariant valor(const QString& sql) { return valorSql(m_amb.dtm->sqlCon(), sql); }

    std::unique_ptr<TfchProd> abrirProd(int id)
    {
        auto r = std::make_unique<TfchProd>();
        r->SetKeyParams(faEdt, QStringLiteral("Prod_Id"), id);
        r->mestre().open();
        return r;
    }

private slots:
    void initTestCase()
    {
        // Set before the environment starts, so typed and shown numbers use a decimal comma and a
        // dot for thousands, as in "1234,5" and "4,3642".
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        m_amb.iniciar();
    }
    void cleanupTestCase() { m_amb.encerrar(); }

    void cnpjCheckDigits_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("valido");
        QTest::newRow("digits only") << "11222333000181" << true;
        QTest::newRow("with punctuation") << "11.222.333/0001-81" << true;
        // When the remainder of the weighted sum by 11 is below 2, the check digit is 0; this row
        // takes that branch.
        QTest::newRow("second digit 0 from remainder < 2") << "04.530.032/0001-50" << true;
        // An empty CNPJ counts as valid and gives no warning.
        QTest::newRow("empty") << "" << true;
        QTest::newRow("last digit wrong") << "11.222.333/0001-82" << false;
        QTest::newRow("first check digit wrong") << "11.222.333/0001-91" << false;
        QTest::newRow("two digits swapped") << "12.122.333/0001-81" << false;
        QTest::newRow("thirteen digits") << "1122233300018" << false;
        QTest::newRow("fifteen digits") << "112223330001810" << false;
        // Equal digits are refused even though the digit arithmetic alone would accept them.
        QTest::newRow("all equal") << "00.000.000/0000-00" << false;
        QTest::newRow("a letter") << "11.222.333/0001-8A" << false;
        QTest::newRow("punctuation only") << "../-" << false;
    }
    void cnpjCheckDigits()
    {
        QFETCH(QString, texto);
        QFETCH(bool, valido);
        QCOMPARE(Cnpj::valido(texto), valido);
        // aviso gives an empty text exactly when valido accepts.
        QCOMPARE(Cnpj::aviso(texto).isEmpty(), valido);
    }

    // Fourteen rows, each pair direct then reverse; only the value is typed,
    // no row comes or goes.
    void converterTable()
    {
        TabelaConvUnid t;
        // montar fills the fixed rows that are read and checked below.
        t.montar();
        ds::DataSet& d = t.dados();
        QCOMPARE(d.recordCount(), 14);
        QStringList pares;
        for (int i = 0; i < d.recordCount(); ++i)
            d.readRow(i, [&] {
                pares << d.fieldByName(QStringLiteral("Origem_Nome")).asString() + QLatin1Char('>')
                             + d.fieldByName(QStringLiteral("Dest_Nome")).asString();
            });
        QCOMPARE(pares.join(QLatin1Char(' ')),
                 QStringLiteral("P2O5>P P>P2O5 K2O>K K>K2O CaO>Ca Ca>CaO MgO>Mg Mg>MgO %>Kg/t Kg/t>% %>g/Kg g/Kg>% "
                                "%>mg/Kg mg/Kg>%"));
        // Moves to a row (recNo counts from 1), edits, types the origin value and asks for the
        // result of the current row.
        const auto resultado = [&](int linha, const QString& digitado) {
            d.setRecNo(linha);
            d.edit();
            d.fieldByName(QStringLiteral("Origem_Valor")).setText(digitado);
            return t.resultado();
        };
        // Row 1, P2O5 to P: 10 × 0.43642 gives 4.3642; row 2 divides instead, 10 / 0.43642 ≈
        // 22.91370698.
        QCOMPARE(resultado(1, QStringLiteral("10")).toDouble(), 4.3642);
        // Shown with the Brazilian decimal comma and as many decimals as the value needs, up to
        // eight.
        QCOMPARE(d.fieldByName(QStringLiteral("Dest_Valor")).displayText(), QStringLiteral("4,3642"));
        QCOMPARE(resultado(2, QStringLiteral("10")).toDouble(), 10 / 0.43642);
        QCOMPARE(d.fieldByName(QStringLiteral("Dest_Valor")).displayText(), QStringLiteral("22,91370698"));
        QCOMPARE(resultado(3, QStringLiteral("60")).toDouble(), 49.809);
        // Row 4 with nothing typed gives a null result, not zero.
        QVERIFY(resultado(4, QString()).isNull());
        // The current row decides, not the one typed last.
        d.setRecNo(1);
        QCOMPARE(t.resultado().toDouble(), 4.3642);

        // The factor cannot be typed over; cancel then drops row 4's pending edit.
        QVERIFY_THROWS_EXCEPTION(EUserException, d.fieldByName(QStringLiteral("Fator")).setValue(2));
        d.cancel();
        // Append and delete both abort, so the table keeps its 14 rows.
        QVERIFY_THROWS_EXCEPTION(ds::Abort, d.append());
        QVERIFY_THROWS_EXCEPTION(ds::Abort, d.deleteRecord());
        QCOMPARE(d.recordCount(), 14);
    }

    void newRawMaterialDefaultsAndCostText()
    {
        TfchProd r;
        r.SetKeyParams(faInc, QStringLiteral("Prod_Id"), QVariant());
        r.mestre().open();
        ds::DataSet& m = r.mestre();
        // Insert fills the defaults: both nutrient flags F, maximum use 100 and no currency.
        m.insert();
        QCOMPARE(m.fieldByName(QStringLiteral("PROD_MACRONUTR")).asString(), QStringLiteral("F"));
        QCOMPARE(m.fieldByName(QStringLiteral("PROD_MICRONUTR")).asString(), QStringLiteral("F"));
        QCOMPARE(m.fieldByName(QStringLiteral("PROD_USOMAX")).asFloat(), 100.0);
        QVERIFY(m.fieldByName(QStringLiteral("PROD_MOEDA")).isNull());
        m.fieldByName(QStringLiteral("PROD_NOME")).setText(QStringLiteral("Sem moeda"));
        // The currency is required, so post throws and the record stays in insertion for the user
        // to complete.
        QVERIFY_THROWS_EXCEPTION(EUserException, m.post());
        QCOMPARE(m.state(), ds::DataSetState::Insert);

        ds::Field& custo = m.fieldByName(QStringLiteral("PROD_CUSTO"));
        // The currency is typed as text without regard to case; the cost's shown text follows it,
        // prefix and thousands separator included.
        m.fieldByName(QStringLiteral("PROD_MOEDA")).setText(QStringLiteral("dolar"));
        custo.setText(QStringLiteral("1234,5"));
        QCOMPARE(custo.displayText(), QStringLiteral("US$ 1.234,50 / t"));
        // Changing only the currency changes the cost's text without retyping the cost.
        m.fieldByName(QStringLiteral("PROD_MOEDA")).setText(QStringLiteral("Real"));
        QCOMPARE(custo.displayText(), QStringLiteral("R$ 1.234,50 / t"));
        m.cancel();
    }

    // Refused with a message naming the field; the record keeps its values
    // and nothing reaches the database.
    void badInput_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("rotulo");
        QTest::newRow("negative cost") << "PROD_CUSTO"
                                       << "-1"
                                       << "Custo ($/t)";
        QTest::newRow("maximum use above 100") << "PROD_USOMAX"
                                               << "100,01"
                                               << "Uso Máximo (%)";
        QTest::newRow("negative maximum use") << "PROD_USOMAX"
                                              << "-5"
                                              << "Uso Máximo (%)";
        QTest::newRow("letters in a number") << "PROD_CUSTO"
                                             << "12a"
                                             << "Custo ($/t)";
        // A name of 61 characters is refused as too long.
        QTest::newRow("name of 61 characters") << "PROD_NOME" << QString(61, QLatin1Char('x')) << "Matéria Prima";
    }
    void badInput()
    {
        QFETCH(QString, campo);
        QFETCH(QString, digitado);
        QFETCH(QString, rotulo);
        auto r = abrirProd(1);
        ds::DataSet& m = r->mestre();
        // Taken before editing, to show below that a refused setText leaves the stored value as it
        // was.
        const QVariant antes = m.fieldByName(campo).value();
        m.edit();
        QString mensagem;
        try {
            m.fieldByName(campo).setText(digitado);
        } catch (const EUserException& e) {
            mensagem = e.mensagem();
        }
        // The field's label must appear in double quotes in the message.
        QVERIFY2(mensagem.contains(QLatin1Char('"') + rotulo + QLatin1Char('"')), qPrintable(mensagem));
        QCOMPARE(m.fieldByName(campo).value(), antes);
        m.cancel();
    }

    // The database refuses the name: explained, nothing stored, and the
    // record is back in editing with what was typed.
    void refusedPostKeepsWhatWasTyped()
    {
        const int antes = valor(QStringLiteral("select count(*) from Prod")).toInt();
        const int errosAntes = m_amb.interacao.errosBanco().size();
        TfchProd r;
        // Unlike abrirProd the master is linked, and a refused post is reported in r.CadRet
        // instead of being thrown.
        r.ligarMestre();
        r.SetKeyParams(faInc, QStringLiteral("Prod_Id"), QVariant());
        r.mestre().open();
        ds::DataSet& m = r.mestre();
        m.insert();
        // "Ureia" already exists, so the database will refuse this name on post.
        m.fieldByName(QStringLiteral("PROD_NOME")).setText(QStringLiteral("Ureia"));
        m.fieldByName(QStringLiteral("PROD_MOEDA")).setText(QStringLiteral("Real"));
        m.fieldByName(QStringLiteral("PROD_USOMAX")).setText(QStringLiteral("40"));
        // Post does not throw: the refusal shows as faErr, one more database error and no new row.
        m.post();
        QCOMPARE(r.CadRet.DBAction, faErr);
        QCOMPARE(m_amb.interacao.errosBanco().size(), errosAntes + 1);
        QCOMPARE(valor(QStringLiteral("select count(*) from Prod")).toInt(), antes);
        QCOMPARE(m.state(), ds::DataSetState::Insert);
        QCOMPARE(m.fieldByName(QStringLiteral("PROD_NOME")).asString(), QStringLiteral("Ureia"));
        QCOMPARE(m.fieldByName(QStringLiteral("PROD_USOMAX")).asFloat(), 40.0);
        // Renamed within the same insertion, the second post stores the record with the 40 typed
        // before.
        m.fieldByName(QStringLiteral("PROD_NOME")).setText(QStringLiteral("Ureia Agrícola"));
        m.post();
        QCOMPARE(valor(QStringLiteral("select Prod_UsoMax from Prod where Prod_Nome = 'Ureia Agrícola'")).toDouble(),
                 40.0);
    }

    void negativeContentIsRefused()
    {
        auto r = abrirProd(1);
        r->abrirTeores();
        ds::DataSet& t = r->teores();
        t.edit();
        // A negative content is refused as soon as it is typed.
        QVERIFY_EXCEPTION_THROWN(t.fieldByName(QStringLiteral("RELPRODNUTR_QT")).setText(QStringLiteral("-0,5")),
                                 EUserException);
        t.cancel();
        r->fecharTeores();
    }

    // Typing where there was none inserts, changing updates, clearing deletes.
    void contentRowsFollowTheValue()
    {
        // Product 18 starts with no content row, so every row counted below comes from this test.
        const int prod = 18;  // the filler: no content at all
        const auto linhas = [&] {
            return valor(QStringLiteral("select count(*) from RelProdNutr where Prod_Id = %1").arg(prod)).toInt();
        };
        const auto teor = [&] {
            return valor(
                QStringLiteral("select RelProdNutr_Qt from RelProdNutr where Prod_Id = %1 and Nutr_Id = 4").arg(prod));
        };
        QCOMPARE(linhas(), 0);
        auto r = abrirProd(prod);
        r->abrirTeores();
        ds::DataSet& t = r->teores();
        // One row per nutrient, stored or not, so the count equals the number of nutrients.
        QCOMPARE(t.recordCount(), valor(QStringLiteral("select count(*) from Nutr")).toInt());
        QVERIFY(t.locate(QStringLiteral("NUTR_ID1"), 4));
        // "12,5" inserts the row, "30" updates it and the empty text deletes it: counts 1, 1, 0.
        for (const QString& digitado : {QStringLiteral("12,5"), QStringLiteral("30"), QString()}) {
            t.edit();
            t.fieldByName(QStringLiteral("RELPRODNUTR_QT")).setText(digitado);
            t.post();
            QCOMPARE(linhas(), digitado.isEmpty() ? 0 : 1);
            if (!digitado.isEmpty())
                QCOMPARE(teor().toString().toDouble(), QLocale().toDouble(digitado));
        }
        QVERIFY_THROWS_EXCEPTION(ds::Abort, t.append());
        QVERIFY_THROWS_EXCEPTION(ds::Abort, t.deleteRecord());
        r->fecharTeores();
    }

    void supplierRawMaterialsListed()
    {
        TfchForn r;
        r.SetKeyParams(faEdt, QStringLiteral("Forn_Id"), 4);
        r.mestre().open();
        r.abrirMateriasPrimas();
        ds::DataSet& p = r.materiasPrimas();
        // Lists exactly the raw materials whose supplier is 4, with each one's group name.
        QCOMPARE(p.recordCount(), valor(QStringLiteral("select count(*) from Prod where Forn_Id = 4")).toInt());
        QVERIFY(p.locate(QStringLiteral("PROD_NOME"), QStringLiteral("Ácido Bórico")));
        QCOMPARE(p.fieldByName(QStringLiteral("GRPPROD_NOME")).asString(), QStringLiteral("Micronutrientes"));
    }
};

QTEST_GUILESS_MAIN(TstCadProd)
#include "tst_cadprod.moc"
