// The results and sensitivity-analysis lists of the formulation record after
// a real optimisation on the demo database, and how the record's fields and
// lists read on screen (pt_BR).
#include "tests/support/FixtureSql.h"
#include "tests/support/FormulacaoDemo.h"

#include "formulation/ExibicaoForm.h"
#include "formulation/ResultadosForm.h"
#include "formulation/TfchForm.h"

#include "data/Formatacao.h"
#include "data/TConfig.h"
#include "data/Tdtm.h"
#include "data/dataset/DataSet.h"
#include "data/dataset/Field.h"
#include "data/firebird/FbQuery.h"

#include <QLocale>
#include <QtTest>

#include <cmath>

// Checks on the demo database that, after TfchForm::Otimizar, the solution and sensitivity lists
// in Resultados() agree with what the database stores, and that the form's fields show the
// expected pt_BR labels and text. Each test either writes its own rows with sql(...) or reads
// expected values straight from Firebird through m_amb.dtm->sqlCon(). It then opens the record
// with editar and compares that against the datasets. A result list is only read after its
// Abrir... call, and most tests close it again, because closing frees the columns built at run
// time. The default locale is pt_BR, so money and numbers use a decimal comma and a dot for
// thousands.
class TstFchFormResultados : public QObject, private FormulacaoDemo {
    Q_OBJECT

private:
    // The display text of `campo` in the row of `l` whose `chave` is `id`.
    static QString textoNaLinha(ds::DataSet& l, const QString& chave, int id, const QString& campo)
    {
        // locate returns false when no row has that key. The sentinel then makes the failing
        // compare name the missing row, instead of reading whatever row the cursor was already on.
        if (!l.locate(chave, id))
            return QStringLiteral("<sem linha>");
        return l.fieldByName(campo).displayText();
    }

private slots:
    void initTestCase()
    {
        m_amb.preparar();
        // This is set once for the whole run. FormatoNumeroTexto and the expected strings depend
        // on it, e.g. 1234.5 becomes "1.234,50".
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    }

    // Qt calls init before every test function and every data row, so each row starts again from
    // novoBanco rather than from the previous row's updates.
    void init() { novoBanco(); }

    // This runs after every test function and data row, pairing each init with a matching
    // encerrar.
    void cleanup() { m_amb.encerrar(); }

    void resultados_data()
    {
        QTest::addColumn<int>("formId");
        QTest::newRow("Fórmula 04-14-08") << 1;
        QTest::newRow("Fórmula 08-28-16 + B + Zn") << 4;
        QTest::newRow("Adubação Soja") << 5;
    }

