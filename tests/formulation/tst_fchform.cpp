// The formulation record on the demo database with the real solver: a new
// formulation, its checks, the dollar rate, prices, the optimisation run and
// its all-or-nothing write-back.
#include "tests/support/FixtureSql.h"
#include "tests/support/FormulacaoDemo.h"

#include "formulation/EdicaoFormulacao.h"
#include "formulation/PrecoMateriaPrima.h"
#include "formulation/TfchForm.h"

#include "data/EUserException.h"
#include "data/Pastas.h"
#include "data/TConfig.h"
#include "data/Tdtm.h"
#include "data/dataset/DataSet.h"
#include "data/dataset/Field.h"
#include "data/firebird/Decimal.h"
#include "data/firebird/FbError.h"
#include "data/firebird/FbQuery.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <clocale>
#include <cmath>

class TstFchForm : public QObject, private FormulacaoDemo {
    Q_OBJECT

private:
    // Callback that each test sets to play the user while a formulation record is shown. It holds
    // no user by default, because init() clears it, and then the registered exhibitor does nothing
    // with the record.
    std::function<void(TfchForm&)> m_usuario;

    // Every call to exbInc and exbEdt in these tests goes through this single record type returned
    // by instancia().
    const TfchFormTipo& tipo() { return TfchFormTipo::instancia(); }

    // The raw materials' total costs of a formulation in reais at rate `cot`.
    double custoEmReais(int formId, double cot)
    {
        // Dollar rows (RelFormProd_Moeda = 1) are multiplied by `cot` and reais rows are added as
        // they are. For example, a US$ 100 row and an R$ 50 row at 5.43 give 543 + 50 = 593.
        return num(QStringLiteral("select sum(RelFormProd_CustoTotal * iif(RelFormProd_Moeda = 1, %1, 1)) "
                                  "from RelFormProd where Form_Id = %2")
                       .arg(cot)
                       .arg(formId));
    }

    // Replaces the whole settings file, because Truncate drops any earlier content. qFatal stops
    // the entire test run if the file cannot be opened, since the tests after it would read the
    // wrong rate. cleanup() deletes the file again.
    static void escreverIni(const QByteArray& conteudo)
    {
        QFile f(Pastas::ArqIni());
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            qFatal("cannot write the settings file");
        f.write(conteudo);
    }

    // The stored solution of a formulation, to see whether it changed.
    QString solucao(int id)
    {
        // The raw-material rows come first, ordered by Prod_Id. The formulation's "status cost
        // quantity" line is always appended last, so callers can split on '\n' and treat the last
        // line as the status line.
        QStringList linhas;
        // Both queries run in one transaction, so the rows and the header line are read together.
        m_amb.dtm->sqlCon().run([&](fb::Transaction& tr) {
            fb::Query q(tr,
                        QStringLiteral(
                            "select Prod_Id, RelFormProd_Qt, RelFormProd_Prop, RelFormProd_CustoTotal from RelFormProd "
                            "where Form_Id = %1 order by Prod_Id")
                            .arg(id));
            q.open();
            while (q.next())
                linhas << QStringLiteral("%1 %2 %3 %4")
                              .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                   q.value(3).toString());
            fb::Query f(
                tr,
                QStringLiteral("select Form_OtimizStatus, Form_Custo, Form_Qt from Form where Form_Id = %1").arg(id));
            f.open();
            // If the formulation does not exist, no status line is added and only the raw-material
            // lines (possibly none) are returned.
            if (f.next())
                linhas << QStringLiteral("%1 %2 %3")
                              .arg(f.value(0).toString(), f.value(1).toString(), f.value(2).toString());
        });
        return linhas.join(u'\n');
    }

