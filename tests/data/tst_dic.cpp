// The data dictionary: lookups, field formatting and the translation of the
// engine's constraint messages, the latter fed with real engine errors.
#include "tests/support/BancoTeste.h"
#include "tests/support/FixtureSql.h"

#include "data/Interacao.h"
#include "data/Tdtm.h"
#include "data/dataset/DataSet.h"
#include "data/dataset/DeltaRecord.h"
#include "data/dataset/Field.h"
#include "data/dic/DominiosDic.h"
#include "data/dic/ErroBancoTexto.h"
#include "data/dic/MontarDic.h"
#include "data/dic/TNDBDic.h"
#include "data/firebird/Decimal.h"
#include "data/firebird/FbConnection.h"
#include "data/firebird/FbError.h"
#include "data/firebird/FbQuery.h"
#include "data/firebird/FbTransaction.h"

#include <QtTest>

#include <memory>

namespace {

// Translatable unit names, marked only for extraction in the "Kavenor" context.
// textoExibicaoDaTabelaDeTraducao uses them as a domain's text table, where value 1 must show
// "galão", so the table is indexed from zero.
const char* const UnidadesRes[] = {
    QT_TRANSLATE_NOOP("Kavenor", "litro"),
    QT_TRANSLATE_NOOP("Kavenor", "galão"),
};

// Returns an invalid QVariant, which the data rows use as a null field value.
QVariant nulo()
{
    return QVariant();
}

}  // namespace

// Qt Test case for TNDBDic and its helpers. Each private slot is a test, and a slot ending in
// _data supplies the rows for the slot of the same name. Tests that need the real schema share the
// database, connection and dictionary built once in initTestCase. Tests that need exact entries
// build a local TNDBDic instead.
class TstDic : public QObject {
    Q_OBJECT

private:
    // Owns the test database. cleanupTestCase closes m_con before resetting this, so the
    // connection never outlives the database it points at.
    std::unique_ptr<BancoTeste> m_banco;
    // Opened on m_banco's parameters. recusa and constraintsDoBancoSaoConhecidas open their
    // transactions on it.
    fb::Connection m_con;
    // Filled by MontarDic with the program's real dictionary. It is the shared subject of the
    // translation, lookup and formatting tests.
    TNDBDic m_dic;

    // The engine's message for a statement that must be refused.
    QString recusa(const QString& sql)
    {
        // The transaction and query live only inside the try block. The method returns the
        // fb::Error text, or an empty string when execute succeeds, which callers read as "the
        // database accepted it".
        try {
            fb::Transaction tr(m_con);
            fb::Query q(tr, sql);
            q.execute();
        } catch (const fb::Error& e) {
            return e.message();
        }
        return QString();
    }

private slots:
    void initTestCase()
    {
        // Set before anything formats numbers. erroBancoMontado expects the decimal comma, as in
        // "12,3450" and "2,5".
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        m_banco = std::make_unique<BancoTeste>(false);
        m_con.open(m_banco->params());
        // The violation rows below depend on this data. Examples: Cli ids 1 and 2 exist, another
        // client is already named 'Fazenda A', and a Form refers to Cli 1 and Usr 1.
        executarSql(m_con, fixturePequena());
        // Builds the shared dictionary that every m_dic assertion reads.
        MontarDic(m_dic);
    }

    void cleanupTestCase()
    {
        // Closed first so the connection is gone before m_banco is destroyed.
        m_con.close();
        m_banco.reset();
    }

    // --- error translation ---------------------------------------------------

