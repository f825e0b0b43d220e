/*
 * Keeps the header ticks of a grouped list consistent with their item ticks, all within one
 * dataset. OpenItemGrupo hooks the dataset's events, binds the four fields and then settles every
 * header; the other public methods throw until it has run. Each operation takes a snapshot of the
 * rows through linhas() and writes single rows back by bookmark through gravar, inside a
 * DataSetCongelado scope. While that scope is active, the after-post hook ignores these writes, so
 * one user tick does not cascade into further recalculation. The destructor unhooks the events
 * only if the dataset still exists.
 */
#include "data/selecao/SelecaoItemGrupo.h"

#include "data/EUserException.h"
#include "data/dataset/DataSetCongelado.h"
#include "data/dataset/Field.h"

#include <QHash>

namespace {

// Passed to marcarItens as a plain int.
enum Modo { Marcar, Desmarcar, Inverter };

// Records, per group, whether any item is ticked and whether any is unticked. A group with no
// counted item keeps both false.
struct Contagem {
    bool algumMarcado = false;
    bool algumDesmarcado = false;
};

// For example, items true and false give NULL (mixed), all items true give true, and no ticked
// item gives false. A group without items also falls through to false.
QVariant estadoDoGrupo(const Contagem& c)
{
    if (c.algumMarcado && c.algumDesmarcado)
        return QVariant();  // mixed
    return c.algumMarcado;
}

// NULL equals only NULL; other values compare as bools. So a NULL header that must become false
// still counts as a change and gets written.
bool mesmoValor(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    return a.toBool() == b.toBool();
}

}  // namespace

SelecaoItemGrupo::SelecaoItemGrupo(ds::DataSet& cdsSel) : cdsSel(cdsSel), m_ds(&cdsSel) {}

// An empty m_nomeTipo means OpenItemGrupo never ran, so no hooks were installed. The QPointer
// becomes null if the dataset was destroyed first.
SelecaoItemGrupo::~SelecaoItemGrupo()
{
    if (!m_ds || m_nomeTipo.isEmpty())
        return;
    m_ds->onCalcFields = nullptr;
    m_ds->afterPost = nullptr;
    m_ds->beforeInsert = nullptr;
    m_ds->beforeDelete = nullptr;
}

void SelecaoItemGrupo::OpenItemGrupo(const QString& campoTipo, const QString& campoGrupo, const QString& campoSel,
                                     const QString& campoItem)
{
    m_nomeTipo = campoTipo;
    m_nomeSel = campoSel;
    // Item rows come with no tick: unticked. Headers wait for their items.
    cdsSel.onCalcFields = [this](ds::DataSet& d) {
        ds::Field* tipo = d.findField(m_nomeTipo);
        ds::Field* sel = d.findField(m_nomeSel);
        if (tipo && sel && sel->kind() != ds::FieldKind::Data && tipo->asInteger() == TipoItem && sel->isNull())
            sel->setValue(false);
    };
    cdsSel.afterPost = [this](ds::DataSet&) { depoisDeGravar(); };
    // Refusing inserts and deletes keeps the set of rows fixed, so the bookmarks in a snapshot
    // stay valid while it is being written.
    cdsSel.beforeInsert = [](ds::DataSet&) { throw ds::Abort(); };
    cdsSel.beforeDelete = [](ds::DataSet&) { throw ds::Abort(); };

    // Read before open(), because open() makes the dataset active either way.
    const bool jaAberto = cdsSel.active();
    // The ticks are not logged as changes.
    cdsSel.setLogChanges(false);
    cdsSel.open();
    fldTipo = &cdsSel.fieldByName(campoTipo);
    fldGrupo_Id = &cdsSel.fieldByName(campoGrupo);
    fldItem_Id = &cdsSel.fieldByName(campoItem);
    ds::Field& sel = cdsSel.fieldByName(campoSel);
    // Headers need three states (true, false, NULL), so the selection field must be Boolean.
    if (sel.type() != ds::FieldType::Boolean)
        throw EUserException(QStringLiteral("O campo de seleção %1 precisa ser lógico.").arg(sel.fieldName()));
    fldSel = &sel;

    ds::DataSetCongelado c(cdsSel);
    if (jaAberto) {
        // Rows loaded before the calculation was in place.
        for (const Linha& l : linhas()) {
            if (l.tipo == TipoItem && l.sel.isNull())
                gravar(l.registro, false);
        }
    }
    CalcSelGrupos();
}

void SelecaoItemGrupo::Close()
{
    cdsSel.close();
    fldTipo = nullptr;
    fldGrupo_Id = nullptr;
    fldSel = nullptr;
    fldItem_Id = nullptr;
}

void SelecaoItemGrupo::exigirAberto() const
{
    if (!fldSel || !cdsSel.active())
        throw EUserException(QStringLiteral("A lista de seleção não está aberta."));
}

// A snapshot of every row (bookmark, type, group, tick). Callers then loop over this fixed list
// while gravar moves the cursor.
QVector<SelecaoItemGrupo::Linha> SelecaoItemGrupo::linhas() const
{
    QVector<Linha> r;
    const int n = cdsSel.recordCount();
    r.reserve(n);
    for (int i = 0; i < n; ++i) {
        cdsSel.readRow(i, [&] {
            r.append({cdsSel.bookmarkAt(i), fldTipo->asInteger(), fldGrupo_Id->value(), fldSel->value()});
        });
    }
    return r;
}

