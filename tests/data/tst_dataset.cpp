// The in-memory dataset: cursor, editing and events, change log, order,
// filters, calculated fields and field conversions.

#include "data/EUserException.h"
#include "data/dataset/DataSet.h"
#include "data/firebird/Decimal.h"
#include "data/firebird/FbError.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace ds;

// Tests the in-memory DataSet against a fixed four-row fixture and reports failures through
// QtTest. Most tests follow the same pattern: build the standard field list, load rows, then drive
// the cursor, edits, indexes or filters and compare the visible IDs or the pending change log. The
// anonymous-namespace helpers share that setup, and mensagemDe turns a user-facing exception into
// its message so the text can be compared. initTestCase fixes the default locale to Brazilian
// Portuguese, so every decimal, date, currency and boolean text below is written in that format.
// The metatype declaration lets FieldType be used as a data-driven column.
Q_DECLARE_METATYPE(ds::FieldType)

namespace {

// Builds the variant from text instead of a double, so values such as 10.00 keep their exact
// digits and scale. The text is read as Latin-1.
QVariant dec(const char* texto)
{
    return QVariant::fromValue(fb::Decimal::fromString(QString::fromLatin1(texto)));
}

// The arguments are in day, month, year order, with hour and minute defaulting to midnight. For
// example, dh(10, 5, 2024, 13, 5) is 10 May 2024 at 13:05.
QDateTime dh(int d, int m, int a, int h = 0, int min = 0)
{
    return QDateTime(QDate(a, m, d), QTime(h, min));
}

// ID, NOME, QT (NUMERIC 2), PRECO (double), DATA, ATIVO ("T"/"F").
std::unique_ptr<DataSet> criarPadrao(QObject* pai = nullptr)
{
    // Each call returns a new dataset that owns its fields and is still closed. ID is the only
    // required key field, and the display labels "Nome" and "Quantidade" are the names that appear
    // in the validation messages tested later.
    auto d = std::make_unique<DataSet>(pai);
    d->setObjectName(QStringLiteral("cdsTeste"));
    Field& id = d->addField(QStringLiteral("ID"), FieldType::Integer);
    id.setRequired(true);
    id.setInKey(true);
    d->addField(QStringLiteral("NOME"), FieldType::String, 10).setDisplayLabel(QStringLiteral("Nome"));
    d->addField(QStringLiteral("QT"), FieldType::Decimal, 2).setDisplayLabel(QStringLiteral("Quantidade"));
    d->addField(QStringLiteral("PRECO"), FieldType::Float);
    d->addField(QStringLiteral("DATA"), FieldType::DateTime);
    d->addField(QStringLiteral("ATIVO"), FieldType::String, 1);
    return d;
}

// The dataset is opened before loading, so this helper needs a dataset that already has fields.
// Each row's values must follow the field order of the dataset it is loaded into.
void carregar(DataSet& d, const QList<QVector<QVariant>>& linhas)
{
    d.open();
    d.beginLoad();
    for (const auto& l : linhas)
        d.appendLoaded(l);
    d.endLoad();
}

// There are four rows with IDs 1 to 4. The nulls are placed on purpose: row 2 has null QT and
// DATA, and row 3 has null PRECO and ATIVO. QT holds 10.00, 0.00 and -5.25, which covers the
// positive, zero and negative cases. Two names differ only in case, which the case-sensitivity
// tests depend on.
const QList<QVector<QVariant>> kLinhas{
    {1, QStringLiteral("Ana"), dec("10.00"), 1.5, dh(10, 5, 2024, 13, 5), QStringLiteral("T")},
    {2, QStringLiteral("bruno"), QVariant(), 2.0, QVariant(), QStringLiteral("F")},
    {3, QStringLiteral("Carla"), dec("0.00"), QVariant(), dh(1, 1, 2023), QVariant()},
    {4, QStringLiteral("ana"), dec("-5.25"), 3.0, dh(2, 2, 2022), QStringLiteral("T")},
};

std::unique_ptr<DataSet> padraoCarregado()
{
    auto d = criarPadrao();
    carregar(*d, kLinhas);
    return d;
}

// Lists the IDs in the current visible order, which means the active index and filter apply. The
// tests call it between cursor checks and expect recNo and the current field values to stay
// unchanged, so readRow is relied on to read a row without moving the cursor.
QList<int> ids(DataSet& d)
{
    QList<int> r;
    for (int i = 0; i < d.recordCount(); ++i)
        d.readRow(i, [&] { r << d.fieldByName(QStringLiteral("ID")).asInteger(); });
    return r;
}

// A linear search through the pending changes for the entry whose record matches the bookmark. It
// returns nullptr when there is no such entry, and callers dereference the result directly, so
// they must pass a bookmark that is known to have a change.
const DataSet::PendingChange* pendente(const std::vector<DataSet::PendingChange>& v, DataSet::Bookmark b)
{
    for (const auto& p : v) {
        if (p.record == b)
            return &p;
    }
    return nullptr;
}

// Returns an empty string when f finishes without throwing. Only EUserException is caught, so
// other exceptions such as Abort or fb::Error pass through to the test.
QString mensagemDe(const std::function<void()>& f)
{
    try {
        f();
    } catch (const EUserException& e) {
        return e.mensagem();
    }
    return QString();
}

}  // namespace

// Each slot is one test. A slot ending in _data supplies the rows for the slot of the same name
// without that suffix.
class TstDataSet : public QObject {
    Q_OBJECT

private slots:
    // Runs once before any test. After this, "2,5" parses as two and a half, "1.234,56" uses the
    // dot as the thousands separator, dates read as dd/MM/yyyy, and currency text gets the "R$"
    // prefix.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }

    void cursor_data();
    void cursor();
    void abrirSemCamposFalha();

    void eventosNaOrdem();
    void insercaoELog();
    void edicaoELog();
    void alteracaoDesfeitaNaoFicaNoLog();
    void ordemDasPendencias();
    void excluirInseridoNaoDeixaDelta();
    void sairDaLinhaGravaOuDescarta();
    void erroMantemRegistro_data();
    void erroMantemRegistro();
    void validarEAlterar();
    void reverterEDesfazer();
    void resultadoDoProvedor();
    void semRegistroDeAlteracoes();
    void aplicarSemProvedor();
    void textoVazioLidoNaoViraNulo();

    void conversoes_data();
    void conversoes();
    void textoExibido_data();
    void textoExibido();

    void localizar_data();
    void localizar();
    void consultar();
    void indices();
    void indiceSemCaixaEAcentos();
    void novoRegistroVaiParaSeuLugar();

    void filtros_data();
    void filtros();
    void filtroInvalido_data();
    void filtroInvalido();
    void filtroDeEvento();
    void filtroSegueOrdemAposAlteracoes();

    void camposCalculados();
    void calculadoInternoEditavel();
    void marcadoresSobrevivem();
    void desligarControles();
};

// --- cursor ---------------------------------------------------------------------------

void TstDataSet::cursor_data()
{
    QTest::addColumn<int>("linhas");
    QTest::newRow("vazio") << 0;
    QTest::newRow("um") << 1;
    QTest::newRow("varios") << 4;
}

void TstDataSet::cursor()
{
    QFETCH(int, linhas);
    // mid(0, linhas) takes the first linhas fixture rows, so each case runs with 0, 1 or 4
    // records.
    auto d = criarPadrao();
    carregar(*d, kLinhas.mid(0, linhas));

    QCOMPARE(d->recordCount(), linhas);
    QCOMPARE(d->isEmpty(), linhas == 0);
    // Right after opening, bof is true even when there are rows. For an empty set, bof and eof are
    // both true and recNo is 0.
    QVERIFY(d->bof());
    QCOMPARE(d->eof(), linhas == 0);
    QCOMPARE(d->recNo(), linhas == 0 ? 0 : 1);

    int visitados = 0;
    for (d->first(); !d->eof(); d->next())
        ++visitados;
    QCOMPARE(visitados, linhas);
    QVERIFY(d->eof());
    QCOMPARE(d->bof(), linhas == 0);
    // next() on the last row sets eof and leaves the cursor where it was, so recNo equals the row
    // count. With no rows it stays 0.
    QCOMPARE(d->recNo(), linhas);  // stays on the last record

    d->last();
    QVERIFY(d->eof());
    d->prior();
    // With four rows, last() then prior() moves to row 3. With one row, prior cannot move, so
    // recNo stays 1 and bof becomes true.
    QCOMPARE(d->recNo(), linhas == 0 ? 0 : std::max(1, linhas - 1));
    QCOMPARE(d->bof(), linhas <= 1);
    // moveBy returns how far the cursor actually moved, clamped at the first row. With four rows
    // it moves from row 3 to row 1 and returns -2. With one or two rows the cursor is already on
    // row 1 (or there are no rows), so it returns 0.
    QCOMPARE(d->moveBy(-10), linhas <= 2 ? 0 : -(linhas - 2));
    QVERIFY(d->bof());
    QCOMPARE(d->bookmark() == DataSet::kNoBookmark, linhas == 0);
    if (linhas > 0) {
        QCOMPARE(d->fieldByName(QStringLiteral("ID")).asInteger(), 1);
        // Asking for a record number one past the end raises a user error instead of clamping.
        QCOMPARE(mensagemDe([&] { d->setRecNo(linhas + 1); }).isEmpty(), false);
    } else {
        QVERIFY(d->fieldByName(QStringLiteral("ID")).isNull());
        QCOMPARE(mensagemDe([&] { d->deleteRecord(); }), QStringLiteral("Não há registro para excluir."));
    }
}

