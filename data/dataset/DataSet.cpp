#include "data/dataset/DataSet.h"

#include "data/EUserException.h"
#include "data/dataset/ComparacaoValores.h"
#include "data/dataset/FiltroExpressao.h"
#include "data/dataset/Provider.h"
#include "data/firebird/Decimal.h"

#include <QBitArray>
#include <QCollator>
#include <QLocale>
#include <QScopedValueRollback>
#include <QVariantMap>

#include <algorithm>

namespace ds {

namespace {

// This name in any case, or an empty name, means "no named index": the order then comes from the
// index field names.
const QString kDefaultOrder = QStringLiteral("DEFAULT_ORDER");

// Splits a ';'-separated list, trimming each name and dropping empty ones: " A; ;B " gives
// ["A","B"]. Case is kept; callers compare names case-insensitively.
QStringList dividirNomes(const QString& nomes)
{
    QStringList r;
    for (const QString& n : nomes.split(u';')) {
        const QString t = n.trimmed();
        if (!t.isEmpty())
            r << t;
    }
    return r;
}

// True for "" and for DEFAULT_ORDER in any case; used both to choose the order and to refuse an
// index with that name.
bool ehOrdemPadrao(const QString& nome)
{
    return nome.isEmpty() || nome.compare(kDefaultOrder, Qt::CaseInsensitive) == 0;
}

}  // namespace

// Private state of a DataSet; reaches the public members through q.
struct DataSet::Impl {
    struct Registro {
        // Taken from proximoId, which only grows (beginLoad does not reset it), so bookmarks are
        // not reused while the dataset lives.
        Bookmark id = kNoBookmark;
        QVector<QVariant> valores;
        QVector<QVariant> originais;  // valid when temOriginais
        // Set on the first logged modify or delete; `originais` then holds the values from before
        // the first change, which restoring and the delta compare against.
        bool temOriginais = false;
        UpdateStatus status = UpdateStatus::Unmodified;
        // One bit per field index, set by gravarCampo; for an inserted record the delta sends only
        // fields whose bit is set.
        QBitArray atribuidos;  // inserted: fields assigned since the insert
        // Orders inserts and modifications in pendingChanges; 0 means no sequence yet.
        qint64 seqLog = 0;  // when the pending change was first made
        // Orders deletions in pendingChanges and deletedRecords; 0 when not deleted.
        qint64 seqExclusao = 0;
        bool novo = false;  // being inserted, not posted yet
    };

    // What the fields read while a row is drawn, filtered or calculated.
    struct Contexto {
        // The record whose values are read; registroDaLeitura hands it to valorAntigo.
        const Registro* registro = nullptr;
        // Non-null means the context is active. For a calculation it may point at the edit buffer
        // rather than the record's own values.
        QVector<QVariant>* valores = nullptr;
    };

    // Restores the previous context, not an empty one, so a handler that reads another row
    // (readRow inside a filter, say) can nest.
    class Troca {  // sets a context for one scope
    public:
        Troca(Contexto& alvo, Contexto novo) : m_alvo(alvo), m_antes(alvo) { alvo = novo; }
        ~Troca() { m_alvo = m_antes; }
        Troca(const Troca&) = delete;
        Troca& operator=(const Troca&) = delete;

    private:
        Contexto& m_alvo;
        Contexto m_antes;
    };

    // One sort key: field slot, type for comparison, and descending flag.
    struct Chave {
        int campo;
        FieldType tipo;
        bool desc;
    };

    explicit Impl(DataSet* dono) : q(dono) {}

    DataSet* q;
    std::vector<std::unique_ptr<Registro>> todos;  // load/append order, deletions included
    QVector<Registro*> visao;  // filtered and sorted
    // Every record in index order, unfiltered: a filter change only picks
    // from it instead of sorting again. Dropped whenever records come or go.
    QVector<Registro*> ordem;
    // Reset whenever records are added or removed or the order changes; reconstruir reuses `ordem`
    // for a filter-only rebuild only while this is true.
    bool ordemValida = false;
    // Row in `visao` of the current record, -1 when the view is empty.
    int pos = -1;
    // bof/eof are set by moves; the public bof()/eof() also report true whenever the view is
    // empty.
    bool bof = true;
    bool eof = true;

    // Record being edited or inserted, null in Browse. Its own values stay untouched until post
    // copies the buffer in.
    Registro* editado = nullptr;
    // Working copy of the edited record's values: valorCampo reads it in Edit/Insert and
    // gravarCampo writes it.
    QVector<QVariant> buffer;
    // Assigned bits for the current edit; post copies them onto the record.
    QBitArray bufferAtribuidos;

    Bookmark proximoId = 1;
    // One clock for both seqLog and seqExclusao, so inserts, modifications and deletions are
    // numbered in a single order.
    qint64 proximaSeq = 1;

    // `leitura` is active while rows are read (readRow, onFilterRecord), `calculo` while
    // onCalcFields runs. valorCampo checks `calculo` first, so a calculation handler sees the
    // values it is filling.
    Contexto leitura;
    Contexto calculo;
    // Field slot and proposed value while that field's onValidate runs; -1 when no field is being
    // validated.
    int validandoCampo = -1;
    QVariant validandoValor;

    std::unique_ptr<FiltroExpressao> filtro;
    QString indexFields;
    QVariantMap params;
    // State when controls were first disabled; enableControls emits stateChanged only if it
    // differs.
    DataSetState estadoAoDesligar = DataSetState::Inactive;

    // --- helpers -----------------------------------------------------------
    bool editando() const { return q->m_state == DataSetState::Edit || q->m_state == DataSetState::Insert; }
    // While the disable counter is above zero, nothing here emits a signal.
    bool avisos() const { return q->m_controlesDesligados == 0; }

    // Null when the cursor is off the view (pos -1).
    Registro* atual() const { return pos >= 0 && pos < visao.size() ? visao.at(pos) : nullptr; }

    void exigirAtivo() const
    {
        if (!q->active())
            throw EUserException(QStringLiteral("Operação não permitida: o conjunto de dados está fechado."));
    }

    // Handlers are optional: an empty std::function is skipped.
    static void chamar(const Handler& h, DataSet& ds)
    {
        if (h)
            h(ds);
    }

    std::unique_ptr<Registro> novoRegistro()
    {
        auto r = std::make_unique<Registro>();
        r->id = proximoId++;
        r->valores.resize(int(q->m_campos.size()));
        return r;
    }

    Registro* porId(Bookmark b) const
    {
        for (const auto& r : todos) {
            if (r->id == b)
                return r.get();
        }
        return nullptr;
    }

    void apagar(Registro* r)
    {
        visao.removeAll(r);
        auto it = std::find_if(todos.begin(), todos.end(), [r](const auto& p) { return p.get() == r; });
        if (it != todos.end())
            todos.erase(it);
        ordemValida = false;
    }

    // Only data fields are compared, so a post that changed nothing but calculated or other fields
    // logs no change.
    bool dadosIguais(const QVector<QVariant>& a, const QVector<QVariant>& b) const
    {
        for (const auto& f : q->m_campos) {
            if (f->kind() == FieldKind::Data && !valoresIguais(f->type(), a.at(f->index()), b.at(f->index())))
                return false;
        }
        return true;
    }

    // Forgets every pending change of r; its current values become the new baseline.
    void limparLog(Registro* r)
    {
        r->status = UpdateStatus::Unmodified;
        r->temOriginais = false;
        r->originais.clear();
        r->atribuidos.clear();
        r->seqLog = 0;
        r->seqExclusao = 0;
    }