// Moves to the row and edits, sets and posts its tick. The post fires afterPost, which is why
// callers hold a DataSetCongelado.
void SelecaoItemGrupo::gravar(ds::DataSet::Bookmark registro, const QVariant& valor)
{
    cdsSel.gotoBookmark(registro);
    cdsSel.edit();
    fldSel->setValue(valor);
    cdsSel.post();
}

// One pass over the rows settles every header (or only those of `soGrupo`).
void SelecaoItemGrupo::calcular(const QVariant* soGrupo)
{
    // The first pass tallies the item ticks per group key and the second writes only the headers
    // whose state changed. Rows with a NULL group are skipped in both passes. For example, if
    // group 7 has two ticked items and its header is NULL, the header is written as true.
    const QVector<Linha> todas = linhas();
    QHash<qlonglong, Contagem> contagens;
    for (const Linha& l : todas) {
        if (l.tipo != TipoItem || l.grupo.isNull())
            continue;
        if (soGrupo && l.grupo.toLongLong() != soGrupo->toLongLong())
            continue;
        Contagem& c = contagens[l.grupo.toLongLong()];
        (l.sel.toBool() ? c.algumMarcado : c.algumDesmarcado) = true;
    }
    for (const Linha& l : todas) {
        if (l.tipo != TipoGrupo || l.grupo.isNull())
            continue;
        if (soGrupo && l.grupo.toLongLong() != soGrupo->toLongLong())
            continue;
        const QVariant novo = estadoDoGrupo(contagens.value(l.grupo.toLongLong()));
        if (!mesmoValor(novo, l.sel))
            gravar(l.registro, novo);
    }
}

void SelecaoItemGrupo::CalcSelGrupo(int grupoId)
{
    exigirAberto();
    cdsSel.post();  // a pending tick counts
    ds::DataSetCongelado c(cdsSel);
    const QVariant grupo(grupoId);
    calcular(&grupo);
}

void SelecaoItemGrupo::CalcSelGrupos()
{
    exigirAberto();
    cdsSel.post();
    ds::DataSetCongelado c(cdsSel);
    calcular(nullptr);
}

// A mixed (NULL) header passes nothing on. If several header rows share the group key, the last
// one read gives the value.
void SelecaoItemGrupo::PropagaSelGrupo(int grupoId)
{
    exigirAberto();
    cdsSel.post();
    ds::DataSetCongelado c(cdsSel);
    const QVector<Linha> todas = linhas();
    QVariant valor;
    for (const Linha& l : todas) {
        if (l.tipo == TipoGrupo && !l.grupo.isNull() && l.grupo.toLongLong() == grupoId)
            valor = l.sel;
    }
    if (valor.isNull())
        return;
    for (const Linha& l : todas) {
        // Only items that differ from the header are written. The headers need no recalculation
        // afterwards, because every item of the group now matches its header.
        if (l.tipo == TipoItem && !l.grupo.isNull() && l.grupo.toLongLong() == grupoId && !mesmoValor(l.sel, valor))
            gravar(l.registro, valor.toBool());
    }
}

void SelecaoItemGrupo::marcarItens(int modo)
{
    exigirAberto();
    cdsSel.post();
    ds::DataSetCongelado c(cdsSel);
    for (const Linha& l : linhas()) {
        if (l.tipo != TipoItem)
            continue;
        const bool antes = l.sel.toBool();  // NULL counts as unticked
        const bool depois = modo == Marcar ? true : modo == Desmarcar ? false : !antes;
        // A NULL tick is always written, even when the value is unchanged, so it becomes an
        // explicit false or true. For example, inverting NULL gives true.
        if (l.sel.isNull() || antes != depois)
            gravar(l.registro, depois);
    }
    // The headers are settled once, after all the items have been written.
    calcular(nullptr);
}

void SelecaoItemGrupo::SelTudo()
{
    marcarItens(Marcar);
}

void SelecaoItemGrupo::LimparSel()
{
    marcarItens(Desmarcar);
}

void SelecaoItemGrupo::InvSel()
{
    marcarItens(Inverter);
}

// A tick the user posted: an item settles its header, a header its items.
// The bulk operations post with the views frozen and settle the headers
// themselves.
void SelecaoItemGrupo::depoisDeGravar()
{
    // Does nothing when the list is not open, or while controls are disabled during the bulk
    // writes.
    if (!fldSel || cdsSel.controlsDisabled())
        return;
    const QVariant grupo = fldGrupo_Id->value();
    if (grupo.isNull())
        return;
    const int tipo = fldTipo->asInteger();
    if (tipo == TipoItem)
        CalcSelGrupo(grupo.toInt());
    else if (tipo == TipoGrupo)
        PropagaSelGrupo(grupo.toInt());
}

// Returns an empty list when the list is closed, rather than throwing. Items with a NULL item key
// are left out.
QVector<int> SelecaoItemGrupo::ItensSelecionados() const
{
    QVector<int> ids;
    if (!fldSel || !cdsSel.active())
        return ids;
    for (int i = 0; i < cdsSel.recordCount(); ++i) {
        cdsSel.readRow(i, [&] {
            if (fldTipo->asInteger() == TipoItem && fldSel->asBoolean() && !fldItem_Id->isNull())
                ids.append(fldItem_Id->asInteger());
        });
    }
    return ids;
}