void TstDataSet::abrirSemCamposFalha()
{
    DataSet d;
    // Opening a dataset with no fields fails and leaves it inactive. The calls below show that a
    // field lookup on it fails with a message naming the field, and that moving the cursor fails
    // because the dataset is closed.
    QCOMPARE(mensagemDe([&] { d.open(); }), QStringLiteral("O conjunto de dados não tem campos."));
    QVERIFY(!d.active());
    QCOMPARE(mensagemDe([&] { d.fieldByName(QStringLiteral("X")); }), QStringLiteral("Campo X não encontrado."));
    QCOMPARE(mensagemDe([&] { d.first(); }),
             QStringLiteral("Operação não permitida: o conjunto de dados está fechado."));
}

// --- editing and events ---------------------------------------------------------------

void TstDataSet::eventosNaOrdem()
{
    auto d = criarPadrao();
    QStringList log;
    // Each handler records its own name into log. Capturing nome by value keeps the string literal
    // pointer alive after reg returns, and log is captured by reference.
    auto reg = [&](const char* nome) { return [&log, nome](DataSet&) { log << QString::fromLatin1(nome); }; };
    d->beforeOpen = reg("beforeOpen");
    d->afterOpen = reg("afterOpen");
    d->beforeInsert = reg("beforeInsert");
    d->afterInsert = reg("afterInsert");
    d->beforeEdit = reg("beforeEdit");
    d->afterEdit = reg("afterEdit");
    d->beforeCancel = reg("beforeCancel");
    d->afterCancel = reg("afterCancel");
    d->beforeDelete = reg("beforeDelete");
    d->afterDelete = reg("afterDelete");
    d->beforeScroll = reg("beforeScroll");
    d->afterScroll = reg("afterScroll");
    d->afterPost = reg("afterPost");
    // The new record is already in Insert state when onNewRecord runs. A value set here is a
    // default, and the test below expects it not to mark the record as modified.
    d->onNewRecord = [&](DataSet& ds) {
        log << QStringLiteral("onNewRecord");
        QCOMPARE(ds.state(), DataSetState::Insert);
        ds.fieldByName(QStringLiteral("NOME")).setValue(QStringLiteral("novo"));
    };
    // The required check comes after beforePost: a key drawn there satisfies it.
    d->beforePost = [&](DataSet& ds) {
        log << QStringLiteral("beforePost");
        if (ds.state() == DataSetState::Insert)
            ds.fieldByName(QStringLiteral("ID")).setValue(99);
    };

    // Rows loaded while closed are there when it opens.
    d->beginLoad();
    d->appendLoaded(kLinhas.at(0));
    d->appendLoaded(kLinhas.at(1));
    d->endLoad();
    d->open();
    // Opening fires afterScroll for landing on the first row, but no beforeScroll comes before it.
    QCOMPARE(log, (QStringList{"beforeOpen", "afterOpen", "afterScroll"}));
    QCOMPARE(d->recordCount(), 2);

    log.clear();
    d->append();
    QVERIFY(!d->modified());  // defaults of onNewRecord do not count as a change
    d->post();
    // append() wraps the scroll pair around onNewRecord, and afterInsert comes before the final
    // afterScroll. post() adds only beforePost and afterPost, and the ID 99 given in beforePost
    // passes the required check.
    QCOMPARE(log, (QStringList{"beforeInsert", "beforeScroll", "onNewRecord", "afterInsert", "afterScroll",
                               "beforePost", "afterPost"}));
    QCOMPARE(d->fieldByName(QStringLiteral("ID")).asInteger(), 99);

    log.clear();
    d->first();
    d->edit();
    d->cancel();
    d->deleteRecord();
    // delete gets its own scroll pair between beforeDelete and afterDelete, because the cursor
    // moves off the removed row. The count is 2 because the appended row was added and then the
    // first row, ID 1, was deleted.
    QCOMPARE(log, (QStringList{"beforeScroll", "afterScroll", "beforeEdit", "afterEdit", "beforeCancel", "afterCancel",
                               "beforeDelete", "beforeScroll", "afterDelete", "afterScroll"}));
    QCOMPARE(d->recordCount(), 2);

    // A before-event that throws stops the operation and changes nothing.
    d->beforeDelete = [](DataSet&) { throw Abort(); };
    // The Abort thrown from beforeDelete reaches the caller, because mensagemDe and the dataset do
    // not swallow it, and the record count is unchanged.
    QVERIFY_THROWS_EXCEPTION(Abort, d->deleteRecord());
    QCOMPARE(d->recordCount(), 2);
}

void TstDataSet::insercaoELog()
{
    auto d = padraoCarregado();
    d->onNewRecord = [](DataSet& ds) { ds.fieldByName(QStringLiteral("ATIVO")).setValue(QStringLiteral("T")); };
    d->setRecNo(2);
    // insert() places the new row at the cursor's position, row 2, and pushes the old row 2 down.
    // append() puts it at the end instead.
    d->insert();  // before the current record
    QCOMPARE(d->recNo(), 2);
    QCOMPARE(d->updateStatus(), UpdateStatus::Inserted);
    d->fieldByName(QStringLiteral("ID")).setValue(10);
    d->fieldByName(QStringLiteral("NOME")).setValue(QStringLiteral("Davi"));
    // Setting NULL explicitly counts as an assignment. Because of that, the delta below carries a
    // null new value for QT instead of no value.
    d->fieldByName(QStringLiteral("QT")).setValue(QVariant());  // assigned NULL: not "empty"
    QVERIFY(d->modified());
    d->post();
    QCOMPARE(d->state(), DataSetState::Browse);
    // The new ID 10 stays at the position where it was inserted after post, because no index is
    // active.
    QCOMPARE(ids(*d), (QList<int>{1, 10, 2, 3, 4}));
    QCOMPARE(d->updateStatus(), UpdateStatus::Inserted);
    QCOMPARE(d->changeCount(), 1);
    QVERIFY(d->fieldByName(QStringLiteral("NOME")).oldValue().isNull());

    const auto p = d->pendingChanges();
    QCOMPARE(p.size(), std::size_t(1));
    const DeltaRecord& delta = p.front().delta;
    QCOMPARE(p.front().record, d->bookmark());
    QCOMPARE(delta.kind(), UpdateKind::Insert);
    QCOMPARE(delta.fieldCount(), d->fieldCount());
    // The lookup is given "id" in lower case, so delta field names match regardless of case.
    QCOMPARE(delta.newValue(QStringLiteral("id")), DeltaValue(QVariant(10)));
    QCOMPARE(delta.newValue(QStringLiteral("NOME")), DeltaValue(QVariant(QStringLiteral("Davi"))));
    QCOMPARE(delta.newValue(QStringLiteral("ATIVO")), DeltaValue(QVariant(QStringLiteral("T"))));
    QVERIFY(delta.newValue(QStringLiteral("QT")).has_value());
    QVERIFY(delta.newValue(QStringLiteral("QT"))->isNull());
    // A field never touched in the new row has no new value at all. The insert leaves that column
    // for the database to fill.
    QVERIFY(!delta.newValue(QStringLiteral("PRECO")).has_value());  // never assigned: left to the database
    for (int i = 0; i < delta.fieldCount(); ++i)
        QVERIFY(!delta.oldValue(i).has_value());
    QCOMPARE(delta.indexOf(QStringLiteral("nada")), -1);
    // For an unknown name, indexOf returns -1, but oldValue by name throws fb::Error instead of
    // returning an empty value.
    QVERIFY_THROWS_EXCEPTION(fb::Error, delta.oldValue(QStringLiteral("nada")));
}