    void violacaoDoBanco_data()
    {
        // Each row has three columns: a statement the database must refuse, the update kind passed
        // to GetErrMsg, and the expected translated text, where an empty text means no message.
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("esperado");

        // The placeholders are %1 Form_Id, %2 Cli_Id and %3 Form_Nome, and Usr_Id is fixed at 1.
        // QString::arg fills the lowest-numbered placeholder each time. So
        // formNova.arg(2).arg(99).arg("Nova") gives Form_Id 2, Cli_Id 99 and name 'Nova'.
        const QString formNova = QStringLiteral(
            "insert into Form (Form_Id, Cli_Id, Usr_Id, Form_Nome, Form_CotDolar, Form_Tipo, Form_RestrIcp, "
            "Form_RestrProd, Form_CliProdAtual, Form_CliProdTodos) values (%1, %2, 1, '%3', 5, 0, 'T', 'T', 'T', 'T')");

        // Cli_Id 1 already exists. The PK text names the table by its singular label.
        QTest::newRow("PK na inclusão")
            << "insert into Cli (Cli_Id, Cli_Nome) values (1, 'Outra')" << int(ds::UpdateKind::Insert)
            << "Já existe um outro registro de Cliente / Grupo de Soluções, com a mesma identificação primária.";
        // An update to an existing key gets the same PK text for Modify as for Insert.
        QTest::newRow("PK na alteração")
            << "update Cli set Cli_Id = 1 where Cli_Id = 2" << int(ds::UpdateKind::Modify)
            << "Já existe um outro registro de Cliente / Grupo de Soluções, com a mesma identificação primária.";
        // PK_CLI is a prefix of PK_CLICONT and comes first in the dictionary.
        QTest::newRow("PK de nome com prefixo de outro")
            << "insert into CliCont (CliCont_Id, Cli_Id, CliCont_Nome) values (1, 2, 'Maria')"
            << int(ds::UpdateKind::Insert)
            << "Já existe um outro registro de Contato, com a mesma identificação primária.";
        // The same PK violation reported as a deletion yields an empty string, not the engine
        // text. A matched constraint with no message for that kind gives nothing.
        QTest::newRow("PK na exclusão é vazio")
            << "insert into Cli (Cli_Id, Cli_Nome) values (1, 'Outra')" << int(ds::UpdateKind::Delete) << QString();
        // Cli_Id 99 has no row. An insert FK message names the referenced table.
        QTest::newRow("FK na inclusão") << formNova.arg(2).arg(99).arg("Nova") << int(ds::UpdateKind::Insert)
                                        << "A referencia de Cliente / Grupo de Soluções não foi encontrada.";
        // Forn_Id 7 has no row. The update gets the same wording as an insert.
        QTest::newRow("FK na alteração") << "update Prod set Forn_Id = 7 where Prod_Id = 1"
                                         << int(ds::UpdateKind::Modify)
                                         << "A referencia de Fornecedor não foi encontrada.";
        // On deletion the FK message names the referencing table by its plural label, then the
        // referenced table by its singular label.
        QTest::newRow("FK na exclusão do cliente")
            << "delete from Cli where Cli_Id = 1" << int(ds::UpdateKind::Delete)
            << "Exclusão não permitida. Há registros de Soluções relacionados ao registro de "
               "Cliente / Grupo de Soluções";
        // A Form also points at Usr 1. This checks the other FK of the same table resolves to its
        // own referenced table.
        QTest::newRow("FK na exclusão do usuário")
            << "delete from Usr where Usr_Id = 1" << int(ds::UpdateKind::Delete)
            << "Exclusão não permitida. Há registros de Soluções relacionados ao registro de Usuário";
        // An FK from a relation table gets the same deletion wording, using that table's plural
        // label.
        QTest::newRow("FK de relação na exclusão")
            << "delete from Nutr where Nutr_Id = 2" << int(ds::UpdateKind::Delete)
            << "Exclusão não permitida. Há registros de Teores de Nutrientes das Matérias-Primas relacionados ao registro de Nutriente";
        // The doubled quote is SQL escaping for one apostrophe. A UQ with two label fields joins
        // them with " e ".
        QTest::newRow("UQ com dois rótulos")
            << formNova.arg(2).arg(1).arg("Mistura d''Oeste") << int(ds::UpdateKind::Insert)
            << "Já existe um outro registro de Solução, com os mesmos valores para Nome da Fórmula e Cliente.";
        // Renaming Cli 2 to an existing name hits a UQ with a single label field.
        QTest::newRow("UQ com um rótulo")
            << "update Cli set Cli_Nome = 'Fazenda A' where Cli_Id = 2" << int(ds::UpdateKind::Modify)
            << "Já existe um outro registro de Cliente / Grupo de Soluções, com os mesmos valores para Nome.";
        // Only Nutr_Abrev collides. The message lists just that constraint's label, Abreviação.
        QTest::newRow("UQ de outra tabela")
            << "insert into Nutr (Nutr_Id, GrpNutr_Id, Nutr_Nome, Nutr_Abrev, Nutr_Padrao, Nutr_Unid, Nutr_UnidAdub) "
               "values (9, 1, 'Outro', 'N', 'F', 0, 0)"
            << int(ds::UpdateKind::Insert)
            << "Já existe um outro registro de Nutriente, com os mesmos valores para Abreviação.";
        // A UQ violation reported as a deletion falls back to a generic deletion text that names
        // the constraint.
        QTest::newRow("UQ tratado como exclusão")
            << "update Cli set Cli_Nome = 'Fazenda A' where Cli_Id = 2" << int(ds::UpdateKind::Delete)
            << "Erro de exclusão de Cliente / Grupo de Soluções, com o índice UQ_CLI_NOME";
    }

    // Drives each row through a real engine error, so the test also breaks if the engine's text
    // stops carrying the constraint name in the form GetErrMsg expects.
    void violacaoDoBanco()
    {
        QFETCH(QString, sql);
        QFETCH(int, kind);
        QFETCH(QString, esperado);

        const QString mensagem = recusa(sql);
        // An empty message means the statement ran. The test fails with that reason instead of
        // comparing against an empty translation.
        QVERIFY2(!mensagem.isEmpty(), "the database accepted the statement");
        QCOMPARE(m_dic.GetErrMsg(mensagem, ds::UpdateKind(kind)), esperado);
    }

    // These rows show that a message naming no known constraint in the expected form comes back
    // unchanged.
    void mensagemQueNaoNomeiaConstraint_data()
    {
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("esperado");

        const QString texto = QStringLiteral("lock conflict on no wait transaction");
        // There is no constraint name at all, so the text is returned as is.
        QTest::newRow("nenhuma") << texto << int(ds::UpdateKind::Modify) << texto;
        // The name is unquoted. Returning the text unchanged shows that key names are matched only
        // between double quotes.
        const QString semAspas =
            QStringLiteral("violation of PRIMARY or UNIQUE KEY constraint UQ_CLI_NOME on table CLI");
        QTest::newRow("nome sem aspas") << semAspas << int(ds::UpdateKind::Insert) << semAspas;
        // This quoted name only starts with UQ_CLI_NOME. The match covers the whole quoted name,
        // so no prefix match happens.
        const QString outroNome =
            QStringLiteral("violation of PRIMARY or UNIQUE KEY constraint \"UQ_CLI_NOME_X\" on table \"CLI\"");
        QTest::newRow("nome mais longo") << outroNome << int(ds::UpdateKind::Insert) << outroNome;
        // Empty input gives empty output.
        QTest::newRow("vazia") << QString() << int(ds::UpdateKind::Insert) << QString();
    }

