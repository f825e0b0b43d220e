// The record entry points on a real entity (raw-material groups) and a real
// embedded database; the "dialog" is a function playing the user.
#include "tests/support/AmbienteBanco.h"
#include "tests/support/FixtureSql.h"

#include "data/EUserException.h"
#include "data/Tdtm.h"
#include "data/dataset/TNSimpleDataSet.h"
#include "data/ficha/TNFichaTipo.h"

#include <QtTest>

namespace {

// Readings taken when a record is destroyed, after the entry point's own clean-up.
bool g_nomeSomenteLeituraAoFim = false;

// A record over one simple dataset that loads a single group by the :GrpProd_Id parameter.
class FichaGrpProd : public TNBaseFicha {
public:
    // Uses the connection of the Tdtm singleton, which the environment's database sets up.
    FichaGrpProd() : m_sd(Tdtm::instancia()->sqlCon())
    {
        m_sd.setCommandText(
            QStringLiteral("select GrpProd_Id, GrpProd_Nome, GrpProd_Obs from GrpProd where GrpProd_Id = :GrpProd_Id"));
        // Before each post, GRPPROD_ID and the generator name GEN_GRPPROD are passed to Gen_Id;
        // includeThenPostReturnsTheGeneratedKey relies on this for a new key above the fixture's
        // two rows.
        m_sd.beforePost = [](ds::DataSet& d) { Tdtm::instancia()->Gen_Id(d.fieldByName("GRPPROD_ID"), "GEN_GRPPROD"); };
    }
    // Runs after the entry point has finished with the record, so the reading shows the state the
    // entry point left the field in; findField is checked because the field only exists once the
    // dataset has been opened.
    ~FichaGrpProd() override
    {
        if (ds::Field* f = m_sd.findField(QStringLiteral("GRPPROD_NOME")))
            g_nomeSomenteLeituraAoFim = f->readOnly();
    }
    // The dataset every entry point and every simulated user works on.
    ds::DataSet& mestre() override { return m_sd; }

private:
    TNSimpleDataSet m_sd;
};

// The class name is the key the exhibitor is registered under in initTestCase; criar gives a new
// record for each call.
class TipoGrpProd : public TNFichaTipo {
public:
    QString nomeClasse() const override { return QStringLiteral("TfchGrpProd"); }
    std::unique_ptr<TNBaseFicha> criar() const override { return std::make_unique<FichaGrpProd>(); }
};

// A type that replaces one step of the chain.
class TipoGrpProdComPasso : public TipoGrpProd {
public:
    // mutable because the counted step is a const override.
    mutable int chamadas = 0;
    // Counts each call and forwards everything except the parameter names and values, which it
    // replaces with "Origem" = "teste"; the test sees those only if each entry point passes
    // through this step.
    TCadRet exbModalPropSpecParam(TDBFormAction acao, const QString& keyFields, const QVariant& keyValues,
                                  const QString& fields, const QVariant& values, const QString& readOnlyFields,
                                  const QString& retFields, TNDBDic* dic, const QStringList&,
                                  const QVariant&) const override
    {
        ++chamadas;
        return TipoGrpProd::exbModalPropSpecParam(acao, keyFields, keyValues, fields, values, readOnlyFields, retFields,
                                                  dic, {QStringLiteral("Origem")},
                                                  QVariantList{QStringLiteral("teste")});
    }
};

}  // namespace

class TstFicha : public QObject {
    Q_OBJECT

private:
    // The database environment; its interacao answers questions and keeps the questions, messages
    // and database errors it was given.
    AmbienteBanco m_amb;
    TipoGrpProd m_tipo;
    std::function<void(TNBaseFicha&)> m_usuario;  // what the user does while the dialog is shown
    // How many times a record was shown to the simulated user.
    int m_mostrado = 0;

    // The leading :: picks the free helper, not this member, and passes it the environment's
    // connection.
    qlonglong contar(const QString& sql) { return ::contar(m_amb.dtm->sqlCon(), sql); }

private slots:
    void initTestCase()
    {
        // Prepared once for the run; each test then gets its own database in init.
        m_amb.preparar();
        // Replaces showing the dialog for this class name: the call only counts and runs whatever
        // m_usuario does to the record.
        TNFichaTipo::registrarExibidor(QStringLiteral("TfchGrpProd"), [this](const TNFichaTipo&, TNBaseFicha& f) {
            ++m_mostrado;
            if (m_usuario)
                m_usuario(f);
        });
    }