void TstDataSet::edicaoELog()
{
    auto d = padraoCarregado();
    d->setRecNo(2);  // ID 2: QT and DATA are NULL
    const auto b = d->bookmark();
    d->edit();
    // Text "7.5" is read into a scale-2 decimal, so it becomes 7.50 and is later compared as
    // Decimal(750, 2).
    d->fieldByName(QStringLiteral("QT")).setValue(dec("7.5"));
    d->fieldByName(QStringLiteral("PRECO")).setValue(QVariant());
    // Assigning the value the field already has produces no new value in the delta, as the NOME
    // check below confirms.
    d->fieldByName(QStringLiteral("NOME")).setValue(QStringLiteral("bruno"));  // same value
    QCOMPARE(d->fieldByName(QStringLiteral("QT")).oldValue(), QVariant());
    d->post();
    d->edit();
    d->fieldByName(QStringLiteral("ATIVO")).setValue(QStringLiteral("T"));
    d->post();

    QCOMPARE(d->updateStatus(), UpdateStatus::Modified);
    QCOMPARE(d->fieldByName(QStringLiteral("ATIVO")).oldValue(), QVariant(QStringLiteral("F")));
    const auto p = d->pendingChanges();
    QCOMPARE(p.size(), std::size_t(1));
    const DeltaRecord& delta = pendente(p, b)->delta;
    QCOMPARE(delta.kind(), UpdateKind::Modify);
    // Old values are those read, for every field, even after two edits.
    QCOMPARE(delta.oldValue(QStringLiteral("ID")), DeltaValue(QVariant(2)));
    QCOMPARE(delta.oldValue(QStringLiteral("PRECO")), DeltaValue(QVariant(2.0)));
    QCOMPARE(delta.oldValue(QStringLiteral("ATIVO")), DeltaValue(QVariant(QStringLiteral("F"))));
    QVERIFY(delta.oldValue(QStringLiteral("QT")).has_value() && delta.oldValue(QStringLiteral("QT"))->isNull());
    // New values only for what changed; NULL differs from "not changed".
    QCOMPARE(delta.newValue(QStringLiteral("QT"))->value<fb::Decimal>(), fb::Decimal(750, 2));
    // PRECO was set to NULL from 2.0, so it has a new value that is null. DATA was NULL and never
    // assigned, so it has no new value at all.
    QVERIFY(delta.newValue(QStringLiteral("PRECO")).has_value() && delta.newValue(QStringLiteral("PRECO"))->isNull());
    QCOMPARE(delta.newValue(QStringLiteral("ATIVO")), DeltaValue(QVariant(QStringLiteral("T"))));
    QVERIFY(!delta.newValue(QStringLiteral("NOME")).has_value());
    QVERIFY(!delta.newValue(QStringLiteral("ID")).has_value());
    QVERIFY(!delta.newValue(QStringLiteral("DATA")).has_value());
}

void TstDataSet::alteracaoDesfeitaNaoFicaNoLog()
{
    auto d = padraoCarregado();
    d->edit();
    d->fieldByName(QStringLiteral("NOME")).setValue(QStringLiteral("Outra"));
    d->post();
    // Editing a field and then putting back its value as read cancels the change. The log drops
    // the entry and the record becomes Unmodified, so changeCount goes from 1 to 0.
    QCOMPARE(d->changeCount(), 1);
    d->edit();
    d->fieldByName(QStringLiteral("NOME")).setValue(QStringLiteral("Ana"));
    d->post();
    QCOMPARE(d->changeCount(), 0);
    QCOMPARE(d->updateStatus(), UpdateStatus::Unmodified);
    QVERIFY(d->pendingChanges().empty());
}

void TstDataSet::ordemDasPendencias()
{
    auto d = padraoCarregado();
    // locate both moves the cursor and decides the result. If the ID is not found, the result is
    // kNoBookmark and the cursor stays where it was.
    auto marcar = [&](int id) { return d->locate(QStringLiteral("ID"), id) ? d->bookmark() : DataSet::kNoBookmark; };
    auto editarNome = [&](int id, const QString& nome) {
        marcar(id);
        d->edit();
        d->fieldByName(QStringLiteral("NOME")).setValue(nome);
        d->post();
    };
    const auto b3 = marcar(3);
    editarNome(3, QStringLiteral("C1"));
    d->append();
    d->fieldByName(QStringLiteral("ID")).setValue(5);
    d->post();
    const auto b5 = d->bookmark();
    const auto b4 = marcar(4);
    d->deleteRecord();
    const auto b1 = marcar(1);
    editarNome(1, QStringLiteral("A1"));
    editarNome(3, QStringLiteral("C2"));  // keeps its first place
    const auto b2 = marcar(2);
    d->deleteRecord();

    const auto p = d->pendingChanges();
    QList<DataSet::Bookmark> ordem;
    QList<UpdateKind> tipos;
    for (const auto& c : p) {
        ordem << c.record;
        tipos << c.delta.kind();
    }
    // Deletions come first, in the order they were made. After them come the other changes, in the
    // order each record was first changed: ID 3 is edited first, ID 5 is inserted next and ID 1 is
    // edited last. The second edit of ID 3 does not move it.
    QCOMPARE(ordem, (QList<DataSet::Bookmark>{b4, b2, b3, b5, b1}));
    QCOMPARE(tipos, (QList<UpdateKind>{UpdateKind::Delete, UpdateKind::Delete, UpdateKind::Modify, UpdateKind::Insert,
                                       UpdateKind::Modify}));
    // deletedRecords lists only the deletes, in the same order they have in the pending list.
    QCOMPARE(d->deletedRecords(), (QVector<DataSet::Bookmark>{b4, b2}));
    QCOMPARE(d->changeCount(), 5);
    // A deletion carries the values read, the name as it was before the edit too.
    d->first();
    const DeltaRecord& del = pendente(p, b4)->delta;
    // The delete of ID 4 carries the name as it was read. There are no new values, because a
    // deletion has none.
    QCOMPARE(del.oldValue(QStringLiteral("NOME")), DeltaValue(QVariant(QStringLiteral("ana"))));
    QVERIFY(!del.newValue(QStringLiteral("NOME")).has_value());
}

void TstDataSet::excluirInseridoNaoDeixaDelta()
{
    auto d = padraoCarregado();
    d->append();
    d->fieldByName(QStringLiteral("ID")).setValue(8);
    d->post();
    QCOMPARE(d->changeCount(), 1);
    // Deleting a row that was only inserted and never applied removes its log entry entirely. The
    // row count returns to the original 4, and no deletion is recorded.
    d->deleteRecord();
    QCOMPARE(d->changeCount(), 0);
    QVERIFY(d->pendingChanges().empty());
    QVERIFY(d->deletedRecords().isEmpty());
    QCOMPARE(d->recordCount(), 4);
}

void TstDataSet::sairDaLinhaGravaOuDescarta()
{
    auto d = padraoCarregado();
    d->edit();
    d->fieldByName(QStringLiteral("NOME")).setValue(QStringLiteral("Ana Maria"));
    d->next();  // leaving an edited row posts it
    QCOMPARE(d->state(), DataSetState::Browse);
    QCOMPARE(d->recNo(), 2);
    QCOMPARE(d->changeCount(), 1);

    d->insert();  // untouched new row: leaving drops it
    // The empty inserted row counts while it is current, making 5 rows. It is discarded without
    // posting as soon as the cursor leaves it.
    QCOMPARE(d->recordCount(), 5);
    d->first();
    QCOMPARE(d->recordCount(), 4);
    QCOMPARE(d->changeCount(), 1);

    d->close();  // closing drops the edit and the log
    QCOMPARE(d->state(), DataSetState::Inactive);
    QCOMPARE(d->recordCount(), 0);
    d->open();
    QCOMPARE(d->changeCount(), 0);
}

void TstDataSet::erroMantemRegistro_data()
{
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QVariant>("valor");
    QTest::addColumn<QString>("mensagem");
    // Each case writes one bad value and expects the exact message. Text, number, integer, date
    // and read-only errors are raised by setValue itself. The required-field error comes only from
    // post.
    QTest::newRow("obrigatorio") << "ID" << QVariant() << "O campo \"ID\" deve ter um valor.";
    QTest::newRow("texto longo") << "NOME" << QVariant(QStringLiteral("12345678901"))
                                 << "O texto do campo \"Nome\" tem 11 caracteres; o máximo é 10.";
    QTest::newRow("numero invalido") << "QT" << QVariant(QStringLiteral("12,3,4"))
                                     << "\"12,3,4\" não é um valor válido para o campo \"Quantidade\".";
    QTest::newRow("inteiro com casas") << "ID" << QVariant(QStringLiteral("1,5"))
                                       << "\"1,5\" não é um número inteiro válido para o campo \"ID\".";
    QTest::newRow("inteiro fora da faixa")
        << "ID" << QVariant(qlonglong(1) << 40) << "O valor 1099511627776 está fora da faixa do campo \"ID\".";
    QTest::newRow("data invalida") << "DATA" << QVariant(QStringLiteral("31/02/2024"))
                                   << "\"31/02/2024\" não é um valor válido para o campo \"DATA\".";
    QTest::newRow("somente leitura") << "PRECO" << QVariant(9.0) << "O campo \"PRECO\" não pode ser modificado.";
}