    void resultados()
    {
        QFETCH(int, formId);
        // This suffix is reused for the row count and for each per-product cost query. For
        // example, formId 4 gives " from RelFormProd where Form_Id = 4".
        const QString rfp = QStringLiteral(" from RelFormProd where Form_Id = %1").arg(formId);
        QStringList nutrientesEsperados;
        m_amb.dtm->sqlCon().run([&](fb::Transaction& tr) {
            // The expected column names are one "Nutr_<id>" per nutrient in the record's
            // composition, ordered by Nutr_Ordem and then by id. CamposSolRFP must return exactly
            // this list, in this order.
            fb::Query q(tr, QStringLiteral("select distinct N.Nutr_Id, N.Nutr_Ordem from RelFormProdNutr R join Nutr N "
                                           "on N.Nutr_Id = R.Nutr_Id where R.Form_Id = %1 order by 2, 1")
                                .arg(formId));
            q.open();
            while (q.next())
                nutrientesEsperados << QStringLiteral("Nutr_") + q.value(0).toString();
        });

        editar(formId, [&](TfchForm& f) {
            // Otimizar runs only once. The loop then proves that a list opened, closed and opened
            // again gets the same columns and rows.
            f.Otimizar();
            // Twice: the hide step frees the run-time columns, the show step makes them again.
            for (int vez = 0; vez < 2; ++vez) {
                f.Resultados().AbrirResultados();
                QCOMPARE(f.Resultados().CamposSolRFP(), nutrientesEsperados);
                ds::DataSet& l = f.Resultados().cdsSolRFP();
                // Only products with a positive proportion belong in the solution list.
                QCOMPARE(l.recordCount(), contar("select count(*)" + rfp + " and RelFormProd_Prop > 0"));
                QVERIFY(l.recordCount() > 0);
                // Each row's values are copied into plain structs inside readRow. They are checked
                // afterwards against separate queries.
                struct Linha {
                    int prod;
                    double prop, propCalc, custo;
                    int moeda;
                    QString texto;
                    QVariantList teores;
                };
                QList<Linha> linhas;
                for (int i = 0; i < l.recordCount(); ++i)
                    l.readRow(i, [&] {
                        Linha r{l.fieldByName("PROD_ID").asInteger(),
                                l.fieldByName("RELFORMPROD_PROP").asFloat(),
                                l.fieldByName("Prop").asFloat(),
                                l.fieldByName("Custo").asFloat(),
                                l.fieldByName("RELFORMPROD_MOEDA").asInteger(),
                                l.fieldByName("RELFORMPROD_CUSTOTOTAL").displayText(),
                                {}};
                        for (const QString& coluna : nutrientesEsperados)
                            r.teores << l.fieldByName(coluna).value();
                        linhas << r;
                    });
                // The start of 1e9 lies above any proportion, so the first row always passes.
                // Every later row must be no larger than the one before it.
                double anterior = 1e9;
                bool temDolar = false;
                for (const Linha& r : linhas) {
                    QVERIFY(r.prop > 0);
                    QVERIFY2(r.prop <= anterior, "largest proportion first");
                    anterior = r.prop;
                    // The calculated Prop column must equal the stored RELFORMPROD_PROP.
                    QCOMPARE(r.propCalc, r.prop);
                    temDolar = temDolar || r.moeda == 1;
                    const double guardado = num(QStringLiteral("select RelFormProd_CustoTotal") + rfp
                                                + " and Prod_Id = " + QString::number(r.prod));
                    // A product bought in dollars (moeda 1) has its cost shown in reais at the
                    // rate 5. For example, a stored 100 becomes 500 in Custo; a real product is
                    // left as stored.
                    const double reais = guardado * (r.moeda == 1 ? 5.0 : 1.0);
                    QVERIFY2(std::abs(r.custo - reais) < 1e-6, qPrintable(QString::number(r.prod)));
                    // The total-cost text is always in reais (currency 0), even for a dollar
                    // product, because it uses the converted value.
                    QCOMPARE(r.texto, FormatarMoeda(0, reais));
                    for (int n = 0; n < nutrientesEsperados.size(); ++n) {
                        // mid(5) strips the five-character "Nutr_" prefix to recover the id, e.g.
                        // "Nutr_12" gives "12".
                        const QVariant teor = valor(
                            QStringLiteral(
                                "select RelFormProdNutr_Qt from RelFormProdNutr where Form_Id = %1 and Prod_Id = %2 "
                                "and Nutr_Id = %3")
                                .arg(formId)
                                .arg(r.prod)
                                .arg(nutrientesEsperados[n].mid(5)));
                        // A nutrient with no stored content must show as null, not as zero.
                        QCOMPARE(r.teores[n].isNull(), teor.isNull());
                        if (!teor.isNull())
                            QVERIFY(std::abs(r.teores[n].toDouble() - teor.toDouble()) < 1e-9);
                    }
                }
                // The demo's form 1 has a dollar product. This check makes sure the conversion
                // branch above actually ran at least once.
                if (formId == 1)
                    QVERIFY2(temDolar, "Cloreto de Potássio is bought in dollars");
                // The nutrient solution list has one row per RelFormNutr row of the record,
                // whatever the values.
                QCOMPARE(f.Resultados().cdsSolRFN().recordCount(),
                         contar(QStringLiteral("select count(*) from RelFormNutr where Form_Id = %1").arg(formId)));
                // After FecharResultados, all three lists are inactive and the column list is
                // empty. That is the state the second pass starts from.
                f.Resultados().FecharResultados();
                QVERIFY(!l.active());
                QVERIFY(!f.Resultados().cdsSolRFN().active());
                QVERIFY(!f.Resultados().cdsSolRFPN().active());
                QVERIFY(f.Resultados().CamposSolRFP().isEmpty());
            }
        });
    }