    void mensagemQueNaoNomeiaConstraint()
    {
        QFETCH(QString, mensagem);
        QFETCH(int, kind);
        QFETCH(QString, esperado);
        QCOMPARE(m_dic.GetErrMsg(mensagem, ds::UpdateKind(kind)), esperado);
    }

    // These rows check which constraint wins when the name's case differs or several names appear.
    void mensagemEscolheAConstraint_data()
    {
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("esperado");

        // A lowercase quoted name still finds the entry, so matching ignores case.
        QTest::newRow("caixa baixa")
            << "violation of constraint \"uq_cli_nome\""
            << "Já existe um outro registro de Cliente / Grupo de Soluções, com os mesmos valores para Nome.";
        // The names appear as PK, FK, UQ, and the UQ still wins. The kinds are tried unique first,
        // not in the order of the text.
        QTest::newRow("unique antes de FK e PK")
            << "\"PK_FORM\" \"FK_FORM_CLI\" \"UQ_PROD_NOME\""
            << "Já existe um outro registro de Matéria-Prima, com os mesmos valores para Nome da Matéria-Prima.";
        // With only a PK and an FK named, the FK wins.
        QTest::newRow("FK antes de PK") << "\"PK_FORM\" \"FK_FORM_USR\""
                                        << "A referencia de Usuário não foi encontrada.";
    }

    void mensagemEscolheAConstraint()
    {
        QFETCH(QString, mensagem);
        QFETCH(QString, esperado);
        // Every row expects insert wording, so the kind is fixed to Insert.
        QCOMPARE(m_dic.GetErrMsg(mensagem, ds::UpdateKind::Insert), esperado);
    }

    // Uses a local dictionary so the set of restrictions is exact.
    void restricaoDispensaAspas()
    {
        TNDBDic dic;
        // A restriction with an empty name. The last assertion shows it matches no message, even
        // though an empty name occurs in any text.
        dic.AddRestr(QString(), QStringLiteral("nunca"));
        // A check restriction's message replaces the engine text as written.
        dic.AddRestr(QStringLiteral("CK_PROD_USOMAX"), QStringLiteral("O uso máximo vai de 0 a 100."));
        auto* prod =
            dic.AddTable(QStringLiteral("Prod"), QStringLiteral("Matéria-Prima"), QStringLiteral("Matérias-Primas"));
        // Registered so the next assertion can put a key and a restriction in the same message.
        dic.AddPK(QStringLiteral("PK_PROD"), prod);

        // The restriction is found unquoted and in lowercase, unlike keys. Its text is the same
        // for every kind.
        QCOMPARE(
            dic.GetErrMsg(QStringLiteral("Operation violates CHECK constraint ck_prod_usomax on view or table PROD"),
                          ds::UpdateKind::Modify),
            QStringLiteral("O uso máximo vai de 0 a 100."));
        // A key wins over a restriction; a nameless restriction matches nothing.
        QCOMPARE(dic.GetErrMsg(QStringLiteral("\"PK_PROD\" CK_PROD_USOMAX"), ds::UpdateKind::Insert),
                 QStringLiteral("Já existe um outro registro de Matéria-Prima, com a mesma identificação primária."));
        // No name occurs in the text, so it is returned unchanged.
        QCOMPARE(dic.GetErrMsg(QStringLiteral("outro erro"), ds::UpdateKind::Insert), QStringLiteral("outro erro"));
    }

    // Every named key and unique constraint of the database must be known,
    // or its violation reaches the user untranslated.
    void constraintsDoBancoSaoConhecidas()
    {
        // Lists every primary, foreign and unique constraint of user relations, skipping those
        // whose relation has a nonzero system flag. Names in these system columns are
        // blank-padded, so trim makes them comparable.
        fb::Transaction tr(m_con);
        fb::Query q(
            tr,
            QStringLiteral("select trim(c.rdb$constraint_name), trim(c.rdb$constraint_type), trim(c.rdb$relation_name) "
                           "from rdb$relation_constraints c "
                           "join rdb$relations r on r.rdb$relation_name = c.rdb$relation_name "
                           "where coalesce(r.rdb$system_flag, 0) = 0 "
                           "and c.rdb$constraint_type in ('PRIMARY KEY', 'FOREIGN KEY', 'UNIQUE')"));
        q.open();
        QStringList noBanco;
        int vistas = 0;
        while (q.next()) {
            const QString nome = q.value(0).toString();
            const QString tipo = q.value(1).toString();
            const QString tabela = q.value(2).toString();
            // Every name is kept for the reverse check below, including the PKs the loop skips.
            noBanco << nome;
            ++vistas;
            // Each kind is looked up in its own list. A miss reports the constraint's name.
            if (tipo == QLatin1String("UNIQUE"))
                QVERIFY2(m_dic.FindUQ(nome), qPrintable(nome));
            else if (tipo == QLatin1String("FOREIGN KEY"))
                QVERIFY2(m_dic.FindFK(nome), qPrintable(nome));
            // Keys of relation tables carry no name the program relies on.
            else if (!tabela.startsWith(QLatin1String("REL")) && tabela != QLatin1String("SYSCONFIG"))
                QVERIFY2(m_dic.FindPK(nome), qPrintable(nome));
        }
        // Guards against an empty or wrong query passing trivially. This schema has more than 40
        // such constraints.
        QVERIFY(vistas > 40);
        // The reverse direction: each dictionary entry must name a constraint in the database,
        // ignoring case.
        for (int i = 0; i < m_dic.UQCount(); ++i)
            QVERIFY2(noBanco.contains(m_dic.UQ(i).RestrName(), Qt::CaseInsensitive),
                     qPrintable(m_dic.UQ(i).RestrName()));
        for (int i = 0; i < m_dic.FKCount(); ++i)
            QVERIFY2(noBanco.contains(m_dic.FK(i).RestrName(), Qt::CaseInsensitive),
                     qPrintable(m_dic.FK(i).RestrName()));
        for (int i = 0; i < m_dic.PKCount(); ++i)
            QVERIFY2(noBanco.contains(m_dic.PK(i).RestrName(), Qt::CaseInsensitive),
                     qPrintable(m_dic.PK(i).RestrName()));
        // The real dictionary registers no restrictions, so check-constraint messages stay
        // untranslated.
        QCOMPARE(m_dic.RestrCount(), 0);
    }