    void init()
    {
        // A new small fixture per test with Sim as the default answer; the fixture holds two
        // groups, 1 and 2.
        m_amb.novoBanco(false, Interacao::Resposta::Sim, fixturePequena());
        m_usuario = nullptr;
        m_mostrado = 0;
    }

    void cleanup() { m_amb.encerrar(); }

    // Cancel inside the dialog ends the include with faCon, and the table keeps its two rows.
    void includeThenCancelStoresNothing()
    {
        m_usuario = [](TNBaseFicha& f) {
            f.mestre().fieldByName("GRPPROD_NOME").setValue(QStringLiteral("Novo"));
            f.mestre().cancel();
        };
        const TCadRet r = m_tipo.exbInc(QString(), QVariant(), QStringLiteral("GRPPROD_ID"));
        QCOMPARE(r.DBAction, faCon);
        QCOMPARE(m_mostrado, 1);
        QCOMPARE(contar("select count(*) from GrpProd"), 2);
    }

    // The initial field list fills the name; the return field list asks for the key, which comes
    // back as a single value in FieldValues.
    void includeThenPostReturnsTheGeneratedKey()
    {
        m_usuario = [](TNBaseFicha& f) { f.mestre().post(); };
        const TCadRet r = m_tipo.exbInc(QStringLiteral("GRPPROD_NOME"), QVariantList{QStringLiteral("Potássicos")},
                                        QStringLiteral("GRPPROD_ID"));
        QCOMPARE(r.DBAction, faInc);
        QVERIFY(r.FieldValues.toInt() > 2);
        QCOMPARE(
            contar(QStringLiteral("select count(*) from GrpProd where GrpProd_Id = %1 and GrpProd_Nome = 'Potássicos'")
                       .arg(r.FieldValues.toInt())),
            1);
    }

    // Posting once (Aplicar) and then editing and posting again still ends as faInc, not faEdt,
    // while FieldValues holds the last values in retFields order: key, then "Segundo".
    void postingTwiceKeepsTheFirstOutcome()
    {
        m_usuario = [](TNBaseFicha& f) {
            ds::DataSet& m = f.mestre();
            m.fieldByName("GRPPROD_NOME").setValue(QStringLiteral("Primeiro"));
            m.post();  // Aplicar
            m.edit();
            m.fieldByName("GRPPROD_NOME").setValue(QStringLiteral("Segundo"));
            m.post();  // OK
        };
        const TCadRet r = m_tipo.exbInc(QString(), QVariant(), QStringLiteral("GRPPROD_ID;GRPPROD_NOME"));
        QCOMPARE(r.DBAction, faInc);
        const QVariantList valores = r.FieldValues.toList();
        QCOMPARE(valores.size(), 2);
        QCOMPARE(valores[1].toString(), QStringLiteral("Segundo"));
        QCOMPARE(contar("select count(*) from GrpProd where GrpProd_Nome = 'Segundo'"), 1);
    }

    // The key 2 loads the existing row, the field list overrides its name, and KeyValues returns
    // the key that was edited.
    void editStoresAndReturnsTheKey()
    {
        m_usuario = [](TNBaseFicha& f) { f.mestre().post(); };
        const TCadRet r = m_tipo.exbEdt(QStringLiteral("GRPPROD_ID"), 2, QStringLiteral("GRPPROD_NOME"),
                                        QVariantList{QStringLiteral("Fosfatados")}, QString());
        QCOMPARE(r.DBAction, faEdt);
        QCOMPARE(r.KeyValues.toInt(), 2);
        QCOMPARE(contar("select count(*) from GrpProd where GrpProd_Id = 2 and GrpProd_Nome = 'Fosfatados'"), 1);
    }

