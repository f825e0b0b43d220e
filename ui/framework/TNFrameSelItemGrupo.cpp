/*
 * Shows a grid over cdsSel, whose rows come from a query provider, with an internal calculated
 * Boolean SEL column for the ticks. Subclasses call DefinirConsulta to set the provider and order,
 * and OpenItemGrupo to open the rows through `sel`. MostrarColunas then chooses the columns by
 * name and binds the grid. The selection commands forward to `sel`, and header rows are painted
 * apart by reading each row's type field.
 */
#include "ui/framework/TNFrameSelItemGrupo.h"

#include "data/EUserException.h"
#include "data/Tdtm.h"
#include "data/dataset/DataSet.h"
#include "data/dataset/DataSetModel.h"
#include "data/dataset/Field.h"
#include "data/dataset/Provider.h"
#include "data/selecao/ConsultaSelecao.h"
#include "ui/controls/TNDBGrid.h"
#include "ui/framework/CabecalhoGrupo.h"

#include <QStyleOptionViewItem>
#include <QVBoxLayout>

TNFrameSelItemGrupo::TNFrameSelItemGrupo(QWidget* parent)
    : QWidget(parent), cdsSel(new ds::DataSet(this)), cdsSelSEL(nullptr), sel(*cdsSel)
{
    cdsSel->setObjectName(QStringLiteral("cdsSel"));
    // SEL is an internal calculated field, so it is not read from the query, and MostrarColunas
    // keeps it visible because it is not a data field.
    cdsSelSEL = &cdsSel->addField(QStringLiteral("SEL"), ds::FieldType::Boolean, 0, ds::FieldKind::InternalCalc);
    cdsSelSEL->setDisplayLabel(QStringLiteral("Selecionado"));

    grdSel = new TNDBGrid(this);
    grdSel->setObjectName(QStringLiteral("grdSel"));
    grdSel->setTitleSort(false);
    // The hook ignores the grid and flag it is passed and paints by whether the row is a header.
    grdSel->OnCustomCanvasCell = [this](TNDBGrid&, QStyleOptionViewItem& o, const QModelIndex& i, bool) {
        pintarCelula(o, i);
    };
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(grdSel);
}

TNFrameSelItemGrupo::~TNFrameSelItemGrupo()
{
    // Unbinds the grid in the destructor body, before Qt deletes this widget's children, cdsSel
    // among them.
    grdSel->setDataSet(nullptr);
}

void TNFrameSelItemGrupo::DefinirConsulta(const ConsultaSelecao& consulta)
{
    // The previous rows are closed before the dataset is pointed at a new provider.
    Close();
    Tdtm* dtm = Tdtm::instancia();
    // A connection given by setConnection wins, then the data module's; with neither, a user
    // exception is thrown before anything is replaced.
    if (!m_con && !dtm)
        throw EUserException(QStringLiteral("Não há conexão com o banco de dados."));
    fb::Connection& con = m_con ? *m_con : dtm->sqlCon();
    dspSel = std::make_unique<ds::Provider>(con, consulta.sql);
    cdsSel->setProvider(dspSel.get());
    cdsSel->setIndexFieldNames(consulta.ordem);
}

void TNFrameSelItemGrupo::OpenItemGrupo(const QString& campoTipo, const QString& campoGrupo, const QString& campoSel,
                                        const QString& campoItem)
{
    sel.OpenItemGrupo(campoTipo, campoGrupo, campoSel, campoItem);
    // Only the tick can change; header rows have no item key, so no
    // column may insist on a value.
    for (int i = 0; i < cdsSel->fieldCount(); ++i) {
        ds::Field& f = cdsSel->field(i);
        f.setRequired(false);
        // Every field other than sel.fldSel becomes read-only, and every field loses its required
        // flag.
        f.setReadOnly(&f != sel.fldSel);
    }
}

void TNFrameSelItemGrupo::MostrarColunas(const QList<Coluna>& visiveis)
{
    // Controls are disabled while many fields change visibility and are enabled again at the end.
    cdsSel->disableControls();
    for (int i = 0; i < cdsSel->fieldCount(); ++i)
        cdsSel->field(i).setVisible(cdsSel->field(i).kind() != ds::FieldKind::Data);
    for (const Coluna& c : visiveis) {
        ds::Field& f = cdsSel->fieldByName(c.campo);
        f.setVisible(true);
        // An empty label or a width of 0 or less keeps the field's own.
        if (!c.rotulo.isEmpty())
            f.setDisplayLabel(c.rotulo);
        if (c.largura > 0)
            f.setDisplayWidth(c.largura);
    }
    cdsSel->enableControls();

    grdSel->setDataSet(cdsSel);
    ds::DataSetModel* m = grdSel->modelo();
    m->setPostOnEdit(true);  // a tick settles its group at once
    // A null SEL value shows as a partly checked box, the mixed state of a group.
    m->setNullPartiallyChecked(m->columnOf(cdsSelSEL->fieldName()), true);
    grdSel->ajustarLarguras();
}

void TNFrameSelItemGrupo::Close()
{
    sel.Close();
}

void TNFrameSelItemGrupo::SelTudo()
{
    sel.SelTudo();
}

void TNFrameSelItemGrupo::LimparSel()
{
    sel.LimparSel();
}

void TNFrameSelItemGrupo::InvSel()
{
    sel.InvSel();
}

QVector<int> TNFrameSelItemGrupo::ItensSelecionados() const
{
    return sel.ItensSelecionados();
}

bool TNFrameSelItemGrupo::ehCabecalho(int row) const
{
    // Before OpenItemGrupo sets the type field, or for a row out of range, the row counts as an
    // item.
    if (!sel.fldTipo || row < 0 || row >= cdsSel->recordCount())
        return false;
    bool r = false;
    // readRow makes `row` the one the callback reads; the row is a header when its type equals
    // SelecaoItemGrupo::TipoGrupo.
    cdsSel->readRow(row, [&] { r = sel.fldTipo->asInteger() == SelecaoItemGrupo::TipoGrupo; });
    return r;
}

void TNFrameSelItemGrupo::pintarCelula(QStyleOptionViewItem& option, const QModelIndex& index) const
{
    PintarLinhaAgrupada(*grdSel, option, index, ehCabecalho(index.row()));
}