    // Covers constraints whose tables are null, built directly so MontarDic's data plays no part.
    void mensagensSemTabela()
    {
        TNDBDic dic;
        auto* cli = dic.AddTable(QStringLiteral("Cli"), QStringLiteral("Cliente"), QStringLiteral("Clientes"));
        // A PK with no table gives an empty message for every kind.
        const auto* pk = dic.AddPK(QStringLiteral("PK_X"), nullptr);
        // AddFK takes the owning table, then the referenced one. Without the referenced table,
        // every kind gives an empty message.
        const auto* fkSemReferida = dic.AddFK(QStringLiteral("FK_X"), cli, nullptr);
        // Without the owning table, the insert text still works, since it needs only the
        // referenced label. The deletion text needs the owner's plural label and is empty.
        const auto* fkSemDona = dic.AddFK(QStringLiteral("FK_Y"), nullptr, cli);
        // A UQ with no table gives an empty message for every kind, even with a label field.
        const auto* uq = dic.AddUQ(QStringLiteral("UQ_X"), nullptr, {QStringLiteral("Nome")});

        for (auto kind : {ds::UpdateKind::Modify, ds::UpdateKind::Insert, ds::UpdateKind::Delete}) {
            QCOMPARE(pk->GetMsg(kind), QString());
            QCOMPARE(fkSemReferida->GetMsg(kind), QString());
            QCOMPARE(uq->GetMsg(kind), QString());
        }
        QCOMPARE(fkSemDona->GetMsg(ds::UpdateKind::Insert),
                 QStringLiteral("A referencia de Cliente não foi encontrada."));
        QCOMPARE(fkSemDona->GetMsg(ds::UpdateKind::Delete), QString());
    }

    // --- building and lookups --------------------------------------------------

    void getLabelFields_data()
    {
        // Each row gives label fields and their expected joined text.
        QTest::addColumn<QStringList>("rotulos");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("nenhum") << QStringList() << QString();
        QTest::newRow("um") << QStringList{"Nome"} << "Nome";
        QTest::newRow("dois") << QStringList{"Nome da Fórmula", "Cliente"} << "Nome da Fórmula e Cliente";
        // Earlier labels are separated by a single space and only the last pair by " e ". For
        // example, A, B, C gives "A B e C".
        QTest::newRow("três") << QStringList{"A", "B", "C"} << "A B e C";
        QTest::newRow("quatro") << QStringList{"A", "B", "C", "D"} << "A B C e D";
    }

    void getLabelFields()
    {
        QFETCH(QStringList, rotulos);
        QFETCH(QString, esperado);
        TNDBDic dic;
        auto* t = dic.AddTable(QStringLiteral("T"), QStringLiteral("Coisa"), QStringLiteral("Coisas"));
        // The UQ is given a table so only the joining of labels is under test.
        QCOMPARE(dic.AddUQ(QStringLiteral("UQ_T"), t, rotulos)->GetLabelFields(), esperado);
    }