    // With the answer Nao the row stays and the result is faCon; a delete only asks the question
    // and never shows the record.
    void deleteAsksAndDecliningKeepsTheRow()
    {
        m_amb.interacao.setResposta(Interacao::Resposta::Nao);
        const TCadRet r = m_tipo.exbExc(QStringLiteral("GRPPROD_ID"), 2);
        QCOMPARE(r.DBAction, faCon);
        QCOMPARE(m_mostrado, 0);  // a delete never shows the dialog
        QCOMPARE(m_amb.interacao.perguntas(), QStringList{QStringLiteral("Deseja excluir este registro?")});
        QCOMPARE(contar("select count(*) from GrpProd where GrpProd_Id = 2"), 1);
    }

    // The row is added here so the delete has a free target; execProp deletes without asking, even
    // with the default answer set to Nao.
    void silentDeleteDoesNotAsk()
    {
        executarSql(m_amb.dtm->sqlCon(), {"insert into GrpProd (GrpProd_Id, GrpProd_Nome) values (50, 'Avulso')"});
        m_amb.interacao.setResposta(Interacao::Resposta::Nao);
        const TCadRet r = m_tipo.execProp(faExc, QStringLiteral("GRPPROD_ID"), 50, QString(), QVariant(), QString());
        QCOMPARE(r.DBAction, faExc);
        QVERIFY(m_amb.interacao.perguntas().isEmpty());
        QCOMPARE(contar("select count(*) from GrpProd where GrpProd_Id = 50"), 0);
    }

    // execPropProc runs the given function on the record first; here it wraps afterDelete so the
    // base cdsAfterDelete still runs and the row count right after it is recorded. The database
    // refuses to delete group 2, the result is faErr, one translated database error is reported,
    // and the dataset has its row back.
    void refusedDeleteShowsTheTranslatedErrorAndTheRowComesBack()
    {
        // Group 2 has a raw material and an incompatibility.
        bool voltou = false;
        m_usuario = nullptr;
        const TCadRet r = m_tipo.execPropProc(faExc, QStringLiteral("GRPPROD_ID"), 2, QString(), QVariant(), QString(),
                                              nullptr, [&](TNBaseFicha& f) {
                                                  f.mestre().afterDelete = [&f, &voltou](ds::DataSet& d) {
                                                      f.cdsAfterDelete(d);
                                                      voltou = d.recordCount() == 1;
                                                  };
                                              });
        QCOMPARE(r.DBAction, faErr);
        QVERIFY(voltou);
        QCOMPARE(m_amb.interacao.errosBanco().size(), 1);
        QCOMPARE(m_amb.interacao.errosBanco().first().titulo, QStringLiteral("Erro de Exclusão"));
        QVERIFY2(m_amb.interacao.errosBanco().first().mensagem.startsWith(
                     QStringLiteral("Exclusão não permitida. Há registros de")),
                 qPrintable(m_amb.interacao.errosBanco().first().mensagem));
        QCOMPARE(contar("select count(*) from GrpProd where GrpProd_Id = 2"), 1);
    }

    // An unknown key gives the message and an empty dialog but still faCon; the silent edit with
    // values for the missing key inserts nothing.
    void keyThatMatchesNothing()
    {
        const TCadRet r = m_tipo.exbEdt(QStringLiteral("GRPPROD_ID"), 999, QString(), QVariant(), QString());
        QCOMPARE(r.DBAction, faCon);
        QCOMPARE(m_amb.interacao.mensagens(), QStringList{QStringLiteral("Registro não encontrado.")});
        QCOMPARE(m_mostrado, 1);  // the empty dialog is still shown
        const TCadRet s = m_tipo.execProp(faEdt, QStringLiteral("GRPPROD_ID"), 999, QStringLiteral("GRPPROD_NOME"),
                                          QVariantList{QStringLiteral("X")}, QString());
        QCOMPARE(s.DBAction, faCon);
        QCOMPARE(contar("select count(*) from GrpProd where GrpProd_Nome = 'X'"), 0);
    }