    void listasAbertasMostramONovoResultado()
    {
        // The -1 starting values make any compare fail if the lambda never assigned them.
        int antes = -1;
        int depois = -1;
        int sensibilidadeDepois = -1;
        editar(1, [&](TfchForm& f) {
            f.Resultados().AbrirResultados();
            f.Resultados().AbrirAnlRFP();
            // Both lists are opened before the optimisation, so ReabrirResultados must refresh
            // lists that are already open.
            antes = f.Resultados().cdsSolRFP().recordCount() + f.Resultados().cdsAnlRFP().recordCount();
            f.Otimizar();
            f.Resultados().ReabrirResultados();
            depois = f.Resultados().cdsSolRFP().recordCount();
            sensibilidadeDepois = f.Resultados().cdsAnlRFP().recordCount();
            QCOMPARE(f.Resultados().CamposSolRFP().isEmpty(), false);
        });
        QCOMPARE(antes, 0);  // never optimised: nothing in the solution
        QCOMPARE(depois, int(contar("select count(*) from RelFormProd where Form_Id = 1 and RelFormProd_Prop > 0")));
        // The sensitivity list holds products outside the solution that have a positive shadow
        // cost. coalesce treats a null proportion as 0, so such products count as outside.
        QCOMPARE(sensibilidadeDepois,
                 int(contar("select count(*) from RelFormProd where Form_Id = 1 and RelFormProd_CustoSombra > 0 "
                            "and coalesce(RelFormProd_Prop, 0) = 0")));
        QVERIFY(depois > 0);
    }

    void colunaDeNutrienteTemAbreviacao()
    {
        editar(1, [&](TfchForm& f) {
            f.Otimizar();
            f.Resultados().AbrirResultados();
            // Nutr_1 is the run-time column for nutrient id 1. Its label is the trimmed
            // abbreviation, its width is 7 and it is a calculated field.
            const ds::Field& n = f.Resultados().cdsSolRFP().fieldByName(QStringLiteral("Nutr_1"));
            QCOMPARE(n.displayLabel(), valor("select Nutr_Abrev from Nutr where Nutr_Id = 1").toString().trimmed());
            QCOMPARE(n.displayWidth(), 7);
            QCOMPARE(n.kind(), ds::FieldKind::Calculated);
            f.Resultados().FecharResultados();
        });
    }

    void sensibilidade()
    {
        // After the run of 10-10-10 the list
        // holds the raw materials left out that a lower cost would bring in.
        QStringList esperado;
        QStringList lido;
        editar(2, [&](TfchForm& f) {
            f.Otimizar();
            m_amb.dtm->sqlCon().run([&](fb::Transaction& tr) {
                // The expected names are sorted by name in descending order, and the list must
                // come back in that same order.
                fb::Query q(
                    tr,
                    QStringLiteral(
                        "select P.Prod_Nome from RelFormProd R join Prod P on P.Prod_Id = R.Prod_Id where R.Form_Id = 2 "
                        "and R.RelFormProd_CustoSombra > 0 and coalesce(R.RelFormProd_Prop, 0) = 0 "
                        "order by P.Prod_Nome desc"));
                q.open();
                while (q.next())
                    esperado << q.value(0).toString();
            });
            f.Resultados().AbrirAnlRFP();
            ds::DataSet& l = f.Resultados().cdsAnlRFP();
            for (int i = 0; i < l.recordCount(); ++i)
                l.readRow(i, [&] { lido << l.fieldByName("PROD_NOME").asString(); });
            // The shadow cost is labelled as the cost per tonne at which the product would come
            // in. The marginal cost column is hidden in this list.
            QCOMPARE(l.fieldByName("RELFORMPROD_CUSTOSOMBRA").displayLabel(), QStringLiteral("Inclusão ($/t)"));
            QVERIFY(!l.fieldByName("RELFORMPROD_CUSTOMARG").visible());
            f.Resultados().FecharAnlRFP();
            QVERIFY(!l.active());
        });
        // This keeps the test from passing with two empty lists.
        QVERIFY(!esperado.isEmpty());
        QCOMPARE(lido, esperado);
    }