void TstDataSet::erroMantemRegistro()
{
    QFETCH(QString, campo);
    QFETCH(QVariant, valor);
    QFETCH(QString, mensagem);
    auto d = padraoCarregado();
    // This makes the read-only case possible. PRECO is otherwise editable, as other tests show.
    d->fieldByName(QStringLiteral("PRECO")).setReadOnly(true);
    d->edit();
    d->fieldByName(QStringLiteral("NOME")).setValue(QStringLiteral("Editado"));
    const QVariant antes = d->fieldByName(campo).value();
    bool postou = false;
    d->afterPost = [&](DataSet&) { postou = true; };

    // Required: the value is accepted, the post refuses it.
    QString msg = mensagemDe([&] {
        // NOME was already changed before this step, so the test can check that the failure leaves
        // the rest of the edit in place.
        d->fieldByName(campo).setValue(valor);
        d->post();
    });
    QCOMPARE(msg, mensagem);
    QCOMPARE(d->state(), DataSetState::Edit);
    QVERIFY(!postou);
    QCOMPARE(d->fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("Editado"));
    // For ID the required case stores the null before post refuses it, so the value differs from
    // antes. For every other field the rejected value is never stored.
    if (campo != QStringLiteral("ID"))
        QCOMPARE(d->fieldByName(campo).value(), antes);
    QCOMPARE(d->changeCount(), 0);

    // Putting back a valid ID lets the same edit post. This shows the record stayed in Edit with
    // its NOME change intact after the failure.
    d->fieldByName(QStringLiteral("ID")).setValue(1);
    d->post();
    QVERIFY(postou);
    QCOMPARE(d->fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("Editado"));
    QCOMPARE(d->changeCount(), 1);
}

void TstDataSet::validarEAlterar()
{
    auto d = padraoCarregado();
    Field& qt = d->fieldByName(QStringLiteral("QT"));
    QStringList log;
    // The validator runs before onChange, and it already sees the converted value. If it throws,
    // the assignment is undone and onChange is not called.
    qt.onValidate = [&](Field& f) {
        log << QStringLiteral("validate %1").arg(f.asString());  // sees the new value
        if (f.asFloat() < 0)
            throw EUserException(QStringLiteral("Quantidade negativa."));
    };
    qt.onChange = [&](Field& f) { log << QStringLiteral("change %1").arg(f.asString()); };
    // A field refuses any assignment while the dataset is not in Edit or Insert, and the error
    // names the field by its display label.
    QCOMPARE(mensagemDe([&] { qt.setValue(1); }),
             QStringLiteral("O registro não está em edição: o campo \"Quantidade\" não pode ser alterado."));
    d->edit();
    qt.setAsString(QStringLiteral("2,5"));
    QCOMPARE(mensagemDe([&] { qt.setValue(-1); }), QStringLiteral("Quantidade negativa."));
    // The rejected -1 is undone and the value 2,50 from before remains. Setting "2,5" on a scale-2
    // field reads back with two decimals.
    QCOMPARE(qt.asString(), QStringLiteral("2,50"));
    // The log shows that the failed assignment produced no change entry: there is a validate for
    // -1,00 but no change after it.
    QCOMPARE(log, (QStringList{"validate 2,50", "change 2,50", "validate -1,00"}));
}

void TstDataSet::reverterEDesfazer()
{
    auto d = padraoCarregado();
    // modify 1, delete 2, insert 5
    d->edit();
    d->fieldByName(QStringLiteral("NOME")).setValue(QStringLiteral("X"));
    d->post();
    d->next();
    const auto b2 = d->bookmark();
    d->deleteRecord();
    d->append();
    d->fieldByName(QStringLiteral("ID")).setValue(5);
    d->post();
    QCOMPARE(ids(*d), (QList<int>{1, 3, 4, 5}));

    d->first();
    // revertRecord undoes only the current row's edit, restoring its value as read. The delete and
    // the insert stay in the log, so changeCount is 2.
    d->revertRecord();
    QCOMPARE(d->fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("Ana"));
    QCOMPARE(d->updateStatus(), UpdateStatus::Unmodified);
    QCOMPARE(d->changeCount(), 2);

    // undeleteRecord takes the deleted row's bookmark and returns the row to its original place
    // between IDs 1 and 3. Only the insert of ID 5 is then still pending.
    d->undeleteRecord(b2);
    QCOMPARE(ids(*d), (QList<int>{1, 2, 3, 4, 5}));  // back in its place
    QCOMPARE(d->changeCount(), 1);
    // The second undelete of the same bookmark fails, because the row is no longer deleted.
    QVERIFY(!mensagemDe([&] { d->undeleteRecord(b2); }).isEmpty());

    d->gotoBookmark(b2);
    d->edit();
    d->fieldByName(QStringLiteral("NOME")).setValue(QStringLiteral("Y"));
    d->post();
    d->deleteRecord();
    // cancelUpdates discards everything pending in one step: the edit to "Y", the delete that
    // followed it and the inserted ID 5. The row then reads back with its original values.
    d->cancelUpdates();
    QCOMPARE(ids(*d), (QList<int>{1, 2, 3, 4}));
    QCOMPARE(d->changeCount(), 0);
    QVERIFY(d->locate(QStringLiteral("ID"), 2));
    QCOMPARE(d->fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("bruno"));
}

void TstDataSet::resultadoDoProvedor()
{
    auto d = padraoCarregado();
    d->edit();
    d->fieldByName(QStringLiteral("NOME")).setValue(QStringLiteral("X"));
    d->post();
    const auto b1 = d->bookmark();
    d->next();
    const auto b2 = d->bookmark();
    d->deleteRecord();
    d->append();
    d->fieldByName(QStringLiteral("ID")).setValue(5);
    d->post();
    const auto b5 = d->bookmark();

    // Applied: the values become the original ones; a failed delete that
    // is cancelled brings the record back as it was read.
    d->changeApplied(b1);
    // Cancelling a failed delete brings back the record as read. Cancelling an insert removes the
    // row entirely, which is why ID 5 is no longer listed.
    d->changeCancelled(b2);
    d->changeCancelled(b5);
    QCOMPARE(ids(*d), (QList<int>{1, 2, 3, 4}));
    QCOMPARE(d->changeCount(), 0);
    d->first();
    // After changeApplied the written value "X" becomes the original, so oldValue reports it and
    // the row has nothing pending.
    QCOMPARE(d->fieldByName(QStringLiteral("NOME")).oldValue(), QVariant(QStringLiteral("X")));

    d->edit();
    d->fieldByName(QStringLiteral("NOME")).setValue(QStringLiteral("Z"));
    d->post();
    d->last();
    d->deleteRecord();
    // mergeChangeLog accepts every pending change at once. The deleted last row, ID 4, is gone for
    // good, and the edit "Z" becomes the new original.
    d->mergeChangeLog();
    QCOMPARE(d->changeCount(), 0);
    QCOMPARE(ids(*d), (QList<int>{1, 2, 3}));
    d->first();
    QCOMPARE(d->fieldByName(QStringLiteral("NOME")).oldValue(), QVariant(QStringLiteral("Z")));
}

void TstDataSet::semRegistroDeAlteracoes()
{
    auto d = padraoCarregado();
    // With logging off, edits, appends and deletes still change the rows, but nothing reaches the
    // log. The final count of 4 is the original 4 plus one appended minus one deleted.
    d->setLogChanges(false);
    d->edit();
    d->fieldByName(QStringLiteral("NOME")).setValue(QStringLiteral("X"));
    d->post();
    d->append();
    d->fieldByName(QStringLiteral("ID")).setValue(5);
    d->post();
    d->first();
    d->deleteRecord();
    QCOMPARE(d->changeCount(), 0);
    QCOMPARE(d->recordCount(), 4);
}

void TstDataSet::aplicarSemProvedor()
{
    auto d = padraoCarregado();
    // applyUpdates on a dataset with no provider raises a user error instead of doing nothing.
    QCOMPARE(mensagemDe([&] { d->applyUpdates(); }), QStringLiteral("DataSet sem provedor."));
}

void TstDataSet::textoVazioLidoNaoViraNulo()
{
    // Typing an empty text clears the field, but an empty text read from
    // the table is kept: the WHERE part of the update must match it.
    auto d = criarPadrao();
    // NOME and ATIVO are loaded as empty strings, not nulls, and NOME must still read as not null
    // afterwards.
    carregar(*d, {{1, QString(""), dec("1"), QVariant(), QVariant(), QString("")}});
    QVERIFY(!d->fieldByName(QStringLiteral("NOME")).isNull());
    d->edit();
    d->fieldByName(QStringLiteral("QT")).setValue(2);
    // setAsString with an empty text stores NULL. So ATIVO's new value is null even though its old
    // value is an empty string.
    d->fieldByName(QStringLiteral("ATIVO")).setAsString(QString());
    d->post();
    const auto p = d->pendingChanges();
    const DeltaRecord& delta = p.front().delta;
    // NOME is never touched, so it keeps its empty-string old value and gets no new value.
    QCOMPARE(delta.oldValue(QStringLiteral("NOME")), DeltaValue(QVariant(QString(""))));
    QVERIFY(!delta.newValue(QStringLiteral("NOME")).has_value());
    QVERIFY(delta.newValue(QStringLiteral("ATIVO")).has_value() && delta.newValue(QStringLiteral("ATIVO"))->isNull());
}

// --- values ----------------------------------------------------------------------------