    // Back to the values read or last applied (keeps the internally
    // calculated values, which are not part of the change).
    void restaurarOriginais(Registro* r)
    {
        // Without originals (never modified, or inserted) the values stay as they are; only the
        // log and the calculated fields are reset.
        if (r->temOriginais) {
            for (const auto& f : q->m_campos) {
                if (f->kind() == FieldKind::Data)
                    r->valores[f->index()] = r->originais.at(f->index());
            }
        }
        limparLog(r);
        calcular(r->valores, r);
    }

    // Clears each Calculated field first, so one the handler leaves unset stays NULL. Returns
    // early with no handler or when every field is a data field. The handler runs with `calculo`
    // aimed at `valores`, which gravarCampo then writes into.
    void calcular(QVector<QVariant>& valores, const Registro* r)
    {
        if (!q->onCalcFields)
            return;
        bool algum = false;
        for (const auto& f : q->m_campos) {
            if (f->kind() == FieldKind::Calculated)
                valores[f->index()] = QVariant();
            algum = algum || f->kind() != FieldKind::Data;
        }
        if (!algum)
            return;
        Troca t(calculo, Contexto{r, &valores});
        q->onCalcFields(*q);
    }

    // The expression filter is checked first, then onFilterRecord reading r's own values; both
    // must accept. m_filtrado is not checked here: callers do that.
    bool passaFiltro(Registro* r)
    {
        if (filtro && !filtro->aceita(r->valores))
            return false;
        if (q->onFilterRecord) {
            Troca t(leitura, Contexto{r, &r->valores});
            return q->onFilterRecord(*q);
        }
        return true;
    }

    // Keys come from the named index when m_indexName is set, else from the index field names; a
    // name that matches no index gives no keys, so rows keep load order. Each name goes through
    // fieldByName, which throws on an unknown field, and trocarOrdem relies on that throw to
    // restore the previous order. A field sorts descending when it appears, in any case, in
    // descFields.
    QVector<Chave> chavesDoIndice() const
    {
        QString campos;
        QString desc;
        if (!ehOrdemPadrao(q->m_indexName)) {
            for (const auto& def : q->m_indices) {
                if (def.name.compare(q->m_indexName, Qt::CaseInsensitive) == 0) {
                    campos = def.fields;
                    desc = def.descFields;
                }
            }
        } else {
            campos = indexFields;
        }
        const QStringList descendentes = dividirNomes(desc);
        QVector<Chave> chaves;
        for (const QString& nome : dividirNomes(campos)) {
            const Field& f = q->fieldByName(nome);
            const bool d = std::any_of(descendentes.begin(), descendentes.end(),
                                       [&](const QString& n) { return n.compare(nome, Qt::CaseInsensitive) == 0; });
            chaves.push_back(Chave{f.index(), f.type(), d});
        }
        return chaves;
    }

    // Decides in post whether a re-sort is needed, comparing only the key fields, case-sensitively
    // and without a collator.
    bool mudouChave(const QVector<QVariant>& antes, const QVector<QVariant>& depois) const
    {
        for (const Chave& k : chavesDoIndice()) {
            if (compararValores(k.tipo, antes.at(k.campo), depois.at(k.campo)) != 0)
                return true;
        }
        return false;
    }

    // Case rule of the named index in use; field-name orders are always case-sensitive.
    bool indiceSemCaixa() const
    {
        if (ehOrdemPadrao(q->m_indexName))
            return false;
        for (const auto& def : q->m_indices) {
            if (def.name.compare(q->m_indexName, Qt::CaseInsensitive) == 0)
                return def.caseInsensitive;
        }
        return false;
    }

    void ordenar(QVector<Registro*>& regs) const
    {
        const QVector<Chave> chaves = chavesDoIndice();
        if (chaves.isEmpty())
            return;
        QCollator collator{QLocale()};
        collator.setCaseSensitivity(indiceSemCaixa() ? Qt::CaseInsensitive : Qt::CaseSensitive);
        std::stable_sort(regs.begin(), regs.end(), [&](const Registro* a, const Registro* b) {
            for (const Chave& k : chaves) {
                int c = compararValores(k.tipo, a->valores.at(k.campo), b->valores.at(k.campo), Qt::CaseSensitive,
                                        &collator);
                if (c != 0)
                    return k.desc ? c > 0 : c < 0;
            }
            return false;
        });
    }

    // Binds the expression lazily, only while filtering is on; addField and clearFields unbind it
    // so that it binds again against the new fields.
    void vincularFiltro()
    {
        if (q->m_filtrado && filtro && !filtro->vinculado())
            filtro->vincular(*q);
    }

    // Rebuilds the visible rows; the cursor stays on `manter` when it is
    // still visible, else keeps its position. Returns whether the rows or
    // their order changed.
    bool reconstruir(Registro* manter, bool soFiltro = false)
    {
        vincularFiltro();
        if (!soFiltro || !ordemValida) {
            ordem.clear();
            ordem.reserve(int(todos.size()));
            for (const auto& p : todos)
                ordem.push_back(p.get());
            ordenar(ordem);
            ordemValida = true;
        }
        QVector<Registro*> nova;
        nova.reserve(int(ordem.size()));
        // Deleted records and the one being inserted are skipped; the inserted one goes back at
        // the row it held in the old view, clamped to the new size: from old row 5 with 3 rows
        // left it lands at row 3, the end.
        for (Registro* r : ordem) {
            if (r->status == UpdateStatus::Deleted || r->novo)
                continue;
            if (q->m_filtrado && !passaFiltro(r))
                continue;
            nova.push_back(r);
        }
        if (editado && editado->novo) {
            const int onde = std::clamp(int(visao.indexOf(editado)), 0, int(nova.size()));
            nova.insert(onde, editado);
        }
        // Sizes first: Qt 6.4 compares two empty lists with memcmp on null data.
        const bool mudou = nova.size() != visao.size() || (!nova.isEmpty() && nova != visao);
        visao = nova;
        // The cursor goes to manter's new row when it is visible, else keeps its row clamped to
        // the view: pos 7 with 4 rows gives row 3.
        const int p = manter ? int(visao.indexOf(manter)) : -1;
        if (visao.isEmpty()) {
            pos = -1;
            bof = eof = true;
        } else {
            pos = p >= 0 ? p : std::clamp(pos, 0, int(visao.size()) - 1);
            bof = eof = false;
        }
        return mudou;
    }

    // bof is set even on a non-empty view; eof only when the view is empty.
    void irPrimeiro()
    {
        pos = visao.isEmpty() ? -1 : 0;
        bof = true;
        eof = visao.isEmpty();
    }

    // The grid's way: leaving an edit posts it, leaving an untouched new
    // record drops it.
    void checkBrowseMode()
    {
        if (!editando())
            return;
        // With nothing typed, cancel ends an edit unchanged or drops a new record.
        if (q->m_modificado)
            postarOuParar();
        else
            q->cancel();
    }

    // A post its after-post step refused (and explained) leaves the record
    // in editing: whatever was to follow stops there.
    void postarOuParar()
    {
        q->post();
        if (editando())
            throw Abort();
    }

    void depoisDeMover(const Registro* antes)
    {
        // Runs after every cursor move. It recalculates the new current row and emits scrolled
        // only when the record changed. afterScroll is always called, even when nothing moved, as
        // with next() at eof.
        if (Registro* r = atual())
            calcular(r->valores, r);
        if (atual() != antes && avisos())
            emit q->scrolled();
        chamar(q->afterScroll, *q);
    }

    void largarEdicao()
    {
        // Ends any edit without posting: a new record is destroyed, an edited one keeps its stored
        // values. m_state is left to the caller.
        if (editado && editado->novo)
            apagar(editado);
        editado = nullptr;
        buffer.clear();
        bufferAtribuidos.clear();
        q->m_modificado = false;
    }

    void avisarLayout()
    {
        if (avisos())
            emit q->layoutReset();
    }

