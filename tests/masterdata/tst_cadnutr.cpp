// Nutrient and nutrient-group records against a real database, without windows.
#include "tests/support/BancoTeste.h"
#include "tests/support/FixtureSql.h"

#include "data/EUserException.h"
#include "data/Interacao.h"
#include "data/Pastas.h"
#include "data/Tdtm.h"
#include "masterdata/TextoCor.h"
#include "masterdata/TfchGrpNutr.h"
#include "masterdata/TfchNutr.h"

#include <QCoreApplication>
#include <QtTest>

// Builds its own environment by hand: a temporary home, a test database file and a data module
// forced onto that file.
class TstCadNutr : public QObject {
    Q_OBJECT

private:
    // HOME points here for the whole run, so with Qt's test mode the paths the code writes to stay
    // inside this temporary folder.
    QTemporaryDir m_home;
    std::unique_ptr<BancoTeste> m_banco;
    // Answers every question with Sim and keeps the database errors it is shown, which errosBanco
    // returns for the tests to count.
    InteracaoSilenciosa m_interacao{Interacao::Resposta::Sim};
    std::unique_ptr<Tdtm> m_dtm;

    QVariant valor(const QString& sql) { return valorSql(m_dtm->sqlCon(), sql); }

    // A nutrient record opened on one key, as a dialog would hold it.
    std::unique_ptr<TfchNutr> abrirNutr(int id)
    {
        auto r = std::make_unique<TfchNutr>();
        r->SetKeyParams(faEdt, QStringLiteral("Nutr_Id"), id);
        r->mestre().open();
        return r;
    }

private slots:
    void initTestCase()
    {
        // HOME and test mode are set before Pastas::Inicializar, so the folders it resolves
        // already lie under the temporary home.
        qputenv("HOME", QFile::encodeName(m_home.path()));
        QStandardPaths::setTestModeEnabled(true);
        Pastas::Inicializar({QCoreApplication::applicationFilePath()});
        m_banco = std::make_unique<BancoTeste>(true);
        m_dtm = std::make_unique<Tdtm>(m_interacao);
        // The data module is pointed at the test database's file instead of whatever database it
        // would otherwise pick.
        m_dtm->setDatabaseForcado(m_banco->arquivo());
    }

    void cleanupTestCase()
    {
        // Released in reverse order of creation: the data module goes before the database file it
        // uses.
        m_dtm.reset();
        m_banco.reset();
    }

    void includeTakesGeneratedKeyAndDefaults()
    {
        // Names and values pair by position: five field names split at ';' and five values; the
        // last argument names the key field whose generated value comes back in FieldValues.
        const TCadRet r = TfchNutrTipo::instancia().execProp(
            faInc, QString(), QVariant(), QStringLiteral("NUTR_NOME;NUTR_ABREV;GRPNUTR_ID;NUTR_UNID;NUTR_UNIDADUB"),
            QVariantList{QStringLiteral("Selênio"), QStringLiteral("Se"), 1, 1, 0}, QStringLiteral("Nutr_Id"));
        QCOMPARE(r.DBAction, faInc);
        const int id = r.FieldValues.toInt();
        QVERIFY(id > 0);
        // Concatenating the two flags checks both defaults in one query: "FF" means each was
        // stored as F.
        QCOMPARE(
            valor(QStringLiteral("select Nutr_Obrig || Nutr_Padrao from Nutr where Nutr_Id = %1").arg(id)).toString(),
            QStringLiteral("FF"));
        // Without an order it comes after every ordered nutrient in the list.
        QCOMPARE(valor(QStringLiteral("select first 1 skip %1 Nutr_Nome from (%2)")
                           .arg(valor(QStringLiteral("select count(*) - 1 from Nutr")).toInt())
                           .arg(TfchNutrTipo::SqlLista))
                     .toString(),
                 QStringLiteral("Selênio"));
    }