void TstDataSet::conversoes_data()
{
    QTest::addColumn<FieldType>("tipo");
    QTest::addColumn<int>("tamanho");
    QTest::addColumn<QVariant>("entrada");
    QTest::addColumn<QVariant>("guardado");

    // Each case gives an input and the value expected in storage. Text inputs go through
    // setAsString and the locale. All other inputs go through setValue.
    QTest::newRow("decimal do local") << FieldType::Decimal << 2 << QVariant(QStringLiteral("1.234,56"))
                                      << dec("1234.56");
    QTest::newRow("decimal com ponto") << FieldType::Decimal << 2 << QVariant(QStringLiteral("1234.5"))
                                       << dec("1234.50");
    // A double input is rounded to the field's scale: 1.005 becomes 1.01 at scale 2.
    QTest::newRow("decimal arredonda") << FieldType::Decimal << 2 << QVariant(1.005) << dec("1.01");
    QTest::newRow("decimal de texto exato")
        << FieldType::Decimal << 2 << QVariant(QStringLiteral("2,675")) << dec("2.68");
    QTest::newRow("decimal negativo") << FieldType::Decimal << 3 << QVariant(QStringLiteral("-0,5")) << dec("-0.500");
    QTest::newRow("decimal de inteiro") << FieldType::Decimal << 2 << QVariant(7) << dec("7.00");
    // Text that is blank after trimming, such as a single space, is stored as NULL.
    QTest::newRow("texto vazio e nulo") << FieldType::Decimal << 2 << QVariant(QStringLiteral(" ")) << QVariant();
    QTest::newRow("real do local") << FieldType::Float << 0 << QVariant(QStringLiteral("2,5")) << QVariant(2.5);
    QTest::newRow("real com milhar") << FieldType::Float << 0 << QVariant(QStringLiteral("1.234.567,5"))
                                     << QVariant(1234567.5);
    // A decimal 0.10 assigned to a float field becomes the double 0.1.
    QTest::newRow("real de decimal") << FieldType::Float << 0 << dec("0.10") << QVariant(0.1);
    QTest::newRow("inteiro") << FieldType::Integer << 0 << QVariant(QStringLiteral(" 42 ")) << QVariant(42);
    QTest::newRow("inteiro de real inteiro") << FieldType::Integer << 0 << QVariant(3.0) << QVariant(3);
    QTest::newRow("inteiro grande") << FieldType::LargeInt << 0 << QVariant(QStringLiteral("9.000.000.000"))
                                    << QVariant(qlonglong(9000000000));
    QTest::newRow("texto") << FieldType::String << 5 << QVariant(QStringLiteral("abc"))
                           << QVariant(QStringLiteral("abc"));
    // A null QString on a String field is stored as NULL, the same as a blank decimal.
    QTest::newRow("texto vazio e nulo (texto)") << FieldType::String << 5 << QVariant(QString()) << QVariant();
    QTest::newRow("data e hora") << FieldType::DateTime << 0 << QVariant(QStringLiteral("10/05/2024 13:05"))
                                 << QVariant(dh(10, 5, 2024, 13, 5));
    QTest::newRow("data") << FieldType::DateTime << 0 << QVariant(QDate(2024, 5, 10)) << QVariant(dh(10, 5, 2024));
    QTest::newRow("data iso") << FieldType::DateTime << 0 << QVariant(QStringLiteral("2024-05-10T08:00:00"))
                              << QVariant(dh(10, 5, 2024, 8));
    QTest::newRow("logico T") << FieldType::Boolean << 0 << QVariant(QStringLiteral("T")) << QVariant(true);
    QTest::newRow("logico Não") << FieldType::Boolean << 0 << QVariant(QStringLiteral("Não")) << QVariant(false);
}

void TstDataSet::conversoes()
{
    QFETCH(FieldType, tipo);
    QFETCH(int, tamanho);
    QFETCH(QVariant, entrada);
    QFETCH(QVariant, guardado);
    DataSet d;
    Field& f = d.addField(QStringLiteral("V"), tipo, tamanho);
    d.open();
    d.append();
    // Only QString inputs take the text path. QDate, doubles, integers and decimals go through
    // setValue.
    if (entrada.typeId() == QMetaType::QString)
        f.setAsString(entrada.toString());
    else
        f.setValue(entrada);
    const QVariant v = f.value();
    if (guardado.isNull()) {
        QVERIFY(v.isNull());
    } else if (tipo == FieldType::Decimal) {
        const fb::Decimal esperado = guardado.value<fb::Decimal>();
        // Decimals are compared by their unscaled digits and scale instead of by variant equality.
        // For example, "1234.5" at scale 2 must store unscaled 123450 with scale 2.
        QCOMPARE(v.value<fb::Decimal>().unscaled(), esperado.unscaled());
        // The stored scale must equal the field's size, so 2 for most cases and 3 for the negative
        // case, where -0,5 becomes -0.500.
        QCOMPARE(v.value<fb::Decimal>().scale(), tamanho);
    } else {
        QCOMPARE(v, guardado);
    }
}

void TstDataSet::textoExibido_data()
{
    QTest::addColumn<FieldType>("tipo");
    QTest::addColumn<QVariant>("valor");
    QTest::addColumn<QString>("formato");
    QTest::addColumn<bool>("moeda");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("edicao");

    // displayText uses the display format, or the currency style when no format is set. text is
    // the editing text and ignores both, for example "1234,50" next to "1.234,50" or "R$
    // 1.234,50".
    QTest::newRow("decimal sem formato") << FieldType::Decimal << dec("1234.50") << "" << false << "1234,50"
                                         << "1234,50";
    QTest::newRow("decimal com formato") << FieldType::Decimal << dec("1234.5") << "#,###,##0.00" << false << "1.234,50"
                                         << "1234,50";
    QTest::newRow("moeda") << FieldType::Decimal << dec("1234.5") << "" << true << "R$ 1.234,50"
                           << "1234,50";
    // When both a format and the currency flag are set, the format wins. 0.5 with "0.0 %" shows
    // "0,5 %", while the edit text stays "0,5".
    QTest::newRow("formato vence moeda") << FieldType::Float << QVariant(0.5) << "0.0 %" << true << "0,5 %"
                                         << "0,5";
    QTest::newRow("real") << FieldType::Float << QVariant(-2.25) << "" << false << "-2,25"
                          << "-2,25";
    QTest::newRow("inteiro") << FieldType::Integer << QVariant(12345) << "" << false << "12345"
                             << "12345";
    // NULL shows as an empty string in both forms, whatever format or currency flag is set.
    QTest::newRow("nulo") << FieldType::Float << QVariant() << "0.00" << true << ""
                          << "";
    // With no format, dates display without seconds, but the edit text includes them.
    QTest::newRow("data padrao") << FieldType::DateTime << QVariant(dh(10, 5, 2024, 13, 5)) << "" << false
                                 << "10/05/2024 13:05"
                                 << "10/05/2024 13:05:00";
    QTest::newRow("data com formato") << FieldType::DateTime << QVariant(dh(10, 5, 2024)) << "dd/MM/yy" << false
                                      << "10/05/24"
                                      << "10/05/2024";
    QTest::newRow("logico") << FieldType::Boolean << QVariant(true) << "" << false << "Sim"
                            << "Sim";
}

void TstDataSet::textoExibido()
{
    QFETCH(FieldType, tipo);
    QFETCH(QVariant, valor);
    QFETCH(QString, formato);
    QFETCH(bool, moeda);
    QFETCH(QString, texto);
    QFETCH(QString, edicao);
    DataSet d;
    Field& f = d.addField(QStringLiteral("V"), tipo, tipo == FieldType::Decimal ? 2 : 0);
    f.setDisplayFormat(formato);
    f.setCurrency(moeda);
    d.open();
    d.append();
    f.setValue(valor);
    QCOMPARE(f.displayText(), texto);
    QCOMPARE(f.text(), edicao);
    // Numeric fields align right. Every other field type does not.
    QCOMPARE(bool(f.alignment() & Qt::AlignRight), f.isNumeric());

    // Once onGetText is set, it replaces both texts. Its bool argument is true for display and
    // false for editing, which the brackets and parentheses below tell apart.
    f.onGetText = [](const Field& campo, QString& t, bool exibir) {
        t = (exibir ? QStringLiteral("[%1]") : QStringLiteral("(%1)")).arg(campo.asString());
    };
    QCOMPARE(f.displayText(), QStringLiteral("[%1]").arg(f.asString()));
    QCOMPARE(f.text(), QStringLiteral("(%1)").arg(f.asString()));
}

// --- search and order -------------------------------------------------------------------