    void avisarEstado()
    {
        if (avisos())
            emit q->stateChanged();
    }

    void avisarLinha(bool layoutMudou)
    {
        if (!avisos())
            return;
        // A change at a valid row repaints only that row; a layout change or an empty view resets
        // everything.
        if (layoutMudou || pos < 0)
            emit q->layoutReset();
        else
            emit q->recordChanged(pos);
    }

    const Registro* registroDaLeitura() const
    {
        // Same priority as valorCampo, so valorAntigo refers to the row whose values are being
        // read at that moment.
        if (calculo.valores)
            return calculo.registro;
        if (leitura.valores)
            return leitura.registro;
        if (editando())
            return editado;
        return atual();
    }

    struct Busca {
        QVector<const Field*> campos;
        QVector<QVariant> valores;
        // Checked by acharLinha, which then matches nothing instead of throwing.
        bool possivel = true;  // false when a value cannot be of its field's type
    };

    // Resolves each name, throwing on an unknown one, and pairs it with a value converted to the
    // field's type. A single field takes the whole argument unless it is a one-item list, so a
    // list can be searched in one field. "A;B" with [1] throws. A value that cannot be converted
    // makes the search impossible rather than an error. Text is only turned into a QString, so
    // prefix and case-insensitive matching see it as given.
    Busca prepararBusca(const QString& nomes, const QVariant& valores) const
    {
        Busca b;
        for (const QString& n : dividirNomes(nomes))
            b.campos << &q->fieldByName(n);
        if (b.campos.isEmpty())
            throw EUserException(QStringLiteral("Nenhum campo informado para a busca."));
        const bool ehLista = valores.typeId() == QMetaType::QVariantList;
        QVariantList lista = ehLista ? valores.toList() : QVariantList{valores};
        if (b.campos.size() == 1 && lista.size() != 1)
            lista = QVariantList{valores};
        if (lista.size() != b.campos.size())
            throw EUserException(
                QStringLiteral("A busca tem %1 campos e %2 valores.").arg(b.campos.size()).arg(lista.size()));
        for (int i = 0; i < lista.size(); ++i) {
            const Field* f = b.campos.at(i);
            if (f->type() == FieldType::String || f->type() == FieldType::Memo) {
                b.valores << (lista.at(i).isNull() ? QVariant() : QVariant(lista.at(i).toString()));
                continue;
            }
            try {
                b.valores << f->converter(lista.at(i));
            } catch (const EUserException&) {
                b.possivel = false;
                b.valores << QVariant();
            }
        }
        return b;
    }

    // All fields must match. NULL matches only NULL; texts match in full or by prefix, with or
    // without case; other types go through valoresIguais.
    static bool confere(const Busca& b, const QVector<QVariant>& valores, bool semCaixa, bool parcial)
    {
        for (int i = 0; i < b.campos.size(); ++i) {
            const Field* f = b.campos.at(i);
            const QVariant& v = valores.at(f->index());
            const QVariant& procurado = b.valores.at(i);
            if (procurado.isNull() || v.isNull()) {
                if (procurado.isNull() != v.isNull())
                    return false;
                continue;
            }
            if (f->type() == FieldType::String || f->type() == FieldType::Memo) {
                const Qt::CaseSensitivity cs = semCaixa ? Qt::CaseInsensitive : Qt::CaseSensitive;
                const QString texto = v.toString();
                const QString alvo = procurado.toString();
                if (parcial ? !texto.startsWith(alvo, cs) : texto.compare(alvo, cs) != 0)
                    return false;
            } else if (!valoresIguais(f->type(), v, procurado)) {
                return false;
            }
        }
        return true;
    }

    // First matching row of the current view, so filtered-out and deleted records are never found.
    int acharLinha(const Busca& b, bool semCaixa, bool parcial) const
    {
        if (!b.possivel)
            return -1;
        for (int i = 0; i < visao.size(); ++i) {
            if (confere(b, visao.at(i)->valores, semCaixa, parcial))
                return i;
        }
        return -1;
    }