    void unitTexts_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QVariant>("gravado");
        QTest::addColumn<QString>("exibido");
        // Typed unit text matches without regard to case, stores the unit's code and shows the
        // canonical spelling.
        QTest::newRow("case ignored") << "NUTR_UNID"
                                      << "MG/KG" << QVariant(1) << "mg/Kg";
        QTest::newRow("third unit shown though not offered") << "NUTR_UNID"
                                                             << "Kg/Kg" << QVariant(2) << "Kg/Kg";
        // Text matching no unit stores null and shows an empty text rather than raising an error.
        QTest::newRow("no match stores null") << "NUTR_UNID"
                                              << "ppm" << QVariant() << "";
        QTest::newRow("fertilisation unit") << "NUTR_UNIDADUB"
                                            << "g" << QVariant(1) << "g";
    }

    void unitTexts()
    {
        QFETCH(QString, campo);
        QFETCH(QString, digitado);
        QFETCH(QVariant, gravado);
        QFETCH(QString, exibido);
        auto r = abrirNutr(1);
        ds::Field& f = r->mestre().fieldByName(campo);
        r->mestre().edit();
        // setText converts the text to the stored code; displayText converts the code back, so
        // both directions are checked.
        f.setText(digitado);
        QCOMPARE(f.value().isNull(), gravado.isNull());
        if (!gravado.isNull())
            QCOMPARE(f.asInteger(), gravado.toInt());
        QCOMPARE(f.displayText(), exibido);
        // Cancelled, so nothing reaches the database and every data row opens nutrient 1 as
        // stored.
        r->mestre().cancel();
    }

    void missingUnitIsNamedAsTheWindowShowsIt()
    {
        const int antes = valor(QStringLiteral("select count(*) from Nutr")).toInt();
        QString mensagem;
        try {
            // NUTR_UNID is left out of the field list, so the insert must stop on the required
            // unit before anything is written.
            TfchNutrTipo::instancia().execProp(
                faInc, QString(), QVariant(), QStringLiteral("NUTR_NOME;NUTR_ABREV;GRPNUTR_ID;NUTR_UNIDADUB"),
                QVariantList{QStringLiteral("Cobalto"), QStringLiteral("Co"), 3, 0}, QString());
        } catch (const EUserException& e) {
            mensagem = e.mensagem();
        }
        // The message names the field by its label as the window shows it, not by the column
        // NUTR_UNID.
        QCOMPARE(mensagem, QStringLiteral("O campo \"Unidade\" deve ter um valor."));
        QCOMPARE(valor(QStringLiteral("select count(*) from Nutr")).toInt(), antes);
    }

    void duplicateNameIsTranslatedAndNothingStored()
    {
        const QString existente =
            valor(QStringLiteral("select first 1 Nutr_Nome from Nutr order by Nutr_Id")).toString();
        const int antes = valor(QStringLiteral("select count(*) from Nutr")).toInt();
        const int errosAntes = m_interacao.errosBanco().size();
        // The database refuses the repeated name; execProp returns faErr instead of throwing, and
        // exactly one database error is recorded.
        const TCadRet r = TfchNutrTipo::instancia().execProp(
            faInc, QString(), QVariant(), QStringLiteral("NUTR_NOME;NUTR_ABREV;GRPNUTR_ID;NUTR_UNID;NUTR_UNIDADUB"),
            QVariantList{existente, QStringLiteral("Xx"), 1, 0, 0}, QString());
        QCOMPARE(r.DBAction, faErr);
        QCOMPARE(valor(QStringLiteral("select count(*) from Nutr")).toInt(), antes);
        QCOMPARE(m_interacao.errosBanco().size(), errosAntes + 1);
        // On failure the recorded message is printed, to show what the translation produced.
        QVERIFY2(m_interacao.errosBanco().last().mensagem.contains(QStringLiteral("Nome")),
                 qPrintable(m_interacao.errosBanco().last().mensagem));
    }

    void deletingAGroupInUseFails()
    {
        // A group taken from an existing nutrient, so it is surely in use.
        const int grupo = valor(QStringLiteral("select first 1 GrpNutr_Id from Nutr")).toInt();
        const TCadRet r = TfchGrpNutrTipo::instancia().execProp(faExc, QStringLiteral("GrpNutr_Id"), grupo, QString(),
                                                                QVariant(), QString());
        QCOMPARE(r.DBAction, faErr);
        QCOMPARE(valor(QStringLiteral("select count(*) from GrpNutr where GrpNutr_Id = %1").arg(grupo)).toInt(), 1);
    }

    void colourTexts_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<qint64>("valor");
        // A leading $ marks hexadecimal.
        QTest::newRow("hex $FF is red") << "$FF" << qint64(255);
        QTest::newRow("decimal") << "65280" << qint64(65280);
        QTest::newRow("0x prefix") << "0xFF0000" << qint64(0xFF0000);
        // $FFFFFFFF read as a signed 32-bit value gives -1, hence the expected qint64(-1).
        QTest::newRow("all 32 bits") << "$FFFFFFFF" << qint64(-1);
    }

    void colourTexts()
    {
        QFETCH(QString, texto);
        QFETCH(qint64, valor);
        QCOMPARE(CorDoTexto(texto), valor);
    }

    void colourDisplayAndRefusal()
    {
        // The stored number keeps red in its low byte: 255 shows as $0000FF, converts to pure red,
        // and pure blue converts back to 0xFF0000.
        QCOMPARE(TextoCor(255), QStringLiteral("$0000FF"));
        QCOMPARE(CorQt(255), QColor(255, 0, 0));
        QCOMPARE(ValorCor(QColor(0, 0, 255)), qint64(0xFF0000));

        TfchGrpNutr r;
        r.SetKeyParams(faEdt, QStringLiteral("GrpNutr_Id"), 1);
        r.mestre().open();
        ds::Field& cor = r.mestre().fieldByName(QStringLiteral("GRPNUTR_COR"));
        r.mestre().edit();
        cor.setText(QStringLiteral("$FF"));
        QCOMPARE(cor.asInteger(), 255);
        QCOMPARE(cor.displayText(), QStringLiteral("$0000FF"));
        // Each refused text throws and leaves the field at 255: letters, a non-hex digit after $,
        // and a number too large for 32 bits.
        for (const QString& ruim : {QStringLiteral("abc"), QStringLiteral("$GG"), QStringLiteral("99999999999")}) {
            QVERIFY_THROWS_EXCEPTION(EUserException, cor.setText(ruim));
            QCOMPARE(cor.asInteger(), 255);
        }
        r.mestre().cancel();
    }
};

QTEST_GUILESS_MAIN(TstCadNutr)
#include "tst_cadnutr.moc"