    void sensibilidadeNaMoedaDaMateriaPrima_data()
    {
        QTest::addColumn<int>("moeda");
        QTest::addColumn<QString>("inclusao");
        QTest::addColumn<QString>("exclusao");
        QTest::addColumn<QString>("custo");
        // Stored 500 and 250 reais per tonne, rate 4.
        QTest::newRow("dollar") << 1 << "US$ 125,00"
                                << "US$ 62,50"
                                << "US$ 1.234,50";
        // In reais the stored values show unchanged. Only the dollar row divides: 500/4 = 125,00
        // and 250/4 = 62,50. RELFORMPROD_CUSTO keeps 1234.5 in both rows; only its symbol changes.
        QTest::newRow("real") << 0 << "R$ 500,00"
                              << "R$ 250,00"
                              << "R$ 1.234,50";
    }

    void sensibilidadeNaMoedaDaMateriaPrima()
    {
        QFETCH(int, moeda);
        QFETCH(QString, inclusao);
        QFETCH(QString, exclusao);
        QFETCH(QString, custo);
        // Both the global rate and the record's Form_CotDolar are set to 4, so the expected texts
        // divide by 4 whichever rate the display reads.
        TConfig::setCotDolar(4.0);
        // Every product of form 1 is first put in the solution with no shadow cost. That leaves
        // product 2, with a null proportion and shadow cost 500, as the only row the list can
        // hold.
        sql({"update Form set Form_CotDolar = 4 where Form_Id = 1",
             "update RelFormProd set RelFormProd_CustoSombra = 0, RelFormProd_Prop = 50 where Form_Id = 1",
             QStringLiteral("update RelFormProd set RelFormProd_Moeda = %1, RelFormProd_Custo = 1234.5, "
                            "RelFormProd_CustoSombra = 500, RelFormProd_CustoMarg = 250, RelFormProd_Prop = null "
                            "where Form_Id = 1 and Prod_Id = 2")
                 .arg(moeda),
             // In the solution: no shadow cost counts.
             "update RelFormProd set RelFormProd_CustoSombra = 700 where Form_Id = 1 and Prod_Id = 1"});
        editar(1, [&](TfchForm& f) {
            f.Resultados().AbrirAnlRFP();
            ds::DataSet& l = f.Resultados().cdsAnlRFP();
            QCOMPARE(l.recordCount(), 1);
            QCOMPARE(l.fieldByName("PROD_ID").asInteger(), 2);
            QCOMPARE(l.fieldByName("RELFORMPROD_CUSTOSOMBRA").displayText(), inclusao);
            QCOMPARE(l.fieldByName("RELFORMPROD_CUSTOMARG").displayText(), exclusao);
            QCOMPARE(l.fieldByName("RELFORMPROD_CUSTO").displayText(), custo);
        });
    }

    void custoNaMoeda_data()
    {
        QTest::addColumn<double>("valor");
        QTest::addColumn<int>("moeda");
        QTest::addColumn<double>("cotacao");
        QTest::addColumn<QString>("texto");
        QTest::newRow("dollar") << 500.0 << 1 << 4.0 << "US$ 125,00";
        // A zero rate yields US$ 0,00 rather than the result of dividing by zero.
        QTest::newRow("no rate to divide by") << 500.0 << 1 << 0.0 << "US$ 0,00";
        QTest::newRow("real ignores the rate") << 500.0 << 0 << 0.0 << "R$ 500,00";
    }

    void custoNaMoeda()
    {
        QFETCH(double, valor);
        QFETCH(int, moeda);
        QFETCH(double, cotacao);
        QFETCH(QString, texto);
        QCOMPARE(ExibicaoForm::TextoCustoNaMoeda(valor, moeda, cotacao), texto);
    }

    void maximoDoNutriente_data()
    {
        QTest::addColumn<QString>("min");  // SQL literals
        QTest::addColumn<QString>("max");
        QTest::addColumn<QString>("tol");
        QTest::addColumn<QString>("tolMinMax");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("edicao");
        // With tolerance on, min 5 and no stored max, the shown max is 5 + 1.5 = 6,5, marked with
        // "*". The edit text stays empty because nothing is stored.
        QTest::newRow("implied by the tolerance") << "5"
                                                  << "null"
                                                  << "'T'"
                                                  << "1.5"
                                                  << "* 6,5"
                                                  << "";
        // A stored max is shown as it is, both on screen and when editing, and the tolerance is
        // ignored.
        QTest::newRow("own maximum wins") << "5"
                                          << "8.25"
                                          << "'T'"
                                          << "1.5"
                                          << "8,25"
                                          << "8,25";
        // With tolerance off, or with no minimum to add it to, no implied maximum appears.
        QTest::newRow("tolerance off") << "5"
                                       << "null"
                                       << "'F'"
                                       << "1.5"
                                       << ""
                                       << "";
        QTest::newRow("no minimum") << "null"
                                    << "null"
                                    << "'T'"
                                    << "1.5"
                                    << ""
                                    << "";
    }