    // A single non-list value counts as a mismatch even for one field; two values for one field
    // and two parameter names for one value are refused the same way.
    void countMismatchesAreRefusedBeforeAnyRecordExists_data()
    {
        QTest::addColumn<QString>("campos");
        QTest::addColumn<QVariant>("valores");
        QTest::addColumn<QStringList>("parametros");
        QTest::addColumn<QVariant>("valoresParam");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("valor simples") << "GRPPROD_NOME" << QVariant(QStringLiteral("A")) << QStringList() << QVariant()
                                       << "AValues e AFields deve ter o mesmo número de elementos!";
        QTest::newRow("valores a mais") << "GRPPROD_NOME" << QVariant(QVariantList{1, 2}) << QStringList() << QVariant()
                                        << "AValues e AFields deve ter o mesmo número de elementos!";
        QTest::newRow("parâmetros") << "" << QVariant() << QStringList{"A", "B"} << QVariant(QVariantList{1})
                                    << "ParamNames e ParamValues deve ter o mesmo número de elementos!";
    }

    // The exception comes from the step every entry point reaches, before any record is shown.
    void countMismatchesAreRefusedBeforeAnyRecordExists()
    {
        QFETCH(QString, campos);
        QFETCH(QVariant, valores);
        QFETCH(QStringList, parametros);
        QFETCH(QVariant, valoresParam);
        QFETCH(QString, mensagem);
        try {
            m_tipo.exbModalPropSpecParam(faInc, QString(), QVariant(), campos, valores, QString(), QString(), nullptr,
                                         parametros, valoresParam);
            QFAIL("accepted");
        } catch (const EUserException& e) {
            QCOMPARE(e.mensagem(), mensagem);
        }
        QCOMPARE(m_mostrado, 0);
    }

    // The short exbEdt takes only a key value, so the type must name a default key field;
    // TipoGrpProd names none and the error quotes its class name.
    void defaultKeyIsRequiredForTheShortEdit()
    {
        try {
            m_tipo.exbEdt(QVariant(2), QString(), QVariant(), QString());
            QFAIL("accepted");
        } catch (const EUserException& e) {
            QCOMPARE(e.mensagem(), QStringLiteral("Campo chave padrão não definido na classe 'TfchGrpProd'"));
        }
    }