    // Checks that lookups ignore case and that the first entry added wins when names clash.
    void buscasIgnoramCaixaEPrimeiroVence()
    {
        TNDBDic dic;
        auto* a = dic.AddTable(QStringLiteral("TabA"), QStringLiteral("A"), QStringLiteral("As"));
        auto* b = dic.AddTable(QStringLiteral("TabB"), QStringLiteral("B"), QStringLiteral("Bs"));
        // This table's name differs from TabA only in case. FindTable returns the first one added.
        auto* outraA = dic.AddTable(QStringLiteral("TABA"), QStringLiteral("A2"), QStringLiteral("A2s"));
        auto* campoA = a->AddField(QStringLiteral("Comum_Nome"), dmNome, QStringLiteral("Da A"));
        // Both tables have a field with this name. Searching without a table returns TabA's field.
        auto* campoB = b->AddField(QStringLiteral("Comum_Nome"), dmNome, QStringLiteral("Da B"));
        auto* so = b->AddField(QStringLiteral("So_B"), dmInt);
        auto* pk1 = dic.AddPK(QStringLiteral("PK_A"), a);
        // A PK name differing only in case is kept as a second entry. FindPK returns the first.
        dic.AddPK(QStringLiteral("pk_a"), b);
        auto* fk = dic.AddFK(QStringLiteral("FK_B_A"), b, a);
        auto* uq = dic.AddUQ(QStringLiteral("UQ_A"), a, {QStringLiteral("Nome")});
        auto* restr = dic.AddRestr(QStringLiteral("CK_A"), QStringLiteral("regra"));

        QCOMPARE(dic.FindTable(QStringLiteral("taba")), a);
        QVERIFY(outraA != a);
        QCOMPARE(dic.FindField(QStringLiteral("COMUM_NOME")), campoA);
        // With a table name, the search is limited to that table, and both names ignore case.
        QCOMPARE(dic.FindField(QStringLiteral("comum_nome"), QStringLiteral("TABB")), campoB);
        QCOMPARE(dic.FindField(QStringLiteral("So_B")), so);
        // The field exists only in TabB. An unknown table also gives null rather than a search of
        // all tables.
        QCOMPARE(dic.FindField(QStringLiteral("So_B"), QStringLiteral("TabA")), nullptr);
        QCOMPARE(dic.FindField(QStringLiteral("So_B"), QStringLiteral("Nenhuma")), nullptr);
        QCOMPARE(dic.FindPK(QStringLiteral("Pk_A")), pk1);
        QCOMPARE(dic.FindFK(QStringLiteral("fk_b_a")), fk);
        QCOMPARE(dic.FindUQ(QStringLiteral("uq_a")), uq);
        QCOMPARE(dic.FindRestr(QStringLiteral("ck_a")), restr);
        QCOMPARE(dic.FindTable(QStringLiteral("TabC")), nullptr);
        QCOMPARE(dic.FindUQ(QStringLiteral("UQ_B")), nullptr);
        // The label comes from the first matching field. An unknown name gives an empty string.
        QCOMPARE(dic.GetFieldDisplayLabel(QStringLiteral("comum_nome")), QStringLiteral("Da A"));
        QCOMPARE(dic.GetFieldDisplayLabel(QStringLiteral("Outro")), QString());
        // The case-duplicate table counts too, and Tables(i) follows the order of addition.
        QCOMPARE(dic.TableCount(), 3);
        QCOMPARE(&dic.Tables(1), b);
        QCOMPARE(dic.PKCount(), 2);
    }

    // Checks how a field takes its label and width from its domain unless it is given its own.
    void campoTomaODominio()
    {
        // A copy of dmNome whose label is a translatable resource.
        TNDBDicDomain comRes = dmNome;
        comRes.DisplayLabelPtr = TextoRes{QT_TRANSLATE_NOOP("Kavenor", "Nome traduzível")};

        TNDBDic dic;
        auto* t = dic.AddTable(QStringLiteral("T"), QStringLiteral("Coisa"), QStringLiteral("Coisas"));
        // An explicit label and width 35 override the domain's values.
        auto* proprio = t->AddField(QStringLiteral("A"), dmNome, QStringLiteral("Próprio"), 35);
        // With nothing given, the field takes the domain's label "Nome" and width 30.
        auto* doDominio = t->AddField(QStringLiteral("B"), dmNome);
        // A field's own text wins over the domain's resource label.
        auto* sobreRes = t->AddField(QStringLiteral("C"), comRes, QStringLiteral("Texto próprio"));
        // The label is given as a resource, with width 5.
        auto* res = t->AddField(QStringLiteral("D"), dmNome, TextoRes{QT_TRANSLATE_NOOP("Kavenor", "Rótulo res")}, 5);

        QCOMPARE(proprio->Label(), QStringLiteral("Próprio"));
        QCOMPARE(proprio->DisplayWidth, 35);
        QCOMPARE(doDominio->Label(), QStringLiteral("Nome"));
        QCOMPARE(doDominio->DisplayWidth, 30);
        QCOMPARE(sobreRes->Label(), QStringLiteral("Texto próprio"));
        QCOMPARE(res->Label(), QStringLiteral("Rótulo res"));
        QCOMPARE(res->DisplayWidth, 5);
        // A dictionary-wide lookup finds field D in lowercase and returns its resource label.
        QCOMPARE(dic.GetFieldDisplayLabel(QStringLiteral("d")), QStringLiteral("Rótulo res"));

        proprio->SetDomain(dmNome);  // the same domain keeps the field's own values
        QCOMPARE(proprio->Label(), QStringLiteral("Próprio"));
        // A different domain replaces the own label, width and visibility with its own: an empty
        // label, width 0 and hidden. Domain() returns the object passed in, not a copy.
        proprio->SetDomain(dmPKInt);
        QCOMPARE(&proprio->Domain(), &dmPKInt);
        QCOMPARE(proprio->Label(), QString());
        QCOMPARE(proprio->DisplayWidth, 0);
        QCOMPARE(proprio->Visible, false);
    }

    // --- formatting dataset fields ----------------------------------------------