    void maximoDoNutriente()
    {
        QFETCH(QString, min);
        QFETCH(QString, max);
        QFETCH(QString, tol);
        QFETCH(QString, tolMinMax);
        QFETCH(QString, texto);
        QFETCH(QString, edicao);
        sql({QStringLiteral("update Form set Form_TolNutr = %1, Form_TolNutr_MinMax = %2 where Form_Id = 1")
                 .arg(tol, tolMinMax),
             QStringLiteral("update RelFormNutr set RelFormNutr_Min = %1, RelFormNutr_Max = %2 "
                            "where Form_Id = 1 and Nutr_Id = 1")
                 .arg(min, max)});
        editar(1, [&](TfchForm& f) {
            f.AbrirRFN();
            QCOMPARE(textoNaLinha(f.cdsRFN(), "NUTR_ID", 1, "RELFORMNUTR_MAX"), texto);
            // text() is the edit text, which differs from displayText when the maximum is only
            // implied.
            QCOMPARE(f.cdsRFN().fieldByName("RELFORMNUTR_MAX").text(), edicao);
        });
    }

    void legendasPorTipo_data()
    {
        QTest::addColumn<int>("formId");
        QTest::addColumn<QStringList>("rotulos");  // RFP min, max; RFN qt, unit; solution qt
        QTest::addColumn<QString>("unidade");  // unit column of nitrogen
        // A formula uses percent and per-tonne labels, while a fertilisation (Adubação) uses
        // kilograms and plain quantities.
        QTest::newRow("Fórmula") << 1 << QStringList{"Min (%)", "Max (%)", "Quant/ton", "Qt/t"} << "%";
        QTest::newRow("Adubação") << 5 << QStringList{"Min (Kg)", "Max (Kg)", "Quant", "Qt"} << "Kg";
    }

    void legendasPorTipo()
    {
        QFETCH(int, formId);
        QFETCH(QStringList, rotulos);
        QFETCH(QString, unidade);
        editar(formId, [&](TfchForm& f) {
            f.AbrirRFP();
            f.AbrirRFN();
            f.Resultados().AbrirSolRFN();
            QCOMPARE((QStringList{f.cdsRFP().fieldByName("RELFORMPROD_MIN").displayLabel(),
                                  f.cdsRFP().fieldByName("RELFORMPROD_MAX").displayLabel(),
                                  f.cdsRFN().fieldByName("RELFORMNUTR_QT").displayLabel(),
                                  f.Resultados().cdsSolRFN().fieldByName("RELFORMNUTR_QT").displayLabel()}),
                     rotulos);
            QCOMPARE(textoNaLinha(f.cdsRFN(), "NUTR_ID", 1, "NUTR_UNID"), unidade);
            QCOMPARE(f.cdsRFN().fieldByName("NUTR_UNID").displayLabel(), QStringLiteral("Unidade"));
            // Only NUTR_UNID, labelled "Unidade", is shown; NUTR_UNIDADUB stays hidden.
            QVERIFY(!f.cdsRFN().fieldByName("NUTR_UNIDADUB").visible());
            f.Resultados().FecharResultados();
        });
    }

    void textosDaFormulacao_data()
    {
        QTest::addColumn<int>("formId");
        QTest::addColumn<QString>("custo");
        QTest::addColumn<QString>("preco");
        QTest::addColumn<QString>("qt");
        QTest::addColumn<QString>("rotuloCusto");
        // Cost 1234.5, price 2000, rate 5.
        QTest::newRow("Fórmula") << 1 << "R$ 1.234,50 / ton"
                                 << "R$ 2.000,00 / ton"
                                 << "100,00 %"
                                 << "Custo ($ / ton)";
        // A fertilisation costs its whole quantity; its price is per tonne.
        QTest::newRow("Adubação") << 5 << "R$ 1.234,50 total"
                                  << "R$ 2.000,00 / ton"
                                  << "2,50 ton"
                                  << "Custo total ($)";
    }