    // Fields listed as read-only are read-only while the dialog runs, and setting one throws
    // EUserException; the simulated dialog then throws, and the destructor's reading shows the
    // flag was already cleared by then, even though the exception propagated out of exbInc.
    void readOnlyFieldsAreProtectedAndRestoredAlsoAfterAnError()
    {
        bool duranteSomenteLeitura = false;
        m_usuario = [&](TNBaseFicha& f) {
            duranteSomenteLeitura = f.mestre().fieldByName("GRPPROD_NOME").readOnly();
            QVERIFY_THROWS_EXCEPTION(EUserException, f.mestre().fieldByName("GRPPROD_NOME").setValue("Y"));
            throw std::runtime_error("falha no diálogo");
        };
        QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                                 m_tipo.exbInc(QStringLiteral("GRPPROD_NOME"), QVariantList{QStringLiteral("Fixo")},
                                               QStringLiteral("GRPPROD_NOME"), QString(), nullptr));
        QVERIFY(duranteSomenteLeitura);
        QVERIFY(!g_nomeSomenteLeituraAoFim);
    }

    // Include, edit and consult all reach the replaced step, once each, and the record receives
    // its replaced parameter names.
    void aReplacedStepIsReachedFromEverySimplerEntryPoint()
    {
        TipoGrpProdComPasso tipo;
        QStringList parametrosVistos;
        m_usuario = [&](TNBaseFicha& f) { parametrosVistos = f.FParamNames; };
        tipo.exbInc(QString(), QVariant(), QString());
        tipo.exbEdt(QStringLiteral("GRPPROD_ID"), 1, QString(), QVariant(), QString());
        tipo.exbCon(QStringLiteral("GRPPROD_ID"), 1);
        QCOMPARE(tipo.chamadas, 3);
        QCOMPARE(parametrosVistos, QStringList{QStringLiteral("Origem")});
    }

    // Columns: the answer to the close question, whether closing is allowed, the final result and
    // the table's row count. Sim saves (faInc, three rows), Nao discards and closes, Cancelar
    // keeps the dialog open without saving.
    void closeQuestion_data()
    {
        QTest::addColumn<int>("resposta");
        QTest::addColumn<bool>("fecha");
        QTest::addColumn<int>("resultado");
        QTest::addColumn<int>("linhas");
        QTest::newRow("sim grava") << int(Interacao::Resposta::Sim) << true << int(faInc) << 3;
        QTest::newRow("não descarta") << int(Interacao::Resposta::Nao) << true << int(faCon) << 2;
        QTest::newRow("cancelar fica") << int(Interacao::Resposta::Cancelar) << false << int(faCon) << 2;
    }

    void closeQuestion()
    {
        QFETCH(int, resposta);
        QFETCH(bool, fecha);
        QFETCH(int, resultado);
        QFETCH(int, linhas);
        m_amb.interacao.setResposta(Interacao::Resposta(resposta));
        bool podeFechar = false;
        m_usuario = [&](TNBaseFicha& f) {
            f.mestre().fieldByName("GRPPROD_NOME").setValue(QStringLiteral("Pergunta"));
            // The changed name makes PodeFechar ask; the environment gives the answer set above.
            podeFechar = f.PodeFechar();
        };
        const TCadRet r = m_tipo.exbInc(QString(), QVariant(), QString());
        QCOMPARE(podeFechar, fecha);
        QCOMPARE(int(r.DBAction), resultado);
        QCOMPARE(contar("select count(*) from GrpProd"), linhas);
    }

    // Leaving the first page posts the master first: a null key gets a generated one and posts; a
    // missing name stops with the required-field message; key 1 is already used, so the database
    // refuses and nothing is added to mensagens.
    void leavingTheFirstPageRequiresASavedMaster_data()
    {
        QTest::addColumn<QVariant>("chave");
        QTest::addColumn<QVariant>("nome");
        QTest::addColumn<bool>("sai");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("gravado") << QVariant() << QVariant(QStringLiteral("Ok")) << true << QString();
        QTest::newRow("campo obrigatório")
            << QVariant() << QVariant() << false << QStringLiteral("O campo \"GRPPROD_NOME\" deve ter um valor.");
        QTest::newRow("recusado pelo banco") << QVariant(1) << QVariant(QStringLiteral("Dup")) << false << QString();
    }

    void leavingTheFirstPageRequiresASavedMaster()
    {
        QFETCH(QVariant, chave);
        QFETCH(QVariant, nome);
        QFETCH(bool, sai);
        QFETCH(QString, mensagem);
        // Starts opposite to the expectation, so a dialog that never ran fails the comparison.
        bool saiu = !sai;
        m_usuario = [&](TNBaseFicha& f) {
            f.mestre().fieldByName("GRPPROD_ID").setValue(chave);
            f.mestre().fieldByName("GRPPROD_NOME").setValue(nome);
            saiu = f.PodeSairDaPaginaPrincipal();
        };
        m_tipo.exbInc(QString(), QVariant(), QString());
        QCOMPARE(saiu, sai);
        if (!mensagem.isEmpty())
            QCOMPARE(m_amb.interacao.mensagens(), QStringList{mensagem});
    }

    // Key 1 already exists: the post fails, PodeFechar keeps the dialog open, CadRet stays faCon,
    // and the database error is reported translated.
    void aSaveRefusedByTheDatabaseKeepsTheDialogOpen()
    {
        bool podeFechar = true;
        TDBFormAction depois = faInc;
        m_usuario = [&](TNBaseFicha& f) {
            f.mestre().fieldByName("GRPPROD_ID").setValue(1);  // taken
            f.mestre().fieldByName("GRPPROD_NOME").setValue(QStringLiteral("Duplicado"));
            podeFechar = f.PodeFechar();
            depois = f.CadRet.DBAction;
        };
        m_tipo.exbInc(QString(), QVariant(), QString());
        QVERIFY(!podeFechar);
        QCOMPARE(depois, faCon);
        QCOMPARE(m_amb.interacao.errosBanco().size(), 1);
        QCOMPARE(m_amb.interacao.errosBanco().first().mensagem,
                 QStringLiteral(
                     "Já existe um outro registro de Grupo de Matérias-Primas, com a mesma identificação primária."));
    }
};

// No widgets are created, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TstFicha)
#include "tst_ficha.moc"