    void formatField_data()
    {
        // The expected label, width, visibility, display format and edit mask after FormatField. A
        // width of 0 means the field's width from before the call.
        QTest::addColumn<QString>("nome");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("tamanho");
        QTest::addColumn<QString>("rotulo");
        QTest::addColumn<int>("largura");
        QTest::addColumn<bool>("visivel");
        QTest::addColumn<QString>("formato");
        QTest::addColumn<QString>("mascara");

        using T = ds::FieldType;
        // A string field found in the dictionary gets its label and width and stays visible.
        QTest::newRow("nome do cliente") << "CLI_NOME" << int(T::String) << 60 << "Cliente / Grupo de Soluções" << 35
                                         << true << ""
                                         << "";
        // A key field keeps its name as its label and its original width, and is hidden.
        QTest::newRow("chave escondida") << "FORM_ID" << int(T::Integer) << 0 << "FORM_ID" << 0 << false << ""
                                         << "";
        // The label comes from the field's domain.
        QTest::newRow("rótulo do domínio") << "CLI_RS" << int(T::String) << 80 << "Razão Social" << 45 << true << ""
                                           << "";
        // The field's own width 4 overrides its domain's.
        QTest::newRow("largura própria") << "NUTR_ORDEM" << int(T::Integer) << 0 << "Ordem" << 4 << true << ""
                                         << "";
        // A numeric field receives the dictionary format as a display format.
        QTest::newRow("formato em número")
            << "FORM_CUSTO" << int(T::Decimal) << 4 << "Custo ($)" << 12 << true << "#,###,##0.00"
            << "";
        // A mixed-case name still finds FORM_PRECO, and Float is formatted like Decimal.
        QTest::newRow("formato em float")
            << "Form_Preco" << int(T::Float) << 0 << "Preço ($)" << 12 << true << "#,###,##0.00"
            << "";
        // On a string field, the same format becomes the edit mask instead.
        QTest::newRow("formato vira máscara em texto")
            << "FORM_CUSTO" << int(T::String) << 20 << "Custo ($)" << 12 << true << ""
            << "#,###,##0.00";
        // A dictionary mask applied to a string field.
        QTest::newRow("máscara de CNPJ") << "EMP_CNPJ" << int(T::String) << 20 << "CNPJ" << 20 << true << ""
                                         << "!00.000.000/0000-00;0; ";
        // A memo field gets neither a format nor a mask.
        QTest::newRow("formato ignorado em memo")
            << "FORM_CUSTO" << int(T::Memo) << 0 << "Custo ($)" << 12 << true << ""
            << "";
    }

    void formatField()
    {
        QFETCH(QString, nome);
        QFETCH(int, tipo);
        QFETCH(int, tamanho);
        QFETCH(QString, rotulo);
        QFETCH(int, largura);
        QFETCH(bool, visivel);
        QFETCH(QString, formato);
        QFETCH(QString, mascara);

        ds::DataSet d;
        ds::Field& f = d.addField(nome, ds::FieldType(tipo), tamanho);
        // Captured before formatting because rows with width 0 expect it unchanged.
        const int larguraPropria = f.displayWidth();
        m_dic.FormatField(f);

        QCOMPARE(f.displayLabel(), rotulo);
        QCOMPARE(f.displayWidth(), largura == 0 ? larguraPropria : largura);
        QCOMPARE(f.visible(), visivel);
        QCOMPARE(f.displayFormat(), formato);
        QCOMPARE(f.editMask(), mascara);
        // No dictionary field used here sets currency.
        QCOMPARE(f.currency(), false);
        // FormatField links the ds::Field to its dictionary entry, readable through CampoDic. It
        // must be the same entry FindField returns, and not null.
        QCOMPARE(TNDBDic::CampoDic(f), m_dic.FindField(nome));
        QVERIFY(TNDBDic::CampoDic(f));
    }

    // A field the dictionary does not know is left as it was.
    void formatFieldForaDoDicionario()
    {
        ds::DataSet d;
        ds::Field& f = d.addField(QStringLiteral("CLI_OBS"), ds::FieldType::String, 10);
        f.setDisplayLabel(QStringLiteral("Observações"));
        // The tag is preset to a non-null pointer. FormatField resets it to null, so no earlier
        // link survives.
        f.setTag(&m_dic);
        const int largura = f.displayWidth();
        m_dic.FormatField(f);
        QCOMPARE(f.tag(), nullptr);
        // The label, width and visibility set before the call are untouched.
        QCOMPARE(f.displayLabel(), QStringLiteral("Observações"));
        QCOMPARE(f.displayWidth(), largura);
        QVERIFY(f.visible());
    }