private slots:
    // Runs once for the whole class. It registers an exhibitor under "TfchForm" so that showing a
    // formulation record calls m_usuario instead of opening a window. The static_cast relies on
    // that name only ever showing a TfchForm.
    void initTestCase()
    {
        m_amb.preparar();
        TNFichaTipo::registrarExibidor(QStringLiteral("TfchForm"), [this](const TNFichaTipo&, TNBaseFicha& f) {
            if (m_usuario)
                m_usuario(static_cast<TfchForm&>(f));
        });
    }

    // Runs before every test function and every data row. Each one starts from a fresh demo
    // database with no user callback and no type selector, so no answer from an earlier row
    // carries over.
    void init()
    {
        novoBanco();
        m_usuario = nullptr;
        TfchFormTipo::SelecionarTipo = nullptr;
    }

    // Removing the settings file stops a rate written by escreverIni from being read by the next
    // test.
    void cleanup()
    {
        m_amb.encerrar();
        QFile::remove(Pastas::ArqIni());
    }

    // Type 0 is the Fórmula kind (percent, per tonne) and type 1 is the Adubação kind (kilograms),
    // as the row names and the later checks show.
    void novaFormulacao_data()
    {
        QTest::addColumn<int>("tipoForm");
        QTest::newRow("Fórmula") << 0;
        QTest::newRow("Adubação") << 1;
    }

    // A new formulation is created through exbInc with the client and name preset and FORM_ID
    // asked back as the result key. The user callback only checks that the record starts
    // uncalculated and then posts it.
    void novaFormulacao()
    {
        QFETCH(int, tipoForm);
        // This rate must be copied into the new formulation; it is checked below.
        TConfig::setCotDolar(5.4321);
        // The type question is answered with the row's type, so no dialog is needed.
        TfchFormTipo::SelecionarTipo = [tipoForm] { return tipoForm; };
        m_usuario = [](TfchForm& f) {
            QCOMPARE(f.Status(), osNaoCalculado);
            f.mestre().post();
        };
        const TCadRet r = tipo().exbInc(QStringLiteral("CLI_ID;FORM_NOME"), QVariantList{1, QStringLiteral("Nova")},
                                        QStringLiteral("FORM_ID"));
        QCOMPARE(r.DBAction, faInc);
        // FieldValues holds the FORM_ID requested as the result key of exbInc.
        const int id = r.FieldValues.toInt();
        QVERIFY(id > 7);
        const QString onde = QStringLiteral(" from Form where Form_Id = %1").arg(id);
        QCOMPARE(valor("select Form_Tipo" + onde).toInt(), tipoForm);
        QCOMPARE(valor("select Form_OtimizStatus" + onde).toInt(), 0);
        // The six flags are concatenated in order. Only the first two (incompatibility and
        // raw-material limits) start on, giving "TTFFFF".
        QCOMPARE(valor("select Form_RestrIcp || Form_RestrProd || Form_RestrProdOpc || Form_RestrProdInt || "
                       "Form_CliProdAtual || Form_CliProdTodos"
                       + onde)
                     .toString(),
                 QStringLiteral("TTFFFF"));
        QCOMPARE(num("select Form_CotDolar" + onde), 5.4321);
        QCOMPARE(valor("select Usr_Id" + onde).toInt(), 1);  // the default user
        // The last-change time must be set at creation.
        QVERIFY(!valor("select Form_DHUA" + onde).isNull());
        // The client's raw materials and the nutrients came with it.
        QCOMPARE(contar(QStringLiteral("select count(*) from RelFormProd where Form_Id = %1").arg(id)),
                 contar("select count(*) from RelCliProd where Cli_Id = 1"));
        QVERIFY(contar(QStringLiteral("select count(*) from RelFormNutr where Form_Id = %1").arg(id)) > 0);
        const qlonglong comMaximo =
            contar(QStringLiteral("select count(*) from RelFormProd where Form_Id = %1 and RelFormProd_Max is not null")
                       .arg(id));
        if (tipoForm == 1)
            QCOMPARE(comMaximo, 0);  // maximums in percent mean nothing in kilograms
        else
            QVERIFY(comMaximo > 0);
    }

    // A type selector returning -1 means the user cancelled. The record must then never be shown,
    // exbInc reports faCon, and no Form row is written.
    void tipoCanceladoNaoCriaNada()
    {
        TfchFormTipo::SelecionarTipo = [] { return -1; };
        bool mostrado = false;
        m_usuario = [&](TfchForm&) { mostrado = true; };
        const qlonglong antes = contar("select count(*) from Form");
        const TCadRet r = tipo().exbInc(QStringLiteral("CLI_ID"), 1, QString());
        QCOMPARE(r.DBAction, faCon);
        QVERIFY(!mostrado);
        QCOMPARE(contar("select count(*) from Form"), antes);
    }

    // When form_tipo is among the preset fields, the type question must not be asked at all; the
    // counter proves SelecionarTipo was never called. The lowercase field name is accepted
    // alongside the uppercase ones.
    void tipoPresetNaoPergunta()
    {
        int perguntas = 0;
        TfchFormTipo::SelecionarTipo = [&] {
            ++perguntas;
            return 0;
        };
        m_usuario = [](TfchForm& f) { f.mestre().post(); };
        const TCadRet r = tipo().exbInc(QStringLiteral("CLI_ID;FORM_NOME;form_tipo"),
                                        QVariantList{2, QStringLiteral("Com tipo"), 1}, QStringLiteral("FORM_ID"));
        QCOMPARE(perguntas, 0);
        QCOMPARE(r.DBAction, faInc);
        const QString onde = QStringLiteral(" from Form where Form_Id = %1").arg(r.FieldValues.toInt());
        QCOMPARE(valor("select Form_Tipo" + onde).toInt(), 1);
        // The client's price adjustment comes with it.
        QCOMPARE(num("select Form_Prods_Acresc" + onde), 10.0);
        QCOMPARE(num("select Form_Prods_Margem" + onde), 8.0);
    }

    // Each row gives a formulation, a field, the value typed into it and the exact user message
    // expected. Messages use the Portuguese decimal comma, as in "10,00".
    void checagens_data()
    {
        QTest::addColumn<int>("formId");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QVariant>("novo");
        QTest::addColumn<QString>("erro");  // empty: accepted
        QTest::newRow("own name again") << 1 << "FORM_NOME" << QVariant("04-14-08") << "";
        // Names are unique per client: another client's name is free.
        QTest::newRow("name of another client's formulation") << 1 << "FORM_NOME" << QVariant("05-25-15") << "";
        // Formulation 6 belongs to another client and is already named "04-14-08". Keeping that
        // name must pass, because the check only looks at the same client.
        QTest::newRow("own name, also held by another client") << 6 << "FORM_NOME" << QVariant("04-14-08") << "";
        QTest::newRow("name of the same client's formulation")
            << 1 << "FORM_NOME" << QVariant("10-10-10") << "Formulação com o nome '10-10-10' já cadastrada.";
        // Moving formulation 1 to client 2 clashes with client 2's "04-14-08", so the name check
        // also runs when only the client changes.
        QTest::newRow("client that has a formulation of the same name")
            << 1 << "CLI_ID" << QVariant(2) << "Formulação com o nome '04-14-08' já cadastrada.";
        QTest::newRow("rate above 10") << 1 << "FORM_COTDOLAR" << QVariant(10.5)
                                       << "Cotação do dólar não pode ser superior a 10,00.";
        QTest::newRow("tolerance above 100") << 1 << "FORM_TOLNUTR_MINMAX" << QVariant(100.5)
                                             << "O valor de \"Min para Max (p.p.)\" deve ficar entre 0 e 100.";
        QTest::newRow("rate below 0.01") << 1 << "FORM_COTDOLAR" << QVariant(0.009)
                                         << "Cotação do dólar não pode ser inferior a 0,01.";
        QTest::newRow("code of the same client")
            << 1 << "FORM_COD" << QVariant("SR-02")
            << "Código de Formulação duplicada para este cliente. Use um código diferente.";
        QTest::newRow("code of another client") << 6 << "FORM_COD" << QVariant("SR-02") << "";
        const QString controle =
            QStringLiteral("O campo \"%1\" não pode conter tabulação, quebra de linha ou outro caractere de controle.");
        // One row is added per control character. Each name differs from the formulation's own
        // name only by that character, so only the control-character rule can reject it.
        for (const auto& [nome, c] :
             {std::pair{"tab", u'\t'}, std::pair{"line feed", u'\n'}, std::pair{"carriage return", u'\r'},
              std::pair{"escape", u'\x1b'}, std::pair{"delete", u'\x7f'}})
            QTest::addRow("name with %s", nome)
                << 1 << "FORM_NOME" << QVariant(QStringLiteral("04-14") + QChar(c) + "08")
                << controle.arg(QStringLiteral("Formulação"));
        QTest::newRow("code with a tab") << 1 << "FORM_COD" << QVariant("SR\t01") << controle.arg("Código");
    }

    // Edits one field and posts it. The "before" value is read first so a rejected edit can be
    // shown to leave the database untouched.
    void checagens()
    {
        QFETCH(int, formId);
        QFETCH(QString, campo);
        QFETCH(QVariant, novo);
        QFETCH(QString, erro);
        const QVariant antes = valor(QStringLiteral("select %1 from Form where Form_Id = %2").arg(campo).arg(formId));
        QString mensagem;
        // The EUserException is caught inside the callback so the record can still be inspected
        // and cancelled before editar() closes it.
        const TCadRet r = editar(formId, [&](TfchForm& f) {
            try {
                f.mestre().fieldByName(campo).setValue(novo);
                f.mestre().post();
            } catch (const EUserException& e) {
                mensagem = e.mensagem();
                QCOMPARE(f.mestre().state(), ds::DataSetState::Edit);  // the record stays open for correction
                f.mestre().cancel();
            }
        });
        QCOMPARE(mensagem, erro);
        const QVariant depois = valor(QStringLiteral("select %1 from Form where Form_Id = %2").arg(campo).arg(formId));
        if (erro.isEmpty()) {
            // Values are compared as strings so an accepted double such as 10.5 and a text field
            // can share one check.
            QCOMPARE(depois.toString(), novo.toString());
            QCOMPARE(r.DBAction, faEdt);
        } else {
            // On rejection nothing is stored, and r.DBAction is not checked because the record was
            // cancelled.
            QCOMPARE(depois.toString(), antes.toString());
        }
    }

    // Flipping either of the first two restriction flags must reset an optimised status (1) to 0.
    // Flipping the optional-raw-material or tolerance flag must leave it at 1.
    void statusVoltaAZero_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<int>("status");
        QTest::newRow("incompatibility") << "FORM_RESTRICP" << 0;
        QTest::newRow("raw-material limits") << "FORM_RESTRPROD" << 0;
        QTest::newRow("optional raw materials") << "FORM_RESTRPRODOPC" << 1;
        QTest::newRow("tolerance") << "FORM_TOLNUTR" << 1;
    }

    void statusVoltaAZero()
    {
        QFETCH(QString, campo);
        QFETCH(int, status);
        // The status is forced to "optimised" first so that a reset to 0 can be seen.
        sql({"update Form set Form_OtimizStatus = 1 where Form_Id = 1"});
        editar(1, [&](TfchForm& f) {
            // The flag is flipped whatever its current value: "T" becomes "F" and anything else
            // becomes "T".
            f.mestre().fieldByName(campo).setValue(f.mestre().fieldByName(campo).asString() == "T" ? "F" : "T");
        });
        QCOMPARE(valor("select Form_OtimizStatus from Form where Form_Id = 1").toInt(), status);
    }

    // Limits changed in the requirement list as the window changes them.
    void limiteNaListaDeNutrientesZeraStatus_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QVariant>("novo");
        // Nitrogen in formulation 1 is a requirement already: minimum 4, no maximum.
        QTest::newRow("minimum changed") << "RELFORMNUTR_MIN" << QVariant(5.0);
        QTest::newRow("maximum set") << "RELFORMNUTR_MAX" << QVariant(30.0);
        QTest::newRow("minimum cleared") << "RELFORMNUTR_MIN" << QVariant();
        QTest::newRow("requirement turned off") << "RELFORMNUTR_RESTR" << QVariant(QStringLiteral("F"));
    }

    // The status is forced to 1, then the nutrient list is opened and nitrogen (NUTR_ID 1) is
    // edited in place. This must both store the value and zero the formulation's status.
    void limiteNaListaDeNutrientesZeraStatus()
    {
        QFETCH(QString, campo);
        QFETCH(QVariant, novo);
        sql({"update Form set Form_OtimizStatus = 1 where Form_Id = 1"});
        editar(1, [&](TfchForm& f) {
            f.AbrirRFN();
            ds::DataSet& l = f.cdsRFN();
            // QVERIFY inside the lambda only returns from the lambda, so a failed locate still
            // lets editar() finish.
            QVERIFY(l.locate(QStringLiteral("NUTR_ID"), 1));
            l.edit();
            l.fieldByName(campo).setValue(novo);
            l.post();
        });
        const QVariant gravado =
            valor(QStringLiteral("select %1 from RelFormNutr where Form_Id = 1 and Nutr_Id = 1").arg(campo));
        // A double is compared numerically. A cleared value (an invalid QVariant) or the "F" flag
        // is compared as trimmed text, so a null stored minimum reads as "" and matches the empty
        // string of the invalid QVariant.
        if (novo.typeId() == QMetaType::Double)
            QCOMPARE(gravado.toDouble(), novo.toDouble());
        else
            QCOMPARE(gravado.toString().trimmed(), novo.toString());
        QCOMPARE(valor("select Form_OtimizStatus from Form where Form_Id = 1").toInt(), 0);
    }

    // Formulation 5 is an Adubação that was never optimised. The caption must spell out the type
    // and all three states: optimisation, library and client library.
    void caption()
    {
        QString texto;
        editar(5, [&](TfchForm& f) { texto = f.Caption(); });
        QCOMPARE(texto, QStringLiteral("Solução: Adubação (Otimização: não calculado, Biblioteca: atualizada, "
                                       "Biblioteca do Cliente: não-atualizada)"));
    }

    void otimizar_data()
    {
        QTest::addColumn<int>("formId");
        QTest::newRow("Fórmula 04-14-08") << 1;
        QTest::newRow("Fórmula 08-28-16 + B + Zn") << 4;
        QTest::newRow("Adubação Soja") << 5;
    }

    // Runs the real solver on a formulation that is closed hidden, then checks the stored solution
    // for consistency. It also checks that leftover files in the process temp folder, including
    // its micro subfolder, are cleared before new ones are written.
    void otimizar()
    {
        QFETCH(int, formId);
        const QString temp = Pastas::DirTempProcesso();
        // The micro subfolder must exist before a stale file can be placed in it.
        QDir(temp).mkpath(QStringLiteral("micro"));
        for (const QString& velho :
             {QStringLiteral("velho.lp"), QStringLiteral("micro/fase1.lp.txt"), QStringLiteral("sol.lp.inv")}) {
            QFile f(temp + velho);
            // Opening with WriteOnly creates each stale file empty; only its existence matters.
            QVERIFY(f.open(QIODevice::WriteOnly));
        }

        int status = -1;
        const TCadRet r = editar(formId, [&](TfchForm& f) {
            f.Otimizar();
            status = f.Status();  // the record shows what was stored
        });
        QCOMPARE(status, 1);
        QCOMPARE(r.DBAction, faEdt);
        QVERIFY(m_amb.interacao.mensagens().isEmpty());  // hidden: no message

        const QString onde = QStringLiteral(" from RelFormProd where Form_Id = %1").arg(formId);
        const QString form = QStringLiteral(" from Form where Form_Id = %1").arg(formId);
        QCOMPARE(valor("select Form_OtimizStatus" + form).toInt(), 1);
        QVERIFY(num("select Form_Custo" + form) > 0);
        const bool formula = valor("select Form_Tipo" + form).toInt() == 0;
        // A Fórmula is stored per 100 % and 1000 kg. Each quantity is ten times its proportion, so
        // a row at 25 % must hold 250 kg.
        if (formula) {
            QCOMPARE(num("select Form_Qt" + form), 100.0);
            QVERIFY(std::abs(num("select sum(RelFormProd_Prop)" + onde) - 100) < 1e-4);
            QCOMPARE(contar("select count(*)" + onde + " and abs(RelFormProd_Qt - 10 * RelFormProd_Prop) > 0.00001"),
                     0);
        } else {
            // For an Adubação the quantities must add up to the formulation's total quantity.
            QVERIFY(std::abs(num("select sum(RelFormProd_Qt)" + onde) - num("select Form_Qt" + form)) < 1e-4);
        }
        // Cost per tonne (Fórmula) or of the whole quantity (Adubação), in reais.
        const double custo = num("select sum(RelFormProd_CustoTotal * iif(RelFormProd_Moeda = 1, F.Form_CotDolar, 1)) "
                                 "from RelFormProd R join Form F on F.Form_Id = R.Form_Id where R.Form_Id = "
                                 + QString::number(formId));
        // The stored cost is compared with the rows summed in reais at the formulation's own
        // stored rate, within one cent. The computed value is printed on failure.
        QVERIFY2(std::abs(custo - num("select Form_Custo" + form)) < 0.01, qPrintable(QString::number(custo)));
        // No active requirement with a minimum may be missed by more than 0.0001. Proportions are
        // compared for a Fórmula and quantities for an Adubação.
        QCOMPARE(
            contar(QStringLiteral("select count(*) from RelFormNutr where Form_Id = %1 and RelFormNutr_Restr = 'T' "
                                  "and RelFormNutr_Min is not null and %2 < RelFormNutr_Min - 0.0001")
                       .arg(formId)
                       .arg(formula ? "RelFormNutr_Prop" : "RelFormNutr_Qt")),
            0);

        for (const QString& novo : {QStringLiteral("sol.lp"), QStringLiteral("sol.lp.txt"),
                                    QStringLiteral("LstVar.txt"), QStringLiteral("LstRestr.txt")})
            QVERIFY2(QFile::exists(temp + novo), qPrintable(novo));
        for (const QString& velho :
             {QStringLiteral("velho.lp"), QStringLiteral("micro/fase1.lp.txt"), QStringLiteral("sol.lp.inv")})
            QVERIFY2(!QFile::exists(temp + velho), qPrintable(velho));
    }

    // Nitrogen's minimum in formulation 1 is raised to 90 first. Formulation 2 is then solved
    // visibly (success message), followed by formulation 1 (failure message with the conflict), so
    // both messages appear in that order.
    void otimizarVisivelAvisa()
    {
        sql({"update RelFormNutr set RelFormNutr_Min = 90 where Form_Id = 1 and Nutr_Id = 1"});
        editar(2, [&](TfchForm& f) {
            f.setVisivel(true);
            f.Otimizar();
        });
        editar(1, [&](TfchForm& f) {
            f.setVisivel(true);
            f.Otimizar();
        });
        // No raw material reaches 90 % N, whatever the sum: the minimum alone clashes.
        const QString conflito = QStringLiteral("N mínimo 90 %: não há mistura que atenda a este requisito.");
        QCOMPARE(m_amb.interacao.mensagens(), (QStringList{QStringLiteral("Solução ótima encontrada!"),
                                                           QStringLiteral("Solução não encontrada!\n\n") + conflito}));
        // The diagnosis file names the requirements with the stored names.
        QFile inv(QDir(Pastas::DirTempProcesso()).filePath(QStringLiteral("sol.lp.inv")));
        QVERIFY(inv.open(QIODevice::ReadOnly));
        const QString texto = QString::fromUtf8(inv.readAll());
        QVERIFY2(texto.startsWith(QStringLiteral("\\ Requisitos em conflito:\n\\   N mínimo 90 %\n\\ ") + conflito),
                 qPrintable(texto));
    }

    // A first run stores status 1, whose status line starts with "1 ". An impossible minimum then
    // makes the second run end with status 3 while leaving every stored quantity, cost and total
    // from the first run unchanged.
    void inviavelGuardaASolucaoAnterior()
    {
        editar(1, [](TfchForm& f) { f.Otimizar(); });
        const QString anterior = solucao(1);
        QVERIFY(anterior.section(u'\n', -1).startsWith(QStringLiteral("1 ")));
        sql({"update RelFormNutr set RelFormNutr_Min = 90 where Form_Id = 1 and Nutr_Id = 1"});
        int status = -1;
        editar(1, [&](TfchForm& f) {
            f.Otimizar();
            status = f.Status();
        });
        QCOMPARE(status, 3);
        QCOMPARE(valor("select Form_OtimizStatus from Form where Form_Id = 1").toInt(), 3);
        QStringList antes = anterior.split(u'\n');
        QStringList depois = solucao(1).split(u'\n');
        // Every raw-material line except the status line must be identical.
        QCOMPARE(depois.mid(0, depois.size() - 1), antes.mid(0, antes.size() - 1));  // quantities kept
        // section(' ', 1) drops the leading status field, so cost and quantity are compared while
        // the status is allowed to change from 1 to 3.
        QCOMPARE(depois.last().section(u' ', 1), antes.last().section(u' ', 1));  // cost and quantity kept
    }

    // A trigger refuses updates of raw material 8's quantity partway through the solution
    // write-back. The refused write must leave the stored solution exactly as it was, leave the
    // open record at status 0, and keep its list showing the stored quantities.
    void falhaNaGravacaoNaoDeixaNadaPelaMetade()
    {
        // Cloreto de Potássio (8) comes after other raw materials of the formulation.
        sql({"create exception E_TESTE 'gravação recusada'",
             "create trigger TST_FALHA for RelFormProd before update as begin "
             "if (new.Prod_Id = 8 and new.RelFormProd_Qt is distinct from old.RelFormProd_Qt) then "
             "exception E_TESTE; end"});
        const QString antes = solucao(1);
        bool falhou = false;
        int status = -1;
        QString qtNaLista;
        editar(1, [&](TfchForm& f) {
            try {
                f.Otimizar();
            } catch (const fb::Error&) {
                falhou = true;
            }
            status = f.Status();
            f.AbrirRFP();
            QVERIFY(f.cdsRFP().locate(QStringLiteral("PROD_ID"), 1));
            // The list's quantity is read after the failure and must match the database, so values
            // from the failed run were not left in the record.
            qtNaLista = f.cdsRFP().fieldByName(QStringLiteral("RELFORMPROD_QT")).asDecimal().toString();
        });
        QVERIFY(falhou);
        QCOMPARE(solucao(1), antes);
        QCOMPARE(status, 0);
        QCOMPARE(qtNaLista, valor("select RelFormProd_Qt from RelFormProd where Form_Id = 1 and Prod_Id = 1")
                                .value<fb::Decimal>()
                                .toString());
    }

    // Rates are 4.0 for the formulation and 5.0 in the configuration. The rows are consistent with
    // price = (cost + increment) / (1 − margin/100). For example, 800 / 0.8 = 1000 and (100 + 10)
    // / 0.5 = 220. The dollar row's 450 matches 100 × 4.0 + 10 × 5.0.
    void preco_data()
    {
        QTest::addColumn<double>("custo");
        QTest::addColumn<int>("moeda");
        QTest::addColumn<double>("acrescimo");
        QTest::addColumn<int>("moedaAcrescimo");
        QTest::addColumn<double>("margem");
        QTest::addColumn<double>("preco");
        // Formulation rate 4.0, configured rate 5.0.
        QTest::newRow("margin 20") << 800.0 << 0 << 0.0 << 0 << 20.0 << 1000.0;
        QTest::newRow("dollar cost and increment") << 100.0 << 1 << 10.0 << 1 << 0.0 << 450.0;
        QTest::newRow("increment in reais") << 100.0 << 0 << 10.0 << 0 << 50.0 << 220.0;
    }

    void preco()
    {
        QFETCH(double, custo);
        QFETCH(int, moeda);
        QFETCH(double, acrescimo);
        QFETCH(int, moedaAcrescimo);
        QFETCH(double, margem);
        QFETCH(double, preco);
        // AjustePreco is filled as margin, increment, increment currency, formulation rate, then
        // configured rate.
        QCOMPARE(PrecoMateriaPrima::Preco(custo, moeda, AjustePreco{margem, acrescimo, moedaAcrescimo, 4.0, 5.0}), preco);
    }

    // Both raw materials are set in reais with a 20 % margin and no increment, and every other row
    // gets proportion 0. The prices come out as 800 / 0.8 = 1000 and 1600 / 0.8 = 2000. The
    // formulation price is 0.25 × 1000 + 0.75 × 2000 = 1750.
    void precosNoRegistro()
    {
        // Formulation 1 (rate 5.0): Ureia at R$ 800 and MAP at US$ 100, increment US$ 10.
        sql({"update Form set Form_Prods_Margem = 20, Form_Prods_Acresc = 0, Form_Prods_Moeda = 0 where Form_Id = 1",
             "update RelFormProd set RelFormProd_Custo = 800, RelFormProd_Moeda = 0, RelFormProd_Prop = 25 "
             "where Form_Id = 1 and Prod_Id = 1",
             "update RelFormProd set RelFormProd_Custo = 1600, RelFormProd_Moeda = 0, RelFormProd_Prop = 75 "
             "where Form_Id = 1 and Prod_Id = 2",
             "update RelFormProd set RelFormProd_Prop = 0 where Form_Id = 1 and Prod_Id not in (1, 2)"});
        editar(1, [](TfchForm& f) { f.AbrirRFP(); });  // opening the list prices it
        QCOMPARE(num("select RelFormProd_Preco from RelFormProd where Form_Id = 1 and Prod_Id = 1"), 1000.0);
        QCOMPARE(num("select RelFormProd_Preco from RelFormProd where Form_Id = 1 and Prod_Id = 2"), 2000.0);
        QCOMPARE(num("select Form_Preco from Form where Form_Id = 1"), 1750.0);
        // Header rows are never written and never priced.
        QCOMPARE(contar("select count(*) from RelFormProd where Form_Id = 1"), 6);
    }

    // A raw material without a cost has no price either, not the increment alone.
    void semCustoSemPreco()
    {
        // Only raw material 1 loses its cost. Raw material 2 must still be priced, showing that a
        // null cost does not block the other rows.
        sql({"update RelFormProd set RelFormProd_Custo = null where Form_Id = 1 and Prod_Id = 1"});
        editar(1, [](TfchForm& f) { f.AbrirRFP(); });
        QVERIFY(valor("select RelFormProd_Preco from RelFormProd where Form_Id = 1 and Prod_Id = 1").isNull());
        QVERIFY(!valor("select RelFormProd_Preco from RelFormProd where Form_Id = 1 and Prod_Id = 2").isNull());
    }

    // A 100 % margin would divide by zero in the price formula. Opening the list must instead
    // raise a user message that mentions the margin and leave every stored price unchanged.
    void margemCemEhErroDoUsuario()
    {
        sql({"update Form set Form_Prods_Margem = 100 where Form_Id = 1"});
        // list() joins all the prices into one string, so any changed price would show up in the
        // comparison.
        const QString antes = valor("select list(RelFormProd_Preco) from RelFormProd where Form_Id = 1").toString();
        QString mensagem;
        editar(1, [&](TfchForm& f) {
            try {
                f.AbrirRFP();
            } catch (const EUserException& e) {
                mensagem = e.mensagem();
            }
            // The record is cancelled whether or not the error came, so editar() has nothing left
            // to post.
            f.mestre().cancel();
        });
        QVERIFY2(mensagem.contains(QStringLiteral("margem"), Qt::CaseInsensitive), qPrintable(mensagem));
        QCOMPARE(valor("select list(RelFormProd_Preco) from RelFormProd where Form_Id = 1").toString(), antes);
        // AjustePreco{100} sets only the margin; the direct price call must refuse it too.
        QVERIFY_THROWS_EXCEPTION(EUserException, PrecoMateriaPrima::Preco(100.0, 0, AjustePreco{100}));
    }

    // Settings written on a pt_BR machine ("5,43"), the program started under
    // the C locale: the record prices with 5,43, not with a default.
    void cotacaoDoArquivoSobLocaleC()
    {
        // The value is quoted and uses a decimal comma, as written on a pt_BR machine.
        escreverIni("[Geral]\nCotDolar=\"5,43\"\n");
        // Both the C runtime locale and Qt's default locale are saved and switched to C only while
        // the settings are read, then restored, so only TConfig::Ler sees the C locale.
        const QByteArray antes = std::setlocale(LC_ALL, nullptr);
        const QLocale localAntes;
        std::setlocale(LC_ALL, "C");
        QLocale::setDefault(QLocale::c());
        TConfig::Ler();
        std::setlocale(LC_ALL, antes.constData());
        QLocale::setDefault(localAntes);

        // EdicaoFormulacao runs the edit without going through the window exhibitor, and Otimizar
        // must store the rate that was read.
        EdicaoFormulacao(*m_amb.dtm).executar(1, [](TfchForm& f) { f.Otimizar(); });
        QCOMPARE(num("select Form_CotDolar from Form where Form_Id = 1"), 5.43);
        QCOMPARE(valor("select Form_OtimizStatus from Form where Form_Id = 1").toInt(), 1);
        // 5.43 reaching both the stored rate and the cost shows that the comma was read, rather
        // than some default rate being used.
        QVERIFY(std::abs(custoEmReais(1, 5.43) - num("select Form_Custo from Form where Form_Id = 1")) < 0.001);
    }

    // A rate that cannot be read stops the run before anything is stored;
    // the record never falls back to a rate of 1.
    void cotacaoIlegivelNaoCalcula()
    {
        // "abc" cannot be read as a number.
        escreverIni("[Geral]\nCotDolar=abc\n");
        TConfig::Ler();
        const QString antes = solucao(1);
        const QVariant dhua = valor("select Form_DHUA from Form where Form_Id = 1");
        // Both the full optimisation and the recalculation are tried, and each must fail with a
        // message that quotes the unreadable text.
        for (const auto& passo : std::vector<std::function<void(TfchForm&)>>{
                 [](TfchForm& f) { f.Otimizar(); }, [](TfchForm& f) { f.RecalcularSolucao(); }}) {
            try {
                EdicaoFormulacao(*m_amb.dtm).executar(1, passo);
                // Reaching this line means the run went on; QFAIL ends the test.
                QFAIL("ran with an unreadable rate");
            } catch (const EUserException& e) {
                QVERIFY2(e.mensagem().contains(QStringLiteral("\"abc\"")), qPrintable(e.mensagem()));
            }
        }
        // The solution, the last-change time and the stored rate of 5.0 must all survive both
        // failed attempts.
        QCOMPARE(solucao(1), antes);
        QCOMPARE(valor("select Form_DHUA from Form where Form_Id = 1"), dhua);
        QCOMPARE(num("select Form_CotDolar from Form where Form_Id = 1"), 5.0);
    }

    // Missing or wrong money data is not priced at 0: the run stops before
    // solving, names the raw materials and stores nothing; 0 is a price.
    void dadosDeCustoInvalidos_data()
    {
        // Each row sets up bad money data with SQL, optionally refreshes the library first, and
        // gives a message pattern in which %1 takes the raw material's name.
        QTest::addColumn<QStringList>("preparo");
        QTest::addColumn<bool>("atualizarBiblioteca");  // "Atualizar Biblioteca" first
        QTest::addColumn<QString>("erro");  // empty: the run succeeds

        const QString ureia = QStringLiteral("where Form_Id = 1 and Prod_Id = 1");
        QTest::newRow("custo vazio") << QStringList{"update RelFormProd set RelFormProd_Custo = null " + ureia} << false
                                     << "sem custo: %1";
        // Here the bad cost sits in the client's library, and only "Atualizar Biblioteca" carries
        // it into the formulation before the run.
        QTest::newRow("custo vazio na biblioteca do cliente")
            << QStringList{"update RelCliProd set RelCliProd_Custo = null where Cli_Id = 1 and Prod_Id = 1"} << true
            << "sem custo: %1";
        QTest::newRow("custo negativo") << QStringList{"update RelFormProd set RelFormProd_Custo = -5 " + ureia}
                                        << false << "custo negativo: %1";
        QTest::newRow("moeda desconhecida") << QStringList{"update RelFormProd set RelFormProd_Moeda = 2 " + ureia}
                                            << false << "moeda inválida (use Real ou Dolar): %1";
        QTest::newRow("moeda vazia") << QStringList{"update RelFormProd set RelFormProd_Moeda = null " + ureia} << false
                                     << "moeda inválida (use Real ou Dolar): %1";
        // The first nutrient of Ureia gets a negative content. The pattern ends at "(", so only
        // the name and the opening of the details are matched.
        QTest::newRow("teor negativo")
            << QStringList{"update RelFormProdNutr set RelFormProdNutr_Qt = -1 where Form_Id = 1 and Prod_Id = 1 "
                           "and Nutr_Id = (select min(Nutr_Id) from RelFormProdNutr where Form_Id = 1 and Prod_Id = 1)"}
            << false << "teores negativos: %1 (";
        // A zero cost is a valid price, so the empty pattern means the run must succeed.
        QTest::newRow("custo zero é preço")
            << QStringList{"update RelFormProd set RelFormProd_Custo = 0 " + ureia} << false << QString();
    }

    // Both Otimizar and RecalcularSolucao are tried on the same bad data. On error, neither the
    // solution nor the formulation's costs may change. In the valid case a final optimisation must
    // reach status 1.
    void dadosDeCustoInvalidos()
    {
        QFETCH(QStringList, preparo);
        QFETCH(bool, atualizarBiblioteca);
        QFETCH(QString, erro);
        sql(preparo);
        const QString nome = valor("select Prod_Nome from Prod where Prod_Id = 1").toString();
        const QString solucaoAntes = solucao(1);
        // coalesce turns a null cost into -1, so a null and a stored value never read alike in the
        // joined list.
        const QString rfp =
            valor("select list(coalesce(RelFormProd_Custo, -1)) from RelFormProd where Form_Id = 1").toString();

        for (const bool otimizar : {true, false}) {
            try {
                EdicaoFormulacao(*m_amb.dtm).executar(1, [&](TfchForm& f) {
                    if (atualizarBiblioteca)
                        f.Atualizar_Prod();
                    if (otimizar)
                        f.Otimizar();
                    else
                        f.RecalcularSolucao();
                });
                QVERIFY2(erro.isEmpty(), "the run went on");
            } catch (const EUserException& e) {
                // Because of &&, erro.arg(nome) is only built when a message was expected, so an
                // unexpected exception fails without formatting an empty pattern.
                QVERIFY2(!erro.isEmpty() && e.mensagem().contains(erro.arg(nome)), qPrintable(e.mensagem()));
            }
            if (!erro.isEmpty()) {
                QCOMPARE(solucao(1), solucaoAntes);
                QCOMPARE(
                    valor("select list(coalesce(RelFormProd_Custo, -1)) from RelFormProd where Form_Id = 1").toString(),
                    rfp);
            }
        }
        if (erro.isEmpty()) {
            EdicaoFormulacao(*m_amb.dtm).executar(1, [](TfchForm& f) { f.Otimizar(); });
            QCOMPARE(valor("select Form_OtimizStatus from Form where Form_Id = 1").toInt(), 1);
        }
    }

    // After an optimisation the configured rate changes. Merely opening the record hidden must
    // then store the new rate without asking, set status 2 and restate the costs at 5.1234.
    void cotacaoDesatualizada()
    {
        editar(1, [](TfchForm& f) { f.Otimizar(); });
        TConfig::setCotDolar(5.1234);
        // The empty callback does nothing, so any change comes from opening the record alone.
        const TCadRet r = editar(1, [](TfchForm&) {});
        QCOMPARE(r.DBAction, faEdt);
        QVERIFY(m_amb.interacao.perguntas().isEmpty());  // hidden: updated without asking
        QCOMPARE(num("select Form_CotDolar from Form where Form_Id = 1"), 5.1234);
        QCOMPARE(valor("select Form_OtimizStatus from Form where Form_Id = 1").toInt(), 2);
        // The dollar raw materials' costs follow the new rate.
        QVERIFY(std::abs(custoEmReais(1, 5.1234) - num("select Form_Custo from Form where Form_Id = 1")) < 0.0002);
    }

    void cotacaoDesatualizadaNoDialogoPergunta_data()
    {
        QTest::addColumn<bool>("sim");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }

    // When the record is visible, the same change of rate must ask the user once. A "yes" stores
    // 6.0 and a "no" keeps the 5.0 already stored.
    void cotacaoDesatualizadaNoDialogoPergunta()
    {
        QFETCH(bool, sim);
        // The prepared answer is what the interaction layer returns to the question.
        m_amb.interacao.setResposta(sim ? Interacao::Resposta::Sim : Interacao::Resposta::Nao);
        TConfig::setCotDolar(6.0);
        bool visivel = false;
        m_usuario = [&](TfchForm& f) {
            visivel = f.visivel();
            // Cancelling leaves only the rate update that the question triggered.
            f.mestre().cancel();
        };
        tipo().exbEdt(QStringLiteral("Form_Id"), 1, QString(), QVariant(), QString());
        QVERIFY(visivel);
        QCOMPARE(m_amb.interacao.perguntas(),
                 QStringList{QStringLiteral("A cotação do dólar da solução está desatualizada. Deseja atualizar?")});
        QCOMPARE(num("select Form_CotDolar from Form where Form_Id = 1"), sim ? 6.0 : 5.0);
    }

    // A configured 5.00001 against the stored 5.0 counts as the same rate. The record is then
    // neither touched (same last-change time) nor moved from status 0.
    void cotacaoIgualNaoMudaNada()
    {
        TConfig::setCotDolar(5.00001);
        const QVariant dhua = valor("select Form_DHUA from Form where Form_Id = 1");
        editar(1, [](TfchForm&) {});
        QCOMPARE(valor("select Form_DHUA from Form where Form_Id = 1"), dhua);
        QCOMPARE(valor("select Form_OtimizStatus from Form where Form_Id = 1").toInt(), 0);
    }

    // After an optimisation, two library costs change and are pulled in, and the solution is
    // recalculated without re-solving. The quantities must stay, the status goes to 2, the library
    // flag turns on, and the shadow and marginal costs are cleared.
    void atualizarBibliotecaERecalcular()
    {
        editar(1, [](TfchForm& f) { f.Otimizar(); });
        const QString qts = valor("select list(RelFormProd_Qt) from RelFormProd where Form_Id = 1").toString();
        sql({"update RelCliProd set RelCliProd_Custo = 5000 where Cli_Id = 1 and Prod_Id = 1",
             "update RelCliProd set RelCliProd_Custo = 700 where Cli_Id = 1 and Prod_Id = 4"});
        int status = -1;
        editar(1, [&](TfchForm& f) {
            f.Atualizar_Prod();
            f.RecalcularSolucao();
            status = f.Status();
        });
        QCOMPARE(status, 2);
        QCOMPARE(valor("select Form_OtimizStatus from Form where Form_Id = 1").toInt(), 2);
        QCOMPARE(valor("select Form_CliProdAtual from Form where Form_Id = 1").toString(), QStringLiteral("T"));
        // Raw material 1 now carries its new library cost of 5000.
        QCOMPARE(num("select RelFormProd_Custo from RelFormProd where Form_Id = 1 and Prod_Id = 1"), 5000.0);
        QCOMPARE(valor("select list(RelFormProd_Qt) from RelFormProd where Form_Id = 1").toString(), qts);
        QCOMPARE(contar("select count(*) from RelFormProd where Form_Id = 1 and "
                        "(RelFormProd_CustoSombra <> 0 or RelFormProd_CustoMarg <> 0)"),
                 0);
        const double custo = num("select sum(RelFormProd_CustoTotal * iif(RelFormProd_Moeda = 1, 5, 1)) "
                                 "from RelFormProd where Form_Id = 1");
        // The stored cost matches the rows summed at rate 5, rounded to four decimals. For
        // example, 1234.56789 becomes round(12345678.9) / 10000 = 1234.5679.
        QCOMPARE(num("select Form_Custo from Form where Form_Id = 1"), std::round(custo * 10000) / 10000);
    }

    // Importing the client's library must add the missing raw materials until the formulation
    // holds exactly the client's rows, and then set the "all client products" flag.
    void importarBibliotecaDoCliente()
    {
        const qlonglong antes = contar("select count(*) from RelFormProd where Form_Id = 1");
        editar(1, [](TfchForm& f) { f.ImportarBiblioCli(); });
        QVERIFY(contar("select count(*) from RelFormProd where Form_Id = 1") > antes);
        QCOMPARE(contar("select count(*) from RelFormProd where Form_Id = 1"),
                 contar("select count(*) from RelCliProd where Cli_Id = 1"));
        QCOMPARE(valor("select Form_CliProdTodos from Form where Form_Id = 1").toString(), QStringLiteral("T"));
    }

    // Each raw-material group shows a header row (TIPO 1) followed by its raw materials (TIPO 2).
    // The list therefore has the six stored rows plus one row per distinct group, in the order
    // given below.
    void listaDeMateriasPrimas()
    {
        QStringList linhas;
        editar(1, [&](TfchForm& f) {
            f.AbrirRFP();
            ds::DataSet& l = f.cdsRFP();
            // readRow reads row i's fields inside the callback without moving the list, as used
            // here.
            for (int i = 0; i < l.recordCount(); ++i)
                l.readRow(i, [&] {
                    linhas << l.fieldByName("TIPO").asString() + u' ' + l.fieldByName("GRPPROD_ID").asString() + u' '
                                  + l.fieldByName("PROD_NOME").asString();
                });
            // A header row cannot be edited; "Marcar Todos" leaves it alone.
            l.first();
            // The first row is a header, so edit() must abort with ds::Abort.
            QVERIFY_THROWS_EXCEPTION(ds::Abort, l.edit());
            // Marking every row must reach all six stored raw materials and leave the header rows
            // alone.
            f.MarcarTodos(QStringLiteral("RELFORMPROD_SOLINT"), true);
        });
        // Here the group header rows carry the group's name in PROD_NOME, so Ureia appears once as
        // group 1's header and once as its raw material.
        QCOMPARE(linhas.mid(0, 4),
                 (QStringList{QStringLiteral("1 1 Ureia"), QStringLiteral("2 1 Ureia"),
                              QStringLiteral("1 2 Nitrogenados"), QStringLiteral("2 2 Sulfato de Amônio")}));
        QCOMPARE(linhas.count(), 6
                                     + contar("select count(distinct P.GrpProd_Id) from RelFormProd R join Prod P "
                                              "on P.Prod_Id = R.Prod_Id where R.Form_Id = 1"));
        QCOMPARE(contar("select count(*) from RelFormProd where Form_Id = 1 and RelFormProd_SolInt = 'T'"), 6);
    }

    // A stored value reads back as a decimal string with six places, and an empty string means no
    // row exists. Zero and a cleared cell both delete the row.
    void composicao_data()
    {
        QTest::addColumn<int>("nutrId");
        QTest::addColumn<QVariant>("novo");
        QTest::addColumn<QString>("guardado");  // empty: no row
        // Ureia (1) has nitrogen (1) and no phosphorus (2).
        QTest::newRow("value on an empty cell inserts") << 2 << QVariant(5.5) << "5.500000";
        QTest::newRow("changed value updates") << 1 << QVariant(44) << "44.000000";
        QTest::newRow("0 deletes") << 1 << QVariant(0) << "";
        QTest::newRow("cleared deletes") << 1 << QVariant() << "";
    }

    // With status forced to 1, the composition of raw material 1 is edited through the panel that
    // follows the list's current row. The edit must store or delete the right row, leave raw
    // material 2 alone, reset the status to 0 and mark the client library as out of date.
    void composicao()
    {
        QFETCH(int, nutrId);
        QFETCH(QVariant, novo);
        QFETCH(QString, guardado);
        sql({"update Form set Form_OtimizStatus = 1 where Form_Id = 1"});
        editar(1, [&](TfchForm& f) {
            f.AbrirRFP();
            // The list is first placed on raw material 2 before the panel opens, so the move back
            // to 1 shows whether the panel follows the list.
            QVERIFY(f.cdsRFP().locate(QStringLiteral("PROD_ID"), 2));
            f.AbrirRFPN();
            QVERIFY(f.cdsRFP().locate(QStringLiteral("PROD_ID"), 1));  // the panel follows the list
            ds::DataSet& c = f.cdsRFPN();
            // The panel shows one row per nutrient, including nutrients with no stored content.
            QCOMPARE(c.recordCount(), contar("select count(*) from Nutr"));
            QVERIFY(c.locate(QStringLiteral("NUTR_ID"), nutrId));
            c.edit();
            c.fieldByName(QStringLiteral("RELFORMPRODNUTR_QT")).setValue(novo);
            c.post();
        });
        const QVariant v = valor(
            QStringLiteral(
                "select RelFormProdNutr_Qt from RelFormProdNutr where Form_Id = 1 and Prod_Id = 1 and Nutr_Id = %1")
                .arg(nutrId));
        // A null value maps to the empty string so the "deleted" rows compare with "".
        QCOMPARE(v.isNull() ? QString() : v.value<fb::Decimal>().toString(), guardado);
        // Raw material 2 must gain no phosphorus row, which shows that the edit landed on raw
        // material 1.
        QCOMPARE(contar("select count(*) from RelFormProdNutr where Form_Id = 1 and Prod_Id = 2 and Nutr_Id = 2"), 0);
        QCOMPARE(valor("select Form_OtimizStatus from Form where Form_Id = 1").toInt(), 0);
        QCOMPARE(valor("select Form_CliProdAtual from Form where Form_Id = 1").toString(), QStringLiteral("F"));
    }

    void minimoAcimaDoMaximo_data()
    {
        QTest::addColumn<bool>("nutriente");
        QTest::newRow("raw material") << false;
        QTest::newRow("nutrient") << true;
    }

    // A maximum of 30 is typed on a row whose restriction is off, which turns the restriction on.
    // A minimum of 50 must then be refused as it is set, naming the nutrient or raw material, and
    // must not stay in the field.
    void minimoAcimaDoMaximo()
    {
        QFETCH(bool, nutriente);
        QString mensagem;
        QString restr;
        QString nome;
        QVariant minimo;
        editar(1, [&](TfchForm& f) {
            ds::DataSet* l = nullptr;
            QString prefixo;
            if (nutriente) {
                f.AbrirRFN();
                l = &f.cdsRFN();
                prefixo = QStringLiteral("RELFORMNUTR_");
            } else {
                f.AbrirRFP();
                l = &f.cdsRFP();
                // In the raw-material list, product 2 is chosen. In the nutrient list, the first
                // row is used as it stands.
                l->locate(QStringLiteral("PROD_ID"), 2);
                prefixo = QStringLiteral("RELFORMPROD_");
            }
            l->edit();
            l->fieldByName(prefixo + "RESTR").setValue("F");
            l->fieldByName(prefixo + "MAX").setValue(30);
            restr = l->fieldByName(prefixo + "RESTR").asString();  // a limit turns the restriction on
            nome = l->fieldByName(nutriente ? "NUTR_NOME" : "PROD_NOME").asString().trimmed();
            try {
                l->fieldByName(prefixo + "MIN").setValue(50);  // refused as it is typed
            } catch (const EUserException& e) {
                mensagem = e.mensagem();
            }
            // The field is read after the refusal. It must be null or any value other than the
            // refused 50.
            minimo = l->fieldByName(prefixo + "MIN").value();
            // The list and the record are both cancelled, so nothing typed here is stored.
            l->cancel();
            f.mestre().cancel();
        });
        QCOMPARE(restr, QStringLiteral("T"));
        QCOMPARE(mensagem,
                 QStringLiteral("Valor da restrição mínima de %1 não pode ser superior à restrição máxima.").arg(nome));
        QVERIFY(minimo.isNull() || minimo.toDouble() != 50);
    }
};

// Runs the tests without a GUI application object. The .moc include is needed because Q_OBJECT is
// declared in this .cpp file.
QTEST_GUILESS_MAIN(TstFchForm)
#include "tst_fchform.moc"