    void textosDaFormulacao()
    {
        QFETCH(int, formId);
        QFETCH(QString, custo);
        QFETCH(QString, preco);
        QFETCH(QString, qt);
        QFETCH(QString, rotuloCusto);
        // Form 1 becomes type 0 with quantity 100, and form 5 becomes type 1 with quantity 2500.
        // The 2500 then reads as "2,50 ton".
        sql({QStringLiteral("update Form set Form_Custo = 1234.5, Form_Preco = 2000, Form_Qt = %1, Form_Tipo = %2 "
                            "where Form_Id = %3")
                 .arg(formId == 1 ? "100" : "2500")
                 .arg(formId == 1 ? 0 : 1)
                 .arg(formId)});
        QStringList textos;
        editar(formId, [&](TfchForm& f) {
            ds::DataSet& m = f.mestre();
            // Calcular_Preco_Total may rewrite the price: show what is stored.
            if (m.state() != ds::DataSetState::Browse)
                m.cancel();
            textos << m.fieldByName("FORM_CUSTO").displayText() << m.fieldByName("FORM_PRECO").displayText()
                   << m.fieldByName("FORM_QT").displayText() << m.fieldByName("CustoDolar").displayText()
                   << m.fieldByName("FORM_OTIMIZSTATUS").displayText()
                   << ExibicaoForm::RotuloCusto(m.fieldByName("FORM_TIPO").asInteger());
        });
        // CustoDolar is 1234.5/5 = 246.9, shown as "US$ 246,90". A record that was not optimised
        // shows "não calculado".
        QCOMPARE(textos, (QStringList{custo, preco, qt, "US$ 246,90", "não calculado", rotuloCusto}));
    }

    void colunasDaListaDeMateriasPrimas()
    {
        // Product 4 gets a dollar cost of 620. In this list the cost is shown in the product's own
        // currency, not converted to reais.
        sql({"update RelFormProd set RelFormProd_Moeda = 1, RelFormProd_Custo = 620 where Form_Id = 1 and Prod_Id = 4"});
        editar(1, [&](TfchForm& f) {
            f.AbrirRFP();
            ds::DataSet& l = f.cdsRFP();
            QCOMPARE(textoNaLinha(l, "PROD_ID", 4, "RELFORMPROD_CUSTO"), QStringLiteral("US$ 620,00"));
            QCOMPARE(l.fieldByName("RELFORMPROD_MOEDA").displayText(), QStringLiteral("Dolar"));
            QCOMPARE(l.fieldByName("PROD_MACRONUTR").displayText(), QStringLiteral("Sim"));
            QCOMPARE(l.fieldByName("PROD_MICRONUTR").displayText(), QStringLiteral("Não"));
            QCOMPARE(l.fieldByName("RELFORMPROD_SOLINT").displayLabel(), QStringLiteral("Sol Int"));
            // TIPO is hidden, but locate can still use it to find the group header row.
            QVERIFY(!l.fieldByName("TIPO").visible());
            // A group header has no cost.
            QVERIFY(l.locate("TIPO", 1));
            QCOMPARE(l.fieldByName("RELFORMPROD_CUSTO").displayText(), QString());
            // The composition panel: content with its unit.
            QVERIFY(l.locate("PROD_ID", 1));
            f.AbrirRFPN();
            QCOMPARE(textoNaLinha(f.cdsRFPN(), "NUTR_ID", 1, "RELFORMPRODNUTR_QT"),
                     FormatoNumeroTexto(num("select RelFormProdNutr_Qt from RelFormProdNutr where Form_Id = 1 "
                                            "and Prod_Id = 1 and Nutr_Id = 1")));
        });
    }

private:
    // Uses the default locale with two decimals plus " %", e.g. 12.5 becomes "12,50 %".
    static QString FormatoNumeroTexto(double v) { return QLocale().toString(v, 'f', 2) + QStringLiteral(" %"); }
};

// Builds a main with no GUI application object, which is enough because only datasets and fields
// are exercised.
QTEST_GUILESS_MAIN(TstFchFormResultados)
#include "tst_fchform_resultados.moc"