void TstDataSet::localizar_data()
{
    QTest::addColumn<QString>("campos");
    QTest::addColumn<QVariant>("valores");
    QTest::addColumn<bool>("semCaixa");
    QTest::addColumn<bool>("parcial");
    QTest::addColumn<int>("id");  // 0: not found

    // An ID of 0 in a case means the search must fail. Each search starts on the last row, ID 4.
    QTest::newRow("um campo") << "ID" << QVariant(3) << false << false << 3;
    QTest::newRow("lista de um") << "ID" << QVariant(QVariantList{4}) << false << false << 4;
    QTest::newRow("texto exato") << "NOME" << QVariant("ana") << false << false << 4;
    // The search starts from the first row, not from the cursor. A case-insensitive "ANA"
    // therefore finds ID 1 before ID 4.
    QTest::newRow("sem caixa acha o primeiro") << "NOME" << QVariant("ANA") << true << false << 1;
    QTest::newRow("caixa conta") << "NOME" << QVariant("ANA") << false << false << 0;
    QTest::newRow("parcial") << "NOME" << QVariant("Car") << false << true << 3;
    QTest::newRow("parcial sem caixa") << "NOME" << QVariant("BR") << true << true << 2;
    QTest::newRow("parcial nao vale sem opcao") << "NOME" << QVariant("Car") << false << false << 0;
    QTest::newRow("varios campos") << "NOME;ATIVO" << QVariant(QVariantList{"ana", "T"}) << true << false << 1;
    // Field names in the list are matched regardless of case and may have spaces after the
    // semicolon. The double -5.25 matches the decimal QT of ID 4.
    QTest::newRow("varios campos segundo") << "nome; qt" << QVariant(QVariantList{"ana", -5.25}) << true << false << 4;
    QTest::newRow("decimal de texto") << "QT" << QVariant("10") << false << false << 1;
    // A null search value matches a null field, and the first null QT belongs to ID 2.
    QTest::newRow("nulo") << "QT" << QVariant() << false << false << 2;
    // A value that cannot convert to the field's type makes the search fail quietly, not throw.
    QTest::newRow("valor de outro tipo") << "ID" << QVariant("abc") << false << false << 0;
}

void TstDataSet::localizar()
{
    QFETCH(QString, campos);
    QFETCH(QVariant, valores);
    QFETCH(bool, semCaixa);
    QFETCH(bool, parcial);
    QFETCH(int, id);
    auto d = padraoCarregado();
    d->last();
    const bool achou = d->locate(campos, valores, semCaixa, parcial);
    QCOMPARE(achou, id != 0);
    // A failed locate leaves the cursor on the last row, ID 4, where the test put it.
    QCOMPARE(d->fieldByName(QStringLiteral("ID")).asInteger(), id != 0 ? id : 4);  // not found: stays
}

void TstDataSet::consultar()
{
    auto d = padraoCarregado();
    // lookup returns the result field's value. With several result fields, as in the next call, it
    // returns a list with values in the same order.
    QCOMPARE(d->lookup(QStringLiteral("ID"), 3, QStringLiteral("NOME")), QVariant(QStringLiteral("Carla")));
    QCOMPARE(d->lookup(QStringLiteral("NOME;ATIVO"), QVariantList{QStringLiteral("ana"), QStringLiteral("T")},
                       QStringLiteral("ID;PRECO")),
             QVariant(QVariantList{4, 3.0}));
    QVERIFY(d->lookup(QStringLiteral("ID"), 9, QStringLiteral("NOME")).isNull());
    // lookup leaves the cursor where it was, even after a match.
    QCOMPARE(d->recNo(), 1);
    // When the number of fields and values differ, the call raises an error stating both counts
    // instead of returning false.
    QCOMPARE(mensagemDe([&] { d->locate(QStringLiteral("ID;NOME"), 1); }),
             QStringLiteral("A busca tem 2 campos e 1 valores."));
}

void TstDataSet::indices()
{
    auto d = padraoCarregado();
    QVERIFY(d->locate(QStringLiteral("ID"), 2));
    d->setIndexFieldNames(QStringLiteral("ATIVO;NOME"));
    // NULL first; stable: the record stays current.
    QCOMPARE(ids(*d), (QList<int>{3, 2, 4, 1}));
    // Changing the index keeps the same record current, so the cursor follows ID 2 to its new
    // position.
    QCOMPARE(d->fieldByName(QStringLiteral("ID")).asInteger(), 2);

    // The third member names the descending fields, so QT sorts descending inside ATIVO ascending.
    d->addIndex(DataSet::IndexDef{QStringLiteral("ixQt"), QStringLiteral("ATIVO;QT"), QStringLiteral("QT"), false});
    d->setIndexName(QStringLiteral("ixQt"));
    QCOMPARE(d->indexFieldNames(), QString());
    // ATIVO null (ID 3) comes first, then "F" (ID 2). Inside "T", QT 10.00 (ID 1) comes before
    // -5.25 (ID 4). Choosing a named index clears indexFieldNames.
    QCOMPARE(ids(*d), (QList<int>{3, 2, 1, 4}));  // QT descending inside ATIVO, NULL last when descending

    // The index name DEFAULT_ORDER gives back the load order.
    d->setIndexName(QStringLiteral("DEFAULT_ORDER"));
    QCOMPARE(ids(*d), (QList<int>{1, 2, 3, 4}));

    // After a failed change the current order stays, as the ids check below confirms.
    QCOMPARE(mensagemDe([&] { d->setIndexName(QStringLiteral("nada")); }),
             QStringLiteral("Índice nada não encontrado."));
    QCOMPARE(mensagemDe([&] { d->setIndexFieldNames(QStringLiteral("NOME;XX")); }),
             QStringLiteral("Campo XX não encontrado."));
    QCOMPARE(ids(*d), (QList<int>{1, 2, 3, 4}));

    // An index kept across close and open, as lists reopen with the user's sort.
    d->setIndexName(QStringLiteral("ixQt"));
    d->close();
    carregar(*d, kLinhas);
    // The named index survives close and reload, and it is applied to the new rows as they load.
    QCOMPARE(ids(*d), (QList<int>{3, 2, 1, 4}));
    d->deleteIndex(QStringLiteral("ixQt"));
    // Deleting the active index clears indexName and brings back the load order.
    QCOMPARE(d->indexName(), QString());
    QCOMPARE(ids(*d), (QList<int>{1, 2, 3, 4}));
}

void TstDataSet::indiceSemCaixaEAcentos()
{
    DataSet d;
    d.addField(QStringLiteral("NOME"), FieldType::String, 20);
    carregar(d, {{QStringLiteral("banana")},
                 {QStringLiteral("Ácido")},
                 {QStringLiteral("abacate")},
                 {QStringLiteral("Zinco")},
                 {QStringLiteral("Acerola")}});
    auto nomes = [&] {
        QStringList r;
        for (int i = 0; i < d.recordCount(); ++i)
            d.readRow(i, [&] { r << d.field(0).asString(); });
        return r;
    };
    // With the last member true, the test expects case and accents to be ignored when sorting.
    // "Ácido" lands between "Acerola" and "banana" instead of after "Zinco".
    d.addIndex(DataSet::IndexDef{QStringLiteral("ix"), QStringLiteral("NOME"), QString(), true});
    d.setIndexName(QStringLiteral("ix"));
    QCOMPARE(nomes(), (QStringList{"abacate", "Acerola", "Ácido", "banana", "Zinco"}));
    // Adding an index with an existing name replaces it. Because it is active, the new definition,
    // with NOME descending, takes effect at once and reverses the order.
    d.addIndex(DataSet::IndexDef{QStringLiteral("ix"), QStringLiteral("NOME"), QStringLiteral("NOME"), true});
    QCOMPARE(nomes(), (QStringList{"Zinco", "banana", "Ácido", "Acerola", "abacate"}));
}

void TstDataSet::novoRegistroVaiParaSeuLugar()
{
    auto d = padraoCarregado();
    d->setIndexFieldNames(QStringLiteral("NOME"));
    d->append();
    d->fieldByName(QStringLiteral("ID")).setValue(7);
    d->fieldByName(QStringLiteral("NOME")).setValue(QStringLiteral("Beto"));
    // While the new row is being typed it sits at the end, row 5, even though an index is active.
    // It moves only on post.
    QCOMPARE(d->recNo(), 5);  // at the end while being typed
    d->post();
    QCOMPARE(d->fieldByName(QStringLiteral("ID")).asInteger(), 7);
    // After post the row is sorted by NOME into third place, and the cursor follows it there.
    QCOMPARE(ids(*d), (QList<int>{4, 1, 7, 2, 3}));
    QCOMPARE(d->recNo(), 3);
    d->setIndexFieldNames(QString());
    // With no index, the appended row goes back to last place in load order.
    QCOMPARE(ids(*d), (QList<int>{1, 2, 3, 4, 7}));  // appended: last in the default order
}

// --- filters -------------------------------------------------------------------------------