    // Builds the change the provider receives. Modified sends every old value and only new values
    // that differ. Inserted sends only the fields assigned since the insert. Deleted sends only
    // old values. Non-data fields stay empty in both vectors.
    DeltaRecord delta(const Registro& r) const
    {
        const int n = int(q->m_campos.size());
        QVector<DeltaValue> antigos(n), novos(n);
        for (const auto& f : q->m_campos) {
            if (f->kind() != FieldKind::Data)
                continue;
            const int i = f->index();
            const QVariant original = r.temOriginais ? r.originais.at(i) : r.valores.at(i);
            switch (r.status) {
            case UpdateStatus::Modified:
                antigos[i] = original;
                if (!valoresIguais(f->type(), original, r.valores.at(i)))
                    novos[i] = r.valores.at(i);
                break;
            case UpdateStatus::Inserted:
                if (r.atribuidos.size() > i && r.atribuidos.testBit(i))
                    novos[i] = r.valores.at(i);
                break;
            case UpdateStatus::Deleted:
                antigos[i] = original;
                break;
            case UpdateStatus::Unmodified:
                break;
            }
        }
        const UpdateKind tipo = r.status == UpdateStatus::Inserted  ? UpdateKind::Insert
                                : r.status == UpdateStatus::Deleted ? UpdateKind::Delete
                                                                    : UpdateKind::Modify;
        return DeltaRecord(*q, tipo, std::move(antigos), std::move(novos));
    }
};

// --- construction -------------------------------------------------------------

DataSet::DataSet(QObject* parent) : QObject(parent), d(std::make_unique<Impl>(this))
{
    fb::Decimal::registerConverters();
}

DataSet::~DataSet() = default;

// --- fields -------------------------------------------------------------------

Field& DataSet::addField(const QString& fieldName, FieldType type, int size, FieldKind kind)
{
    // Fields can only be added while closed.
    if (active())
        throw EUserException(
            QStringLiteral("O campo %1 não pode ser criado com o conjunto de dados aberto.").arg(fieldName));
    if (fieldName.trimmed().isEmpty())
        throw EUserException(QStringLiteral("Um campo precisa de um nome."));
    // Names are unique after trimming and regardless of case, since findField trims and compares
    // case-insensitively.
    if (findField(fieldName))
        throw EUserException(QStringLiteral("O campo %1 já existe.").arg(fieldName));
    auto f = std::make_unique<Field>(*this, fieldName, type, size, kind);
    // The index is the field's slot in every record's values vector.
    f->m_index = int(m_campos.size());
    m_campos.push_back(std::move(f));
    // Records already held, as during a provider's fetch before open sets Browse, get a NULL slot,
    // so every values vector keeps one slot per field.
    for (const auto& r : d->todos) {
        r->valores.resize(int(m_campos.size()));
        if (r->temOriginais)
            r->originais.resize(int(m_campos.size()));
    }
    // The expression was bound to the old field list; it binds again when next used.
    if (d->filtro)
        d->filtro->desvincular();
    return *m_campos.back();
}

int DataSet::fieldCount() const
{
    return int(m_campos.size());
}

Field& DataSet::field(int i) const
{
    // std::vector::at throws std::out_of_range for a bad index.
    return *m_campos.at(std::size_t(i));
}

Field* DataSet::findField(const QString& fieldName) const
{
    // Trimmed and case-insensitive; the first field that matches is returned.
    const QString nome = fieldName.trimmed();
    for (const auto& f : m_campos) {
        if (f->fieldName().compare(nome, Qt::CaseInsensitive) == 0)
            return f.get();
    }
    return nullptr;
}

Field& DataSet::fieldByName(const QString& fieldName) const
{
    if (Field* f = findField(fieldName))
        return *f;
    throw EUserException(QStringLiteral("Campo %1 não encontrado.").arg(fieldName));
}

void DataSet::clearFields()
{
    if (active())
        throw EUserException(QStringLiteral("Os campos só podem ser removidos com o conjunto de dados fechado."));
    // Records go with the fields, since their value vectors are sized by them.
    d->todos.clear();
    d->ordemValida = false;
    d->visao.clear();
    m_campos.clear();
    if (d->filtro)
        d->filtro->desvincular();
}

// --- provider and parameters -----------------------------------------------------

void DataSet::setProvider(Provider* provider)
{
    m_provider = provider;
    if (m_provider) {
        // Parameters set earlier reach the new provider under their upper-cased keys.
        for (auto it = d->params.cbegin(); it != d->params.cend(); ++it)
            m_provider->setParam(it.key(), it.value());
    }
}

void DataSet::setParam(const QString& name, const QVariant& value)
{
    // Kept upper-cased so later lookups ignore case; the provider receives the name as given.
    d->params.insert(name.toUpper(), value);
    if (m_provider)
        m_provider->setParam(name, value);
}

QVariant DataSet::param(const QString& name) const
{
    // With a provider, its value is returned rather than the local copy.
    if (m_provider)
        return m_provider->param(name);
    return d->params.value(name.toUpper());
}

// --- open/close -----------------------------------------------------------------

void DataSet::open()
{
    // Opening an open dataset does nothing, not even beforeOpen.
    if (active())
        return;
    Impl::chamar(beforeOpen, *this);
    try {
        // Without a provider it opens on the records already held, if any, but only when fields
        // are defined.
        if (m_provider)
            m_provider->fetch(*this);
        else if (m_campos.empty())
            throw EUserException(QStringLiteral("O conjunto de dados não tem campos."));
        // Set before the view is built, so handlers run from the filter or the calculation see an
        // open dataset.
        m_state = DataSetState::Browse;
        d->reconstruir(nullptr);
        d->irPrimeiro();
        if (Impl::Registro* r = d->atual())
            d->calcular(r->valores, r);
    } catch (...) {
        m_state = DataSetState::Inactive;
        d->todos.clear();
        d->ordemValida = false;
        d->visao.clear();
        d->irPrimeiro();
        throw;
    }
    d->avisarEstado();
    d->avisarLayout();
    Impl::chamar(afterOpen, *this);
    // afterScroll is called only when there is a current record.
    if (!isEmpty())
        Impl::chamar(afterScroll, *this);
}

void DataSet::close()
{
    if (!active())
        return;
    // What was typed is posted, as leaving the row posts it: closing or
    // reopening a list must never lose a value. A post refused (and
    // explained) leaves the dataset open on what was typed.
    if (d->editando() && m_modificado)
        d->postarOuParar();
    closeDiscarding();
}

void DataSet::closeDiscarding()
{
    // Drops any edit, typed values included, and every record with its pending changes.
    if (!active())
        return;
    Impl::chamar(beforeClose, *this);
    d->largarEdicao();
    d->todos.clear();
    d->ordemValida = false;
    d->visao.clear();
    d->irPrimeiro();
    // Inactive only after beforeClose has run and before the signals and afterClose.
    m_state = DataSetState::Inactive;
    d->avisarEstado();
    d->avisarLayout();
    Impl::chamar(afterClose, *this);
}

void DataSet::checkBrowseMode()
{
    if (active())
        d->checkBrowseMode();
}

void DataSet::refresh()
{
    // Reopens and returns to the same record. Pending changes block it because reopening drops
    // them.
    d->exigirAtivo();
    d->checkBrowseMode();
    if (changeCount() > 0)
        throw EUserException(
            QStringLiteral("Há alterações pendentes: grave-as ou cancele-as antes de atualizar os dados."));
    // Back to the same record by its key when the fields say which it is.
    QStringList chaves;
    QVariantList valores;
    // Key values are read before closing: one key gives a single value, several give a list,
    // matching the two forms prepararBusca accepts.
    for (const auto& f : m_campos) {
        if (f->inKey()) {
            chaves << f->fieldName();
            valores << f->value();
        }
    }
    const int linha = recNo();
    close();
    open();
    if (isEmpty())
        return;
    // linha > 0 skips going back when no record was current. A key not found again leaves the
    // cursor on the first row; without key fields the row number is clamped, so row 12 of 10 goes
    // to row 10.
    if (!chaves.isEmpty() && linha > 0) {
        locate(chaves.join(u';'), valores.size() == 1 ? valores.first() : QVariant(valores));
    } else if (linha > 0) {
        setRecNo(std::min(linha, recordCount()));
    }
}

// --- cursor ---------------------------------------------------------------------

void DataSet::first()
{
    // Same order as every move: leave editing, beforeScroll, move, depoisDeMover.
    d->exigirAtivo();
    d->checkBrowseMode();
    Impl::chamar(beforeScroll, *this);
    const auto* antes = d->atual();
    d->irPrimeiro();
    d->depoisDeMover(antes);
}

void DataSet::last()
{
    d->exigirAtivo();
    d->checkBrowseMode();
    Impl::chamar(beforeScroll, *this);
    const auto* antes = d->atual();
    // On an empty view pos becomes -1 and bof is true.
    d->pos = int(d->visao.size()) - 1;
    d->eof = true;
    d->bof = d->visao.isEmpty();
    d->depoisDeMover(antes);
}

void DataSet::next()
{
    moveBy(1);
}

void DataSet::prior()
{
    moveBy(-1);
}

// Moves at most `distance` rows and stops at an end, setting bof or eof there; returns the rows
// moved, negative backwards. Example: at row 3 (pos 2) of 5, moveBy(4) moves 2, sets eof and
// returns 2. At eof a forward move does nothing and returns 0.
int DataSet::moveBy(int distance)
{
    d->exigirAtivo();
    d->checkBrowseMode();
    Impl::chamar(beforeScroll, *this);
    const auto* antes = d->atual();
    int movido = 0;
    if ((distance > 0 && !d->eof) || (distance < 0 && !d->bof)) {
        // Moving away from an end clears both flags; the loop sets the flag of any end it reaches.
        d->bof = d->eof = false;
        while (distance > 0) {
            if (d->pos + 1 >= d->visao.size()) {
                d->eof = true;
                break;
            }
            ++d->pos;
            ++movido;
            --distance;
        }
        while (distance < 0) {
            if (d->pos <= 0) {
                d->bof = true;
                break;
            }
            --d->pos;
            --movido;
            ++distance;
        }
    }
    d->depoisDeMover(antes);
    return movido;
}

bool DataSet::bof() const
{
    return d->visao.isEmpty() || d->bof;
}

bool DataSet::eof() const
{
    return d->visao.isEmpty() || d->eof;
}

int DataSet::recordCount() const
{
    return int(d->visao.size());
}

int DataSet::recNo() const
{
    // 1-based; 0 when there is no current row.
    return d->pos + 1;
}

void DataSet::setRecNo(int recNo)
{
    d->exigirAtivo();
    if (recNo < 1 || recNo > recordCount())
        throw EUserException(QStringLiteral("O registro %1 não existe (há %2).").arg(recNo).arg(recordCount()));
    // Asking for the current row outside editing returns at once, with no handlers called.
    if (recNo == this->recNo() && !d->editando())
        return;
    // Leaving an edit may post or drop a row: aim at the record, not the number.
    const Bookmark alvo = bookmarkAt(recNo - 1);
    // Leaving the edit may drop an untouched insert or re-sort after a post, so the row is found
    // again by bookmark. If that record left the view, nothing moves.
    d->checkBrowseMode();
    const int linha = rowOf(alvo);
    if (linha < 0 || linha == d->pos)
        return;
    Impl::chamar(beforeScroll, *this);
    const auto* antes = d->atual();
    d->pos = linha;
    d->bof = d->eof = false;
    d->depoisDeMover(antes);
}

DataSet::Bookmark DataSet::bookmark() const
{
    const auto* r = d->atual();
    return r ? r->id : kNoBookmark;
}

bool DataSet::bookmarkValid(Bookmark b) const
{
    // Valid means visible now: deleted and filtered-out records are not valid.
    return rowOf(b) >= 0;
}

void DataSet::gotoBookmark(Bookmark b)
{
    d->exigirAtivo();
    d->checkBrowseMode();
    const int linha = rowOf(b);
    if (linha < 0)
        throw EUserException(QStringLiteral("Registro não encontrado."));
    Impl::chamar(beforeScroll, *this);
    const auto* antes = d->atual();
    d->pos = linha;
    d->bof = d->eof = false;
    d->depoisDeMover(antes);
}

DataSet::Bookmark DataSet::bookmarkAt(int row) const
{
    return row >= 0 && row < d->visao.size() ? d->visao.at(row)->id : kNoBookmark;
}

int DataSet::rowOf(Bookmark b) const
{
    // Linear in the size of the view.
    for (int i = 0; i < d->visao.size(); ++i) {
        if (d->visao.at(i)->id == b)
            return i;
    }
    return -1;
}

void DataSet::readRow(int row, const std::function<void()>& f) const
{
    // Runs f with field reads aimed at the given row, so a grid can draw any row without moving
    // the cursor. The row being edited shows its buffer. Troca restores the previous context even
    // if f throws.
    if (row < 0 || row >= d->visao.size())
        throw EUserException(QStringLiteral("A linha %1 não existe.").arg(row + 1));
    Impl::Registro* r = d->visao.at(row);
    QVector<QVariant>* valores = (r == d->editado && d->editando()) ? &d->buffer : &r->valores;
    Impl::Troca t(d->leitura, Impl::Contexto{r, valores});
    f();
}

bool DataSet::locate(const QString& fieldNames, const QVariant& values, bool caseInsensitive, bool partialKey)
{
    // A pending edit is posted or dropped before searching, even when nothing is found; on a miss
    // the cursor stays and false is returned.
    d->exigirAtivo();
    d->checkBrowseMode();
    const Impl::Busca busca = d->prepararBusca(fieldNames, values);
    const int linha = d->acharLinha(busca, caseInsensitive, partialKey);
    if (linha < 0)
        return false;
    Impl::chamar(beforeScroll, *this);
    const auto* antes = d->atual();
    d->pos = linha;
    d->bof = d->eof = false;
    d->depoisDeMover(antes);
    return true;
}

QVariant DataSet::lookup(const QString& keyFields, const QVariant& keyValues, const QString& resultFields)
{
    // Reads the first matching visible row without moving the cursor or leaving editing, using
    // stored values, not the edit buffer. One result field gives its value, several give a list,
    // no match gives a null QVariant.
    d->exigirAtivo();
    const Impl::Busca busca = d->prepararBusca(keyFields, keyValues);
    QVector<const Field*> resultado;
    for (const QString& n : dividirNomes(resultFields))
        resultado << &fieldByName(n);
    const int linha = d->acharLinha(busca, false, false);
    if (linha < 0)
        return QVariant();
    const auto* r = d->visao.at(linha);
    if (resultado.size() == 1)
        return r->valores.at(resultado.first()->index());
    QVariantList lista;
    for (const Field* f : resultado)
        lista << r->valores.at(f->index());
    return lista;
}

// --- editing --------------------------------------------------------------------

void DataSet::edit()
{
    d->exigirAtivo();
    if (d->editando())
        return;
    if (isEmpty()) {  // as a client dataset does: editing nothing starts a new record
        insert();
        return;
    }
    Impl::chamar(beforeEdit, *this);
    // The buffer starts from the stored values and assigned bits, and the calculation runs on the
    // buffer so handlers see the edited values. Until a field is set, m_modificado stays false and
    // leaving the row cancels instead of posting.
    d->editado = d->atual();
    d->buffer = d->editado->valores;
    d->bufferAtribuidos = d->editado->atribuidos;
    d->bufferAtribuidos.resize(fieldCount());
    d->calcular(d->buffer, d->editado);
    m_state = DataSetState::Edit;
    m_modificado = false;
    d->avisarEstado();
    Impl::chamar(afterEdit, *this);
}

void DataSet::insert()
{
    inserir(false);
}

void DataSet::append()
{
    inserir(true);
}

// Insert places the new record before the current one, append at the end.
void DataSet::inserir(bool noFim)
{
    d->exigirAtivo();
    d->checkBrowseMode();
    Impl::chamar(beforeInsert, *this);
    Impl::chamar(beforeScroll, *this);
    auto novo = d->novoRegistro();
    Impl::Registro* r = novo.get();
    r->novo = true;
    Impl::Registro* antes = d->atual();
    if (antes && !noFim) {
        auto it = std::find_if(d->todos.begin(), d->todos.end(), [antes](const auto& p) { return p.get() == antes; });
        d->todos.insert(it, std::move(novo));
        d->ordemValida = false;
        d->visao.insert(d->pos, r);
        d->bof = d->eof = false;
    } else {
        d->todos.push_back(std::move(novo));
        d->ordemValida = false;
        d->visao.push_back(r);
        d->pos = int(d->visao.size()) - 1;
        d->bof = false;
        d->eof = noFim;
    }
    d->editado = r;
    d->buffer = r->valores;
    d->bufferAtribuidos = QBitArray(fieldCount());
    m_state = DataSetState::Insert;
    // If onNewRecord or the calculation throws, the new record is destroyed and the view rebuilt
    // around the previous current record before the error goes on.
    try {
        Impl::chamar(onNewRecord, *this);
        d->calcular(d->buffer, r);
    } catch (...) {
        d->largarEdicao();
        m_state = DataSetState::Browse;
        d->reconstruir(antes);
        throw;
    }
    // Values set in onNewRecord do not count as typed, so leaving the row without typing drops the
    // record.
    m_modificado = false;
    d->avisarEstado();
    d->avisarLayout();
    Impl::chamar(afterInsert, *this);
    Impl::chamar(afterScroll, *this);
}

void DataSet::post()
{
    d->exigirAtivo();
    if (!d->editando())
        return;
    Impl::chamar(beforePost, *this);
    // Required, writable data fields must be non-NULL in the buffer. The throw comes before
    // anything changes, so the edit stays open.
    for (const auto& f : m_campos) {
        if (f->required() && !f->readOnly() && f->kind() == FieldKind::Data && d->buffer.at(f->index()).isNull())
            throw EUserException(QStringLiteral("O campo \"%1\" deve ter um valor.").arg(f->displayLabel()));
    }
    Impl::Registro* r = d->editado;
    const bool inserindo = m_state == DataSetState::Insert;
    // Values from before this post: they become the originals on a first modification and show
    // whether a key changed.
    const QVector<QVariant> anteriores = r->valores;
    r->valores = d->buffer;
    // A posted insert becomes Inserted with its own sequence, or leaves no trace when changes are
    // not logged. Editing an Inserted record keeps it Inserted and refreshes its assigned bits.
    // The first real change of an Unmodified record saves originals and takes a sequence. A
    // Modified record keeps its first sequence and returns to Unmodified when edited back to its
    // originals.
    if (inserindo) {
        r->novo = false;
        if (m_logChanges) {
            r->status = UpdateStatus::Inserted;
            r->atribuidos = d->bufferAtribuidos;
            r->seqLog = d->proximaSeq++;
        } else {
            d->limparLog(r);
        }
    } else if (!m_logChanges) {
        d->limparLog(r);
    } else if (r->status == UpdateStatus::Inserted) {
        r->atribuidos = d->bufferAtribuidos;
    } else if (r->status == UpdateStatus::Unmodified) {
        if (!d->dadosIguais(anteriores, r->valores)) {
            r->originais = anteriores;
            r->temOriginais = true;
            r->status = UpdateStatus::Modified;
            r->seqLog = d->proximaSeq++;
        }
    } else if (r->status == UpdateStatus::Modified && d->dadosIguais(r->originais, r->valores)) {
        d->limparLog(r);  // changed back: nothing left to write
    }
    d->editado = nullptr;
    d->buffer.clear();
    d->bufferAtribuidos.clear();
    m_state = DataSetState::Browse;
    m_modificado = false;
    // Ticking rows one by one must not re-sort the whole view each time.
    bool mudou = false;
    // Only a new record or a changed key re-sorts the view. Otherwise the row stays in place and,
    // when filtering, is only checked against the filter again.
    if (inserindo || d->mudouChave(anteriores, r->valores)) {
        mudou = d->reconstruir(r);
    } else if (m_filtrado && !d->passaFiltro(r)) {
        d->visao.removeAll(r);  // no longer matches: leaves the view, the next row becomes current
        // Removing a middle row leaves the cursor on the row that moved up; removing the last row
        // leaves it on the new last row: pos 4 of 5 becomes 3.
        d->pos = std::min(d->pos, int(d->visao.size()) - 1);
        if (d->visao.isEmpty())
            d->bof = d->eof = true;
        mudou = true;
    }
    d->avisarEstado();
    d->avisarLinha(mudou);
    Impl::chamar(afterPost, *this);
}

void DataSet::cancel()
{
    d->exigirAtivo();
    if (!d->editando())
        return;
    Impl::chamar(beforeCancel, *this);
    // For an insert, the cursor goes to the row after the new record, or the one before it when it
    // was last. An edit only drops the buffer, keeping record and cursor.
    const bool inserindo = m_state == DataSetState::Insert;
    Impl::Registro* voltar = nullptr;
    if (inserindo) {
        const int onde = int(d->visao.indexOf(d->editado));
        if (onde + 1 < d->visao.size())
            voltar = d->visao.at(onde + 1);
        else if (onde > 0)
            voltar = d->visao.at(onde - 1);
    }
    d->largarEdicao();
    m_state = DataSetState::Browse;
    if (inserindo)
        d->reconstruir(voltar);
    d->avisarEstado();
    // A cancelled insert changes the layout; a cancelled edit repaints only its row.
    d->avisarLinha(inserindo);
    Impl::chamar(afterCancel, *this);
}

void DataSet::deleteRecord()
{
    d->exigirAtivo();
    // Deleting while inserting only cancels the insert; deleting during an edit drops the edit
    // first.
    if (m_state == DataSetState::Insert) {
        cancel();
        return;
    }
    if (isEmpty())
        throw EUserException(QStringLiteral("Não há registro para excluir."));
    Impl::chamar(beforeDelete, *this);
    Impl::chamar(beforeScroll, *this);
    Impl::Registro* r = d->atual();
    const bool estavaEditando = d->editando();
    // The pending edit goes with the record.
    d->largarEdicao();
    m_state = DataSetState::Browse;
    const int onde = d->pos;
    if (r->status == UpdateStatus::Inserted || !m_logChanges) {
        d->apagar(r);  // never written: nothing to log
    } else {
        if (!r->temOriginais) {
            r->originais = r->valores;
            r->temOriginais = true;
        }
        r->status = UpdateStatus::Deleted;
        r->seqExclusao = d->proximaSeq++;
        d->visao.removeAll(r);
    }
    // The cursor keeps its row number, which now holds the next record, or moves to the new last
    // row: deleting row 5 of 5 leaves row 4 current.
    if (d->visao.isEmpty()) {
        d->pos = -1;
        d->bof = d->eof = true;
    } else {
        d->pos = std::min(onde, int(d->visao.size()) - 1);
        d->bof = d->eof = false;
    }
    if (Impl::Registro* atual = d->atual())
        d->calcular(atual->valores, atual);
    if (estavaEditando)
        d->avisarEstado();
    d->avisarLayout();
    Impl::chamar(afterDelete, *this);
    Impl::chamar(afterScroll, *this);
}

// --- change log -------------------------------------------------------------------

int DataSet::changeCount() const
{
    // Deleted records count; a record still being inserted does not.
    return int(std::count_if(d->todos.begin(), d->todos.end(),
                             [](const auto& r) { return !r->novo && r->status != UpdateStatus::Unmodified; }));
}

UpdateStatus DataSet::updateStatus() const
{
    // A record being inserted reports Inserted even before it is posted.
    if (m_state == DataSetState::Insert)
        return UpdateStatus::Inserted;
    const auto* r = d->atual();
    return r ? r->status : UpdateStatus::Unmodified;
}

int DataSet::applyUpdates(int maxErrors)
{
    // The provider is checked before the open state; a pending edit is posted or dropped before
    // the provider runs.
    if (!m_provider)
        throw EUserException(QStringLiteral("DataSet sem provedor."));
    d->exigirAtivo();
    d->checkBrowseMode();
    return m_provider->applyUpdates(*this, maxErrors);
}

void DataSet::cancelUpdates()
{
    d->exigirAtivo();
    // Undoes every pending change: inserted records are destroyed, while modified and deleted ones
    // get their originals back. The cursor stays on its record unless it was an inserted one, in
    // which case its row is clamped.
    cancel();
    Impl::Registro* manter = d->atual();
    std::vector<Impl::Registro*> inseridos;
    for (const auto& r : d->todos) {
        if (r->status == UpdateStatus::Inserted)
            inseridos.push_back(r.get());
        else if (r->status != UpdateStatus::Unmodified)
            d->restaurarOriginais(r.get());
    }
    for (auto* r : inseridos) {
        if (r == manter)
            manter = nullptr;
        d->apagar(r);
    }
    d->reconstruir(manter);
    d->avisarLayout();
}

void DataSet::mergeChangeLog()
{
    // Accepts the log as the new state: deleted records are destroyed and every other record keeps
    // its values with no pending status. Nothing is emitted, since deleted records were already
    // out of the view.
    d->exigirAtivo();
    d->checkBrowseMode();
    std::vector<Impl::Registro*> excluidos;
    for (const auto& r : d->todos) {
        if (r->status == UpdateStatus::Deleted)
            excluidos.push_back(r.get());
        else
            d->limparLog(r.get());
    }
    for (auto* r : excluidos)
        d->apagar(r);
}

void DataSet::revertRecord()
{
    d->exigirAtivo();
    // Undoes only the current record's pending change, after cancelling any edit. An inserted
    // record is destroyed and the cursor goes to the next row, or is clamped when it was last.
    cancel();
    Impl::Registro* r = d->atual();
    if (!r || r->status == UpdateStatus::Unmodified)
        return;
    Impl::Registro* manter = r;
    if (r->status == UpdateStatus::Inserted) {
        manter = d->pos + 1 < d->visao.size() ? d->visao.at(d->pos + 1) : nullptr;
        d->apagar(r);
    } else {
        d->restaurarOriginais(r);
    }
    const bool mudou = d->reconstruir(manter);
    d->avisarLinha(mudou);
}

QVector<DataSet::Bookmark> DataSet::deletedRecords() const
{
    // Bookmarks of deleted records in the order they were deleted.
    std::vector<const Impl::Registro*> excluidos;
    for (const auto& r : d->todos) {
        if (r->status == UpdateStatus::Deleted)
            excluidos.push_back(r.get());
    }
    std::sort(excluidos.begin(), excluidos.end(),
              [](const auto* a, const auto* b) { return a->seqExclusao < b->seqExclusao; });
    QVector<Bookmark> ids;
    for (const auto* r : excluidos)
        ids << r->id;
    return ids;
}

void DataSet::undeleteRecord(Bookmark b)
{
    // A record deleted with values equal to its originals comes back Unmodified; one modified
    // before it was deleted comes back Modified, keeping its earlier sequence.
    d->exigirAtivo();
    Impl::Registro* r = d->porId(b);
    if (!r || r->status != UpdateStatus::Deleted)
        throw EUserException(QStringLiteral("O registro não está entre os excluídos."));
    r->seqExclusao = 0;
    if (d->dadosIguais(r->originais, r->valores)) {
        d->limparLog(r);
    } else {
        r->status = UpdateStatus::Modified;
        if (r->seqLog == 0)
            r->seqLog = d->proximaSeq++;
    }
    d->reconstruir(d->editando() ? d->editado : d->atual());
    d->avisarLayout();
}

std::vector<DataSet::PendingChange> DataSet::pendingChanges() const
{
    // Deletions come first, in deletion order, then inserts and modifications in the order each
    // first changed. A record modified and then deleted appears once, as a deletion.
    std::vector<const Impl::Registro*> excluidos;
    std::vector<const Impl::Registro*> outros;
    for (const auto& r : d->todos) {
        if (r->novo)
            continue;
        if (r->status == UpdateStatus::Deleted)
            excluidos.push_back(r.get());
        else if (r->status != UpdateStatus::Unmodified)
            outros.push_back(r.get());
    }
    std::sort(excluidos.begin(), excluidos.end(),
              [](const auto* a, const auto* b) { return a->seqExclusao < b->seqExclusao; });
    std::sort(outros.begin(), outros.end(), [](const auto* a, const auto* b) { return a->seqLog < b->seqLog; });
    std::vector<PendingChange> r;
    r.reserve(excluidos.size() + outros.size());
    for (const auto* reg : excluidos)
        r.push_back(PendingChange{reg->id, d->delta(*reg)});
    for (const auto* reg : outros)
        r.push_back(PendingChange{reg->id, d->delta(*reg)});
    return r;
}

void DataSet::changeApplied(Bookmark record)
{
    // Marks one change as written: a deleted record is destroyed and any other keeps its values
    // with no pending status. Unknown bookmarks and records still being inserted are ignored.
    Impl::Registro* r = d->porId(record);
    if (!r || r->novo)
        return;
    if (r->status == UpdateStatus::Deleted)
        d->apagar(r);
    else
        d->limparLog(r);
}

void DataSet::changeCancelled(Bookmark record)
{
    // Undoes one change. An edit open on that record is cancelled first; an inserted record is
    // destroyed, and if it was current the cursor row is clamped.
    Impl::Registro* r = d->porId(record);
    if (!r || r->novo || r->status == UpdateStatus::Unmodified)
        return;
    if (r == d->editado)
        cancel();
    Impl::Registro* manter = d->editando() ? d->editado : d->atual();
    if (r->status == UpdateStatus::Inserted) {
        if (manter == r)
            manter = nullptr;
        d->apagar(r);
    } else {
        // A deleted record comes back too, with the values it was read with.
        d->restaurarOriginais(r);
    }
    d->reconstruir(manter);
    d->avisarLayout();
}

// --- loading ----------------------------------------------------------------------

void DataSet::beginLoad()
{
    // Drops any edit and every record, log included, leaving an empty view; stateChanged is
    // emitted only if an edit was open. The state is not set to Inactive and the layout is not
    // reset here; endLoad does the latter.
    const bool estavaEditando = d->editando();
    d->largarEdicao();
    if (estavaEditando) {
        m_state = DataSetState::Browse;
        d->avisarEstado();
    }
    d->todos.clear();
    d->ordemValida = false;
    d->visao.clear();
    d->irPrimeiro();
}

void DataSet::appendLoaded(const QVector<QVariant>& values)
{
    // `values` holds only the data fields, in field order: fields A (data), C (calculated), B
    // (data) take [a, b].
    const int dados = int(
        std::count_if(m_campos.begin(), m_campos.end(), [](const auto& f) { return f->kind() == FieldKind::Data; }));
    if (values.size() != dados)
        throw EUserException(
            QStringLiteral("Linha com %1 valores para %2 campos de dados.").arg(values.size()).arg(dados));
    auto r = d->novoRegistro();
    int k = 0;
    for (const auto& f : m_campos) {
        if (f->kind() != FieldKind::Data)
            continue;
        const QVariant& v = values.at(k++);
        // Text is kept as read: an empty text stored in the table is not
        // NULL, and the WHERE part of an update must find it again.
        const bool texto = f->type() == FieldType::String || f->type() == FieldType::Memo;
        if (texto && v.typeId() == QMetaType::QString)
            r->valores[f->index()] = v;
        else
            r->valores[f->index()] = f->converter(v);
    }
    d->calcular(r->valores, r.get());
    d->todos.push_back(std::move(r));
    d->ordemValida = false;
}

void DataSet::endLoad()
{
    // Builds the view and goes to the first row. Signals only when open, since open emits its own.
    d->reconstruir(nullptr);
    d->irPrimeiro();
    if (active()) {
        if (Impl::Registro* r = d->atual())
            d->calcular(r->valores, r);
        d->avisarLayout();
    }
}

// --- order -------------------------------------------------------------------------

void DataSet::setIndexFieldNames(const QString& fields)
{
    // Names are checked only while open. When closed they are kept as given, and an unknown one
    // makes open fail. Setting field names clears the index name.
    const QStringList nomes = dividirNomes(fields);
    if (active()) {
        for (const QString& n : nomes)
            fieldByName(n);
        d->checkBrowseMode();
    }
    trocarOrdem(nomes.join(u';'), QString());
}

void DataSet::trocarOrdem(const QString& campos, const QString& nomeIndice)
{
    // The old order is saved so that a failing rebuild can restore it.
    const QString antesCampos = d->indexFields;
    const QString antesNome = m_indexName;
    d->indexFields = campos;
    m_indexName = nomeIndice;
    if (!active())
        return;
    // An order that cannot be built leaves the previous one in place.
    try {
        d->reconstruir(d->atual());
    } catch (...) {
        d->indexFields = antesCampos;
        m_indexName = antesNome;
        throw;
    }
    d->avisarLayout();
}

QString DataSet::indexFieldNames() const
{
    return d->indexFields;
}

void DataSet::addIndex(const IndexDef& def)
{
    // An existing name, in any case, has its definition replaced; if it is the index in use, the
    // view is re-sorted.
    if (def.name.trimmed().isEmpty() || ehOrdemPadrao(def.name))
        throw EUserException(QStringLiteral("Nome de índice inválido: \"%1\".").arg(def.name));
    if (active()) {
        for (const QString& n : dividirNomes(def.fields))
            fieldByName(n);
    }
    auto it = std::find_if(m_indices.begin(), m_indices.end(),
                           [&](const IndexDef& i) { return i.name.compare(def.name, Qt::CaseInsensitive) == 0; });
    if (it != m_indices.end())
        *it = def;
    else
        m_indices.push_back(def);
    if (active() && m_indexName.compare(def.name, Qt::CaseInsensitive) == 0) {
        d->checkBrowseMode();
        d->reconstruir(d->atual());
        d->avisarLayout();
    }
}

void DataSet::deleteIndex(const QString& name)
{
    const auto antes = m_indices.size();
    m_indices.erase(std::remove_if(m_indices.begin(), m_indices.end(),
                                   [&](const IndexDef& i) { return i.name.compare(name, Qt::CaseInsensitive) == 0; }),
                    m_indices.end());
    // Only removing the index in use changes the view; the order then falls back to the index
    // field names.
    if (m_indices.size() == antes || ehOrdemPadrao(m_indexName) || m_indexName.compare(name, Qt::CaseInsensitive) != 0)
        return;
    m_indexName.clear();
    if (active()) {
        d->checkBrowseMode();
        d->reconstruir(d->atual());
        d->avisarLayout();
    }
}

void DataSet::setIndexName(const QString& name)
{
    // Selecting an index, or the default order, clears the index field names, so the default order
    // then means load/append order.
    if (!ehOrdemPadrao(name)) {
        const bool existe = std::any_of(m_indices.begin(), m_indices.end(), [&](const IndexDef& i) {
            return i.name.compare(name, Qt::CaseInsensitive) == 0;
        });
        if (!existe)
            throw EUserException(QStringLiteral("Índice %1 não encontrado.").arg(name));
    }
    if (active())
        d->checkBrowseMode();
    trocarOrdem(QString(), name);
}

// --- filters ------------------------------------------------------------------------

void DataSet::setFilter(const QString& expression)
{
    // The new filter is built and, when open, bound before the old one is replaced, so if either
    // step throws the old filter stays. It takes effect only while filtering is on, and then the
    // cursor goes to the first row.
    std::unique_ptr<FiltroExpressao> novo;
    if (!expression.trimmed().isEmpty()) {
        novo = std::make_unique<FiltroExpressao>(expression);
        if (active())
            novo->vincular(*this);
    }
    if (active() && m_filtrado)
        d->checkBrowseMode();
    d->filtro = std::move(novo);
    m_filtroTexto = expression;
    if (active() && m_filtrado) {
        d->reconstruir(nullptr);
        d->avisarLayout();
        first();
    }
}

void DataSet::setFiltered(bool on)
{
    // While closed only the flag changes. While open, a pending edit is posted or dropped and the
    // cursor goes to the first row.
    if (on == m_filtrado)
        return;
    if (!active()) {
        m_filtrado = on;
        return;
    }
    d->checkBrowseMode();
    m_filtrado = on;
    try {
        // Only which rows show changes: the order of all of them still holds.
        d->reconstruir(nullptr, true);
    } catch (...) {
        // On failure the previous filtering is restored and the view fully rebuilt before the
        // error goes on.
        m_filtrado = !on;
        d->reconstruir(d->atual());
        throw;
    }
    d->avisarLayout();
    first();
}

// --- display ------------------------------------------------------------------------

void DataSet::disableControls()
{
    // Calls nest; only the outermost one records the state.
    if (m_controlesDesligados++ == 0)
        d->estadoAoDesligar = m_state;
}

void DataSet::enableControls()
{
    // Extra enables are ignored. The last one resets the layout once, whatever changed while
    // disabled.
    if (m_controlesDesligados == 0)
        return;
    if (--m_controlesDesligados > 0)
        return;
    if (m_state != d->estadoAoDesligar)
        emit stateChanged();
    emit layoutReset();
}

// --- internal, for Field --------------------------------------------------------------

QVariant DataSet::valorCampo(int i) const
{
    // Sources in order: the value being validated for that field, the calculation context, the
    // read context, the edit buffer, the current record. An index out of range, or no current
    // record, gives NULL.
    if (i < 0 || i >= fieldCount())
        return QVariant();
    if (i == d->validandoCampo)
        return d->validandoValor;
    if (d->calculo.valores)
        return d->calculo.valores->at(i);
    if (d->leitura.valores)
        return d->leitura.valores->at(i);
    if (d->editando())
        return d->buffer.at(i);
    const auto* r = d->atual();
    return r ? r->valores.at(i) : QVariant();
}

// The value from before the pending change: the originals if any, else the stored values, never
// the buffer. New or inserted records have none.
QVariant DataSet::valorAntigo(int i) const
{
    if (i < 0 || i >= fieldCount())
        return QVariant();
    const Impl::Registro* r = d->registroDaLeitura();
    if (!r || r->novo || r->status == UpdateStatus::Inserted)
        return QVariant();
    return r->temOriginais ? r->originais.at(i) : r->valores.at(i);
}

void DataSet::valorDoBanco(Field& field, const QVariant& value)
{
    // Sets a data field to what the database holds, outside the edit. The record, its originals
    // and, while editing, the buffer all get the value, so it is neither a change nor an assigned
    // field, and m_modificado is untouched.
    const int i = field.index();
    if (&field.dataSet() != this || i < 0 || i >= fieldCount() || field.kind() != FieldKind::Data)
        throw EUserException(
            QStringLiteral("O campo %1 não pertence a este conjunto de dados.").arg(field.fieldName()));
    d->exigirAtivo();
    Impl::Registro* r = d->editando() ? d->editado : d->atual();
    if (!r)
        return;
    const QVariant v = field.converter(value);
    // Both the record and its original values: nothing to write, nothing
    // for a save to compare against but what the database now holds.
    r->valores[i] = v;
    if (r->temOriginais)
        r->originais[i] = v;
    if (d->editando()) {
        d->buffer[i] = v;
        d->calcular(d->buffer, r);
    } else {
        d->calcular(r->valores, r);
    }
    if (d->avisos() && d->pos >= 0)
        emit recordChanged(d->pos);
}

void DataSet::gravarCampo(Field& field, const QVariant& value)
{
    // During onCalcFields, only non-data fields can be set, straight into the values being
    // calculated and with no other checks.
    const int i = field.index();
    if (&field.dataSet() != this || i < 0 || i >= fieldCount())
        throw EUserException(
            QStringLiteral("O campo %1 não pertence a este conjunto de dados.").arg(field.fieldName()));
    if (d->calculo.valores) {
        if (field.kind() == FieldKind::Data)
            throw EUserException(
                QStringLiteral("O campo \"%1\" não é calculado: não recebe valor no cálculo dos campos.")
                    .arg(field.displayLabel()));
        (*d->calculo.valores)[i] = field.converter(value);
        return;
    }
    // Otherwise the dataset must be editing and the field writable. conferirLinhaUnica and
    // onValidate check the converted value before the buffer changes, so a throw from either
    // leaves the buffer untouched.
    d->exigirAtivo();
    if (!d->editando())
        throw EUserException(QStringLiteral("O registro não está em edição: o campo \"%1\" não pode ser alterado.")
                                 .arg(field.displayLabel()));
    if (field.kind() == FieldKind::Calculated)
        throw EUserException(
            QStringLiteral("O campo \"%1\" é calculado e não pode ser alterado.").arg(field.displayLabel()));
    if (field.readOnly())
        throw EUserException(QStringLiteral("O campo \"%1\" não pode ser modificado.").arg(field.displayLabel()));
    const QVariant novo = field.converter(value);
    field.conferirLinhaUnica(novo);
    if (field.onValidate) {
        // A handler may set other fields, each validated in turn.
        const QScopedValueRollback<int> campo(d->validandoCampo, i);
        const QScopedValueRollback<QVariant> valor(d->validandoValor, novo);
        field.onValidate(field);
    }
    // Marked assigned and modified: leaving the row now posts the record.
    d->buffer[i] = novo;
    d->bufferAtribuidos.setBit(i);
    m_modificado = true;
    // Only a data field change reruns the calculation.
    if (field.kind() == FieldKind::Data)
        d->calcular(d->buffer, d->editado);
    if (field.onChange)
        field.onChange(field);
    if (d->avisos() && d->pos >= 0)
        emit recordChanged(d->pos);
}

void DataSet::exibicaoAlterada()
{
    // The layout is reset only while open and with controls enabled.
    if (active())
        d->avisarLayout();
}

}  // namespace ds