    // Currency is set only for Float and Decimal, while the domain's format applies to every type.
    void formatFieldMoeda_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<bool>("moeda");
        QTest::addColumn<QString>("formato");
        QTest::newRow("float") << int(ds::FieldType::Float) << true << "0.00";
        QTest::newRow("decimal") << int(ds::FieldType::Decimal) << true << "0.00";
        QTest::newRow("inteiro") << int(ds::FieldType::Integer) << false << "0.00";
        QTest::newRow("data") << int(ds::FieldType::DateTime) << false << "0.00";
    }

    void formatFieldMoeda()
    {
        QFETCH(int, tipo);
        QFETCH(bool, moeda);
        QFETCH(QString, formato);

        // A domain built here with Currency on, so no real dictionary entry is involved.
        TNDBDicDomain dinheiro;
        dinheiro.DomainName = QStringLiteral("Dinheiro");
        dinheiro.DisplayFormat = QStringLiteral("0.00");
        dinheiro.Currency = true;
        TNDBDic dic;
        dic.AddTable(QStringLiteral("T"), QStringLiteral("Coisa"), QStringLiteral("Coisas"))
            ->AddField(QStringLiteral("VALOR"), dinheiro);

        ds::DataSet d;
        // Decimal is given size 4, and the other types size 0.
        const int escala = tipo == int(ds::FieldType::Decimal) ? 4 : 0;
        ds::Field& f = d.addField(QStringLiteral("VALOR"), ds::FieldType(tipo), escala);
        dic.FormatField(f);
        QCOMPARE(f.currency(), moeda);
        QCOMPARE(f.displayFormat(), formato);
    }

    // Each row sets a value on a dictionary field and gives the text its display handler must
    // produce.
    void textoExibicao_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("tamanho");
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<QString>("esperado");

        using T = ds::FieldType;
        // Code 1 of FORM_TIPO is shown as its label.
        QTest::newRow("tipo") << "FORM_TIPO" << int(T::Integer) << 0 << QVariant(1) << "Adubação";
        // A null code shows as an empty text.
        QTest::newRow("tipo nulo") << "FORM_TIPO" << int(T::Integer) << 0 << nulo() << "";
        // A code beyond the table shows "Erro: idx(7)" rather than failing.
        QTest::newRow("tipo fora da tabela") << "FORM_TIPO" << int(T::Integer) << 0 << QVariant(7) << "Erro: idx(7)";
        QTest::newRow("status") << "FORM_OTIMIZSTATUS" << int(T::Integer) << 0 << QVariant(3) << "inviável";
        QTest::newRow("unidade") << "NUTR_UNID" << int(T::Integer) << 0 << QVariant(1) << "mg/Kg";
        QTest::newRow("unidade de adubação") << "NUTR_UNIDADUB" << int(T::Integer) << 0 << QVariant(1) << "g";
        QTest::newRow("biblioteca atual")
            << "FORM_CLIPRODATUAL" << int(T::String) << 1 << QVariant("T") << "atualizada";
        QTest::newRow("biblioteca antiga")
            << "FORM_CLIPRODTODOS" << int(T::String) << 1 << QVariant("F") << "não-atualizada";
        // A null value in these library flags shows the false text, while USR_PADRAO below shows
        // empty for null.
        QTest::newRow("biblioteca nula") << "FORM_CLIPRODATUAL" << int(T::String) << 1 << nulo() << "não-atualizada";
        QTest::newRow("sim") << "FORM_RESTRPRODOPC" << int(T::String) << 1 << QVariant("T") << "Sim";
        // The flag is read without regard to case.
        QTest::newRow("não em minúscula") << "USR_PADRAO" << int(T::String) << 1 << QVariant("f") << "Não";
        QTest::newRow("flag nula") << "USR_PADRAO" << int(T::String) << 1 << nulo() << "";
        // An unrecognised flag value shows nothing.
        QTest::newRow("flag estranha") << "USR_PADRAO" << int(T::String) << 1 << QVariant("X") << "";
    }

    void textoExibicao()
    {
        QFETCH(QString, nome);
        QFETCH(int, tipo);
        QFETCH(int, tamanho);
        QFETCH(QVariant, valor);
        QFETCH(QString, esperado);

        ds::DataSet d;
        ds::Field& f = d.addField(nome, ds::FieldType(tipo), tamanho);
        // AplicarTextoExibicao is called after FormatField, the order every test here uses.
        m_dic.FormatField(f);
        TNDBDic::AplicarTextoExibicao(f);
        // A handler must be installed for each field in these rows.
        QVERIFY(f.onGetText);
        // The value is set in an appended and posted row, and displayText is read through
        // onGetText.
        d.open();
        d.append();
        f.setValue(valor);
        d.post();
        QCOMPARE(f.displayText(), esperado);
    }

    // Handlers are added only where a dictionary field has coded values and the field has no
    // handler yet.
    void textoExibicaoSoQuandoFalta()
    {
        ds::DataSet d;
        ds::Field& proprio = d.addField(QStringLiteral("FORM_TIPO"), ds::FieldType::Integer);
        ds::Field& semTexto = d.addField(QStringLiteral("FORM_NOME"), ds::FieldType::String, 50);
        ds::Field& fora = d.addField(QStringLiteral("QT"), ds::FieldType::Integer);
        ds::Field& chave = d.addField(QStringLiteral("FORM_ID"), ds::FieldType::Integer);
        for (int i = 0; i < d.fieldCount(); ++i)
            m_dic.FormatField(d.field(i));
        // This handler is set before AplicarTextoExibicao, and it must be kept.
        proprio.onGetText = [](const ds::Field&, QString& texto, bool) { texto = QStringLiteral("meu"); };
        // Captured to show that the key's alignment is left alone.
        const Qt::Alignment numero = chave.alignment();
        for (int i = 0; i < d.fieldCount(); ++i)
            TNDBDic::AplicarTextoExibicao(d.field(i));

        d.open();
        d.append();
        proprio.setValue(0);
        d.post();
        QCOMPARE(proprio.displayText(), QStringLiteral("meu"));
        // A plain text field, a field outside the dictionary and a key get no handler.
        QVERIFY(!semTexto.onGetText);
        QVERIFY(!fora.onGetText);
        QVERIFY(!chave.onGetText);
        // Codes shown as text line up as text.
        QVERIFY(proprio.alignment() & Qt::AlignLeft);
        QCOMPARE(chave.alignment(), numero);
    }

    // A domain with its own text table, outside the real dictionary.
    void textoExibicaoDaTabelaDeTraducao()
    {
        TNDBDicDomain unidade;
        unidade.DomainName = QStringLiteral("Unidade");
        // TabelaRes wraps the array so the domain can index it by the field's value.
        unidade.ArrayPtrResStr = TabelaRes(UnidadesRes);
        TNDBDic dic;
        dic.AddTable(QStringLiteral("T"), QStringLiteral("Coisa"), QStringLiteral("Coisas"))
            ->AddField(QStringLiteral("UNID"), unidade);

        ds::DataSet d;
        ds::Field& f = d.addField(QStringLiteral("UNID"), ds::FieldType::Integer);
        dic.FormatField(f);
        TNDBDic::AplicarTextoExibicao(f);
        d.open();
        d.append();
        f.setValue(1);
        d.post();
        QCOMPARE(f.displayText(), QStringLiteral("galão"));
    }

    // --- error dialog texts -------------------------------------------------------

    void caption_data()
    {
        // The title of the error dialog for each update kind.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("alteração") << int(ds::UpdateKind::Modify) << "Erro de Alteração";
        QTest::newRow("inclusão") << int(ds::UpdateKind::Insert) << "Erro de Inclusão";
        QTest::newRow("exclusão") << int(ds::UpdateKind::Delete) << "Erro de Exclusão";
    }

    void caption()
    {
        QFETCH(int, kind);
        QFETCH(QString, esperado);
        QCOMPARE(ErroBancoTexto::Caption(ds::UpdateKind(kind)), esperado);
    }

    // Builds the error dialog content from a failed update's delta and a real engine message.
    void erroBancoMontado()
    {
        ds::DataSet d;
        ds::Field& id = d.addField(QStringLiteral("CLI_ID"), ds::FieldType::Integer);
        ds::Field& nome = d.addField(QStringLiteral("CLI_NOME"), ds::FieldType::String, 60);
        ds::Field& obs = d.addField(QStringLiteral("CLI_OBS"), ds::FieldType::Memo);
        d.addField(QStringLiteral("CLI_PRODS_ACRESC"), ds::FieldType::Decimal, 4);
        d.addField(QStringLiteral("CLI_PRODS_MARGEM"), ds::FieldType::Float);
        // A key field is listed with a '#' before its name.
        id.setInKey(true);
        // The display label replaces the field name in the lines.
        nome.setDisplayLabel(QStringLiteral("Cliente"));
        // A hidden field is left out, so five fields give four lines.
        obs.setVisible(false);

        // The first list holds old values and the second new ones. std::nullopt means unassigned
        // and shows "<UNASSIGNED>", while QVariant() is null and shows "<NULL>". Decimal(123450,
        // 4) shows as 12,3450 under the Brazilian locale.
        const ds::DeltaRecord delta(
            d, ds::UpdateKind::Modify,
            {QVariant(2), QVariant(QStringLiteral("Fazenda B")), QVariant(QStringLiteral("x")),
             QVariant::fromValue(fb::Decimal(123450, 4)), QVariant(2.5)},
            {std::nullopt, QVariant(QStringLiteral("Fazenda A")), std::nullopt, QVariant(), std::nullopt});
        // A real UQ violation on Cli, so the translated message is taken from the engine's own
        // text.
        const QString engine = recusa(QStringLiteral("update Cli set Cli_Nome = 'Fazenda A' where Cli_Id = 2"));

        // With a dictionary, the message is the translation and the engine text is kept
        // separately.
        const ErroBanco e = ErroBancoTexto::Montar(delta, engine, ds::UpdateKind::Modify, &m_dic);
        QCOMPARE(e.titulo, QStringLiteral("Erro de Alteração"));
        QCOMPARE(e.mensagem,
                 QStringLiteral("Já existe um outro registro de Cliente / Grupo de Soluções, com os mesmos valores "
                                "para Nome."));
        QCOMPARE(e.mensagemOriginal, engine);
        QCOMPARE(e.linhas.size(), 4);
        const QStringList esperado{
            "#CLI_ID|2|<UNASSIGNED>",
            "Cliente|Fazenda B|Fazenda A",
            "CLI_PRODS_ACRESC|12,3450|<NULL>",
            "CLI_PRODS_MARGEM|2,5|<UNASSIGNED>",
        };
        for (int i = 0; i < e.linhas.size(); ++i)
            QCOMPARE(e.linhas[i].campo + '|' + e.linhas[i].valorAntigo + '|' + e.linhas[i].valorNovo, esperado[i]);

        // Without a dictionary, a generic text replaces the translation even though the engine
        // names the constraint. The kind also sets the title.
        const ErroBanco semDic = ErroBancoTexto::Montar(delta, engine, ds::UpdateKind::Insert, nullptr);
        QCOMPARE(semDic.titulo, QStringLiteral("Erro de Inclusão"));
        QCOMPARE(
            semDic.mensagem,
            QStringLiteral("Ocorreu um erro de atualização de dados, que pode ter sido causado por preenchimento de "
                           "dados incorreto ou por falha no sistema.\nConsulte o manual do usuário, verifique os "
                           "detalhes do erro ou contacte o suporte técnico."));
        QCOMPARE(semDic.mensagemOriginal, engine);
    }

    // --- the data module's dictionary --------------------------------------------

    void dicPadraoDoModuloDeDados()
    {
        // No data module exists yet, so there is no default dictionary.
        QCOMPARE(Tdtm::DicPadrao(), nullptr);
        InteracaoSilenciosa interacao;
        {
            // Constructing Tdtm makes its Dic the default, and leaving this block destroys it. The
            // check after the block shows the default is cleared.
            Tdtm dtm(interacao);
            QCOMPARE(Tdtm::DicPadrao(), &dtm.Dic);
            // The data module builds its own dictionary with 17 tables, and it translates
            // constraint messages.
            QCOMPARE(dtm.Dic.TableCount(), 17);
            QCOMPARE(dtm.Dic.GetErrMsg(QStringLiteral("violation of \"FK_FORM_CLI\""), ds::UpdateKind::Insert),
                     QStringLiteral("A referencia de Cliente / Grupo de Soluções não foi encontrada."));
        }
        QCOMPARE(Tdtm::DicPadrao(), nullptr);
    }
};

// Runs the tests without a GUI application. The moc include is needed because the Q_OBJECT class
// is declared in this source file.
QTEST_GUILESS_MAIN(TstDic)
#include "tst_dic.moc"