void TstDataSet::filtros_data()
{
    QTest::addColumn<QString>("expressao");
    QTest::addColumn<QList<int>>("esperado");

    // Each case lists the IDs expected to pass, in load order. Row 5 is added by the test with
    // everything null except NOME and status 3.
    QTest::newRow("maior que zero") << "Qt > 0" << QList<int>{1};
    QTest::newRow("status igual") << "FORM_OTIMIZSTATUS = 1" << QList<int>{1, 3};
    // A comparison with a null field is false, so "<> 0" keeps only the non-null, non-zero QT
    // rows, IDs 1 and 4.
    QTest::newRow("diferente exclui nulos") << "qt <> 0" << QList<int>{1, 4};
    // NOT turns false into true even when the false came from a null. IDs 2 and 5 (null QT) are
    // therefore included along with 3 and 4.
    QTest::newRow("not inclui nulos") << "NOT (QT > 0)" << QList<int>{2, 3, 4, 5};
    QTest::newRow("is null") << "QT IS NULL" << QList<int>{2, 5};
    QTest::newRow("is not null") << "qt is not null" << QList<int>{1, 3, 4};
    // "= NULL" behaves like IS NULL here, which is not how SQL treats it.
    QTest::newRow("igual a null") << "QT = NULL" << QList<int>{2, 5};
    QTest::newRow("texto diferencia caixa") << "NOME = 'ana'" << QList<int>{4};
    QTest::newRow("texto com apostrofo") << "NOME = 'D''Ávila'" << QList<int>{5};
    QTest::newRow("texto menor") << "NOME < 'B'" << QList<int>{1};
    QTest::newRow("e ou parenteses") << "(ID = 1 OR ID >= 4) AND ATIVO = 'T'" << QList<int>{1, 4};
    // AND binds tighter than OR. The expression reads as ID = 2 OR (ID = 3 AND ATIVO = 'T'), and
    // ID 3 has null ATIVO, so only ID 2 passes.
    QTest::newRow("precedencia do and") << "ID = 2 OR ID = 3 AND ATIVO = 'T'" << QList<int>{2};
    QTest::newRow("decimal exato") << "QT = 10" << QList<int>{1};
    QTest::newRow("decimal negativo") << "QT <= -5.25" << QList<int>{4};
    // The literal is not rounded to the field's scale, so 10.001 does not match QT 10.00.
    QTest::newRow("decimal sem arredondar") << "QT = 10.001" << QList<int>{};
    QTest::newRow("real") << "PRECO >= 2" << QList<int>{2, 4};
    // A quoted date literal is parsed with the locale. Only IDs 3 (2023) and 4 (2022) fall before
    // 2024, and the rows with null dates are excluded.
    QTest::newRow("data") << "DATA < '01/01/2024'" << QList<int>{3, 4};
    QTest::newRow("logico") << "SEL = TRUE" << QList<int>{1};
    QTest::newRow("nao marcado inclui nulo") << "not (SEL = TRUE)" << QList<int>{2, 3, 4, 5};
    QTest::newRow("flag com true") << "ATIVO = TRUE" << QList<int>{1, 4};
    QTest::newRow("campo entre colchetes") << "[id] = 3" << QList<int>{3};
    // Both sides can be fields. No row has an ID below its status: 1<1, 2<2, 3<1, 4<0 and 5<3 are
    // all false.
    QTest::newRow("campo com campo") << "ID < FORM_OTIMIZSTATUS" << QList<int>{};
}

void TstDataSet::filtros()
{
    QFETCH(QString, expressao);
    QFETCH(QList<int>, esperado);
    auto d = criarPadrao();
    // The extra integer column gets the status values below: 1, 2, 1, 0 for IDs 1 to 4 and 3 for
    // row 5.
    d->addField(QStringLiteral("FORM_OTIMIZSTATUS"), FieldType::Integer);
    // SEL is an InternalCalc boolean. The calculation sets it to true only on ID 1 and leaves it
    // null elsewhere, which the "logico" cases depend on.
    d->addField(QStringLiteral("SEL"), FieldType::Boolean, 0, FieldKind::InternalCalc);
    d->onCalcFields = [](DataSet& ds) {
        Field& sel = ds.fieldByName(QStringLiteral("SEL"));
        if (sel.isNull() && ds.fieldByName(QStringLiteral("ID")).asInteger() == 1)
            sel.setValue(true);
    };
    QList<QVector<QVariant>> linhas;
    // Each fixture row is copied and gets its status appended as the last value, matching the
    // field order.
    const QList<int> status{1, 2, 1, 0};
    for (int i = 0; i < kLinhas.size(); ++i)
        linhas << (QVector<QVariant>(kLinhas.at(i)) << status.at(i));
    linhas << QVector<QVariant>{5, QStringLiteral("D'Ávila"), QVariant(), QVariant(), QVariant(), QVariant(), 3};
    // The filter is set before the fields exist in an open dataset.
    d->setFilter(expressao);
    // The filter is set while the dataset has no rows, and it is applied as rows load. Field names
    // are only looked up then, when the fields exist.
    d->setFiltered(true);
    carregar(*d, linhas);
    QCOMPARE(ids(*d), esperado);
    // The cursor starts on the first visible row, or recNo is 0 when nothing passes.
    QCOMPARE(d->recNo(), esperado.isEmpty() ? 0 : 1);
    d->setFiltered(false);
    // Turning the filter off shows all five loaded rows again.
    QCOMPARE(d->recordCount(), 5);
}

void TstDataSet::filtroInvalido_data()
{
    QTest::addColumn<QString>("expressao");
    QTest::addColumn<QString>("mensagem");
    // Error positions are 1-based. For a missing operand they point one past the end: "QT >" has 4
    // characters and reports position 5.
    QTest::newRow("sem valor") << "QT >"
                               << "Expressão de filtro inválida: expressão incompleta na posição 5.";
    QTest::newRow("sem operador") << "QT 1"
                                  << "Expressão de filtro inválida: esperado um operador de comparação na posição 4.";
    QTest::newRow("parentese aberto") << "(ID = 1"
                                      << "Expressão de filtro inválida: esperado \")\" na posição 8.";
    QTest::newRow("texto aberto") << "NOME = 'abc"
                                  << "Expressão de filtro inválida: texto sem o apóstrofo final na posição 8.";
    QTest::newRow("sobra") << "ID = 1 2"
                           << "Expressão de filtro inválida: \"2\" inesperado na posição 8.";
    // The offending character is named and its position given: "#" is the 6th character.
    QTest::newRow("caractere") << "ID = #1"
                               << "Expressão de filtro inválida: caractere inesperado \"#\" na posição 6.";
    QTest::newRow("and solto") << "ID = 1 AND"
                               << "Expressão de filtro inválida: expressão incompleta na posição 11.";
    QTest::newRow("is sem null") << "QT IS 1"
                                 << "Expressão de filtro inválida: esperado NULL depois de IS na posição 7.";
    // An unknown field name is reported by name, with no position.
    QTest::newRow("campo desconhecido") << "XYZ = 1"
                                        << "Expressão de filtro inválida: campo \"XYZ\" não encontrado.";
    QTest::newRow("texto em campo numerico")
        << "QT = 'abc'"
        << "Expressão de filtro inválida: \"abc\" não é um valor válido para o campo \"Quantidade\".";
}

void TstDataSet::filtroInvalido()
{
    QFETCH(QString, expressao);
    QFETCH(QString, mensagem);
    auto d = padraoCarregado();
    d->setFilter(QStringLiteral("ID > 2"));
    d->setFiltered(true);
    // A bad expression raises an error and leaves the previous filter text and its result in
    // force.
    QCOMPARE(mensagemDe([&] { d->setFilter(expressao); }), mensagem);
    // The filter in force stays.
    QCOMPARE(d->filter(), QStringLiteral("ID > 2"));
    // "ID > 2" still applies after the failure, so only IDs 3 and 4 are visible.
    QCOMPARE(ids(*d), (QList<int>{3, 4}));
}

void TstDataSet::filtroDeEvento()
{
    auto d = padraoCarregado();
    // The callback sees each candidate row through fieldByName. startsWith is case-sensitive, so
    // only ID 4, the lower-case name, passes.
    d->onFilterRecord = [](DataSet& ds) { return ds.fieldByName(QStringLiteral("NOME")).asString().startsWith(u'a'); };
    d->setFiltered(true);
    QCOMPARE(ids(*d), (QList<int>{4}));
    d->setFilter(QStringLiteral("ID = 1"));  // both apply
    // With both a filter text and a callback, a row must pass both. ID 1 fails the callback, so
    // nothing is visible.
    QCOMPARE(ids(*d), (QList<int>{}));
    d->setFilter(QString());
    d->edit();
    d->fieldByName(QStringLiteral("NOME")).setValue(QStringLiteral("Bia"));
    // Posting re-checks the filter. The edited row no longer starts with "a", so it drops out and
    // leaves the view empty.
    d->post();  // no longer passes: leaves the view
    QCOMPARE(d->recordCount(), 0);
    d->setFiltered(false);
    // Unfiltering shows all four rows again, including the edited one.
    QCOMPARE(d->recordCount(), 4);
}

// Switching a filter reuses the index order; rows added, moved or deleted
// in between still land where the index puts them.
void TstDataSet::filtroSegueOrdemAposAlteracoes()
{
    auto d = padraoCarregado();
    d->setIndexFieldNames(QStringLiteral("PRECO"));
    d->onFilterRecord = [](DataSet& ds) { return ds.fieldByName(QStringLiteral("ID")).asInteger() != 2; };
    d->setFiltered(true);
    // PRECO ascending puts null first: ID 3 (null), ID 1 (1.5), ID 2 (2.0), ID 4 (3.0). The
    // callback then hides ID 2.
    QCOMPARE(ids(*d), (QList<int>{3, 1, 4}));
    d->setFiltered(false);
    d->append();
    d->fieldByName(QStringLiteral("ID")).setValue(9);
    d->fieldByName(QStringLiteral("PRECO")).setValue(0.5);
    d->post();
    QVERIFY(d->locate(QStringLiteral("ID"), 4));
    d->edit();
    d->fieldByName(QStringLiteral("PRECO")).setValue(1.0);
    d->post();
    QVERIFY(d->locate(QStringLiteral("ID"), 1));
    d->deleteRecord();
    // Each change is placed by PRECO: ID 9 at 0.5 goes after null ID 3, ID 4 is moved to 1.0 and
    // lands before ID 2 at 2.0, and ID 1 is gone.
    QCOMPARE(ids(*d), (QList<int>{3, 9, 4, 2}));
    d->setFiltered(true);
    // The filtered view keeps the same order and only hides ID 2.
    QCOMPARE(ids(*d), (QList<int>{3, 9, 4}));
    d->setFiltered(false);
    QCOMPARE(ids(*d), (QList<int>{3, 9, 4, 2}));
}

// --- calculated fields, bookmarks, controls ---------------------------------------------------

void TstDataSet::camposCalculados()
{
    auto d = criarPadrao();
    // A Calculated field holds no loaded data. Its value comes only from onCalcFields, and the
    // test expects it to refuse direct assignment.
    Field& total = d->addField(QStringLiteral("TOTAL"), FieldType::Float, 0, FieldKind::Calculated);
    int chamadas = 0;
    d->onCalcFields = [&](DataSet& ds) {
        ++chamadas;
        const Field& qt = ds.fieldByName(QStringLiteral("QT"));
        if (!qt.isNull())
            ds.fieldByName(QStringLiteral("TOTAL"))
                .setValue(qt.asFloat() * ds.fieldByName(QStringLiteral("PRECO")).asFloat());
    };
    carregar(*d, kLinhas);
    // The calculation runs at least once for each loaded row. The exact count is not fixed.
    QVERIFY(chamadas >= 4);
    QList<QVariant> totais;
    for (int i = 0; i < d->recordCount(); ++i)
        d->readRow(i, [&] { totais << total.value(); });
    // TOTAL is QT times PRECO. For ID 1 that is 10.00 × 1.5 = 15.0, and for ID 4 it is -5.25 × 3.0
    // = -15.75. ID 2 has null QT, so TOTAL is left null. ID 3 has null PRECO, which reads as 0, so
    // TOTAL is 0.0.
    QCOMPARE(totais, (QList<QVariant>{15.0, QVariant(), 0.0, -15.75}));

    QCOMPARE(mensagemDe([&] {
                 d->edit();
                 total.setValue(1.0);
             }),
             QStringLiteral("O campo \"TOTAL\" é calculado e não pode ser alterado."));
    // Changing QT during the edit recomputes TOTAL at once: 2 × 1.5 = 3.0.
    d->fieldByName(QStringLiteral("QT")).setValue(2);  // recomputed while editing
    QCOMPARE(total.asFloat(), 3.0);
    d->cancel();
    // cancel restores the row as read, and TOTAL goes back to 15.0.
    QCOMPARE(total.asFloat(), 15.0);

    // Sorting on a calculated column works on the computed values.
    d->setIndexFieldNames(QStringLiteral("TOTAL"));
    // The sort uses the computed values with null first: null (ID 2), -15.75 (ID 4), 0.0 (ID 3),
    // 15.0 (ID 1).
    QCOMPARE(ids(*d), (QList<int>{2, 4, 3, 1}));

    // A data field cannot be set from the calculation.
    d->onCalcFields = [](DataSet& ds) { ds.fieldByName(QStringLiteral("NOME")).setValue(QStringLiteral("x")); };
    // Moving the cursor runs the calculation for the new row, and the assignment to the data field
    // NOME there raises a user error.
    QVERIFY(!mensagemDe([&] { d->next(); }).isEmpty());
}

void TstDataSet::calculadoInternoEditavel()
{
    auto d = criarPadrao();
    // Unlike Calculated, an InternalCalc value is stored per row and can be assigned while
    // editing.
    Field& sel = d->addField(QStringLiteral("SEL"), FieldType::Boolean, 0, FieldKind::InternalCalc);
    d->onCalcFields = [](DataSet& ds) {
        Field& s = ds.fieldByName(QStringLiteral("SEL"));
        // The check for null means the default is set only when the row has no value yet. Later
        // runs keep the value the user assigned.
        if (s.isNull())
            s.setValue(false);  // once, when the row is read
    };
    carregar(*d, kLinhas);
    d->setRecNo(2);
    d->edit();
    // Posting a change to SEL alone does not touch the change log.
    sel.setValue(true);
    d->post();
    d->first();
    d->setRecNo(2);
    QCOMPARE(sel.value(), QVariant(true));  // stored, not recomputed away
    QCOMPARE(d->changeCount(), 0);  // not part of the change to write
    d->edit();
    sel.setValue(false);
    d->fieldByName(QStringLiteral("NOME")).setValue(QStringLiteral("B"));
    d->post();
    const auto p = d->pendingChanges();
    QCOMPARE(p.size(), std::size_t(1));
    const DeltaRecord& delta = p.front().delta;
    // SEL is left out of the delta entirely, with neither an old nor a new value, even when it
    // changes together with a data field.
    QVERIFY(!delta.newValue(QStringLiteral("SEL")).has_value());
    QVERIFY(!delta.oldValue(QStringLiteral("SEL")).has_value());
}

void TstDataSet::marcadoresSobrevivem()
{
    auto d = padraoCarregado();
    QVERIFY(d->locate(QStringLiteral("ID"), 3));
    const auto b3 = d->bookmark();
    d->setIndexFieldNames(QStringLiteral("NOME"));
    d->first();
    // A bookmark still points to the same record after the order changes.
    d->gotoBookmark(b3);
    QCOMPARE(d->fieldByName(QStringLiteral("ID")).asInteger(), 3);
    // rowOf returns a 0-based row, so it is recNo - 1, and bookmarkAt is its inverse.
    QCOMPARE(d->rowOf(b3), d->recNo() - 1);
    QCOMPARE(d->bookmarkAt(d->recNo() - 1), b3);

    d->setFilter(QStringLiteral("ID <> 3"));
    d->setFiltered(true);
    // A record hidden by the filter has a bookmark that is invalid for now. rowOf returns -1 for
    // it, and gotoBookmark raises "not found" instead of showing the hidden record.
    QVERIFY(!d->bookmarkValid(b3));
    QCOMPARE(d->rowOf(b3), -1);
    QCOMPARE(mensagemDe([&] { d->gotoBookmark(b3); }), QStringLiteral("Registro não encontrado."));
    d->setFiltered(false);
    QVERIFY(d->bookmarkValid(b3));
    d->gotoBookmark(b3);
    QCOMPARE(d->fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("Carla"));
    // Asking for a row past the end gives kNoBookmark rather than an error.
    QCOMPARE(d->bookmarkAt(99), DataSet::kNoBookmark);
}

void TstDataSet::desligarControles()
{
    auto d = padraoCarregado();
    QSignalSpy reset(d.get(), &DataSet::layoutReset);
    QSignalSpy rolou(d.get(), &DataSet::scrolled);
    QSignalSpy estado(d.get(), &DataSet::stateChanged);
    QSignalSpy linha(d.get(), &DataSet::recordChanged);
    int rolagens = 0;
    d->afterScroll = [&](DataSet&) { ++rolagens; };

    // Disabling is counted, so two calls need two enableControls before signals flow again.
    d->disableControls();
    d->disableControls();
    d->next();
    d->edit();
    d->fieldByName(QStringLiteral("NOME")).setValue(QStringLiteral("x"));
    d->setIndexFieldNames(QStringLiteral("NOME"));
    d->enableControls();
    // One enable after two disables still leaves controls off. None of the four signals fired
    // during the next, edit, field change or reindex.
    QVERIFY(d->controlsDisabled());
    QCOMPARE(reset.count() + rolou.count() + estado.count() + linha.count(), 0);
    // Only the signals are held back. Dataset events such as afterScroll still run while controls
    // are disabled.
    QVERIFY(rolagens > 0);  // the dataset's own events still run
    d->enableControls();
    QVERIFY(!d->controlsDisabled());
    // The final enable emits a single layoutReset for everything that happened meanwhile, and it
    // sends no scrolled signal.
    QCOMPARE(reset.count(), 1);
    QCOMPARE(rolou.count(), 0);
    // Extra enables do not drive the count below zero or emit again.
    d->enableControls();  // one too many changes nothing
    QCOMPARE(reset.count(), 1);

    d->first();
    QCOMPARE(rolou.count(), 1);
    d->edit();
    QCOMPARE(estado.count(), 1);
    d->fieldByName(QStringLiteral("NOME")).setValue(QStringLiteral("y"));
    QCOMPARE(linha.count(), 1);
    // recordChanged carries the current row as a 0-based index, so it equals recNo - 1.
    QCOMPARE(linha.first().first().toInt(), d->recNo() - 1);
}

QTEST_GUILESS_MAIN(TstDataSet)
#include "tst_dataset.moc"
