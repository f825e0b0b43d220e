/*
 * A QTableView over TNDBGridModel that keeps the view's current cell and the dataset's current row
 * in step, paints cells in TNConfig colours, and can host one widget per field over the current
 * cell. currentChanged moves the dataset, and aoLinhaAtual moves the view when the dataset moves;
 * m_sincronizando stops each from echoing the other. After every model reset, atualizarControles
 * matches hosted widgets to fields by name and asks OnNewControl for new ones. Only one widget is
 * live at a time (m_controleAtivo at m_celulaAtiva): mostrarControle loads it, posicionarControle
 * places it, and esconderControle writes its value and hides it. Every other cell of such a column
 * gets a rendered picture of the widget loaded with that row's value.
 */
#include "ui/controls/TNDBGrid.h"

#include "data/EUserException.h"
#include "data/dataset/DataSet.h"
#include "ui/controls/TNConfig.h"
#include "ui/controls/TNDBGridDelegate.h"
#include "ui/controls/TNDBGridModel.h"
#include "ui/controls/ErroControle.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMetaProperty>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>
#include <QWheelEvent>

namespace {

// Used in place of the configured zebra colours for read-only fields when m_greyReadOnly is on,
// one for odd rows and one for even.
const QColor kCinzaImpar(0xE4, 0xE4, 0xE4);
const QColor kCinzaPar(0xD4, 0xD4, 0xD4);

// Sets the normal, highlighted and window text to one colour, so a style that draws the selected
// state still uses the configured font colour.
void aplicarFonte(QStyleOptionViewItem& o, const QColor& fundo, const TNConfig::Fonte& f)
{
    o.backgroundBrush = fundo;
    o.font = f.font;
    o.fontMetrics = QFontMetrics(f.font);
    o.palette.setColor(QPalette::Text, f.color);
    o.palette.setColor(QPalette::HighlightedText, f.color);
    o.palette.setColor(QPalette::WindowText, f.color);
}

// True when w is ancestral itself or lies anywhere below it; a null w gives false.
bool dentroDe(const QWidget* w, const QWidget* ancestral)
{
    for (; w; w = w->parentWidget()) {
        if (w == ancestral)
            return true;
    }
    return false;
}

}  // namespace

TNDBGrid::TNDBGrid(QWidget* parent) : QTableView(parent)
{
    setItemDelegate(new TNDBGridDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                    | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    verticalHeader()->hide();
    // Row height comes only from aplicarAlturas, never from the contents.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setSectionsMovable(true);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSortIndicatorShown(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &TNDBGrid::aoTitulo);
    connect(horizontalHeader(), &QHeaderView::sectionMoved, this, &TNDBGrid::aoMoverColuna);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this] { posicionarControle(); });

    m_modelo = new TNDBGridModel(this);
    setModel(m_modelo);
    // The pair of reset hooks drops the live control before the rows change and rebuilds widths,
    // heights, zebra and controls afterwards.
    connect(m_modelo, &QAbstractItemModel::modelAboutToBeReset, this, &TNDBGrid::antesDeReiniciar);
    connect(m_modelo, &QAbstractItemModel::modelReset, this, &TNDBGrid::aoReiniciar);
    connect(m_modelo, &ds::DataSetModel::currentRowChanged, this, &TNDBGrid::aoLinhaAtual);
    connect(m_modelo, &ds::DataSetModel::errorOccurred, this, &TNDBGrid::aoErro);
    aplicarFontes();
    aplicarAlturas();
}

TNDBGrid::~TNDBGrid()
{
    // The hosted controls may belong to the form; the grid no longer listens to them.
    for (const auto& h : std::as_const(m_hospedados)) {
        if (h.controle)
            h.controle->disconnect(this);
    }
}

// --- dataset and settings ------------------------------------------------------

void TNDBGrid::setDataSet(ds::DataSet* dataSet)
{
    // The live control writes into the dataset it was loaded from before the model switches to
    // another one.
    esconderControle(true);
    m_modelo->setDataSet(dataSet);
    // Puts the view's current cell on the new dataset's current row.
    aoLinhaAtual(m_modelo->currentRow());
}

ds::DataSet* TNDBGrid::dataSet() const
{
    return m_modelo->dataSet();
}

ds::DataSetModel* TNDBGrid::modelo() const
{
    return m_modelo;
}

void TNDBGrid::setReadOnly(bool on)
{
    m_readOnly = on;
    if (on) {
        // The live control's value is written before editing stops.
        esconderControle(true);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
    } else {
        setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                        | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    }
    viewport()->update();
}

void TNDBGrid::setRowSelect(bool on)
{
    m_rowSelect = on;
    // Either flag selects whole rows; only with both off does selection go by cell.
    setSelectionBehavior(on || m_multiSelect ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    viewport()->update();
}

void TNDBGrid::setMultiSelect(bool on)
{
    m_multiSelect = on;
    setSelectionMode(on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    setSelectionBehavior(on || m_rowSelect ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    viewport()->update();
}

void TNDBGrid::setNConfig(TNConfig* c)
{
    m_config = c;
    aplicarFontes();
    aplicarAlturas();
    viewport()->update();
}

TNConfig& TNDBGrid::NConfig() const
{
    // Without a configuration of its own, the grid uses the shared one.
    return m_config ? *m_config : TNConfig::compartilhado();
}

void TNDBGrid::aplicarFontes()
{
    const QFont& f = NConfig().GridFont1.font;
    setFont(f);
    horizontalHeader()->setFont(f);
    m_modelo->setFonteTitulo(f);
}

void TNDBGrid::setRowHeight(int px)
{
    // After this, m_alturaLinha is at least 1, so the height taken from the font no longer applies
    // and the header gets a fixed height too.
    m_alturaLinha = qMax(1, px);
    aplicarAlturas();
}

int TNDBGrid::rowHeight() const
{
    return verticalHeader()->defaultSectionSize();
}

void TNDBGrid::aplicarAlturas()
{
    // With no explicit height, the row is the font height plus 4: a 16-pixel font gives 20-pixel
    // rows.
    const int altura = m_alturaLinha > 0 ? m_alturaLinha : QFontMetrics(NConfig().GridFont1.font).height() + 4;
    // The minimum is only ever lowered, to the row height when that is smaller, so it never
    // exceeds the default set next.
    verticalHeader()->setMinimumSectionSize(qMin(altura, verticalHeader()->minimumSectionSize()));
    verticalHeader()->setDefaultSectionSize(altura);
    if (m_alturaLinha > 0)
        horizontalHeader()->setFixedHeight(altura);
    posicionarControle();
}

void TNDBGrid::setGreyReadOnlyFields(bool on)
{
    m_greyReadOnly = on;
    viewport()->update();
}

void TNDBGrid::setDragAcceptFiles(bool on)
{
    m_aceitaArquivos = on;
    setAcceptDrops(on);
    viewport()->setAcceptDrops(on);
}

// --- column editors ------------------------------------------------------------

void TNDBGrid::setPickList(int fieldIndex, const QStringList& items, int dropDownRows)
{
    // operator[] creates the entry, so a pick list and an ellipsis can be set for the same field
    // in either order.
    EditorColuna& e = m_editores[fieldIndex];
    e.itens = items;
    // Fewer than one drop-down row becomes 1.
    e.linhas = qMax(1, dropDownRows);
}

QStringList TNDBGrid::pickList(int fieldIndex) const
{
    // A field with nothing set gives an empty list.
    const auto* e = editorDe(fieldIndex);
    return e ? e->itens : QStringList();
}

void TNDBGrid::setEllipsis(int fieldIndex, bool on)
{
    m_editores[fieldIndex].reticencias = on;
}

bool TNDBGrid::ellipsis(int fieldIndex) const
{
    const auto* e = editorDe(fieldIndex);
    return e && e->reticencias;
}

const TNDBGrid::EditorColuna* TNDBGrid::editorDe(int fieldIndex) const
{
    // Null when nothing was ever set for the field.
    auto it = m_editores.constFind(fieldIndex);
    return it == m_editores.constEnd() ? nullptr : &it.value();
}

// --- columns and fields --------------------------------------------------------

int TNDBGrid::fieldIndexAtColumn(int column) const
{
    const ds::Field* f = m_modelo->fieldAt(column);
    // Columns without a field give -1.
    return f ? f->index() : -1;
}

int TNDBGrid::columnOfField(int fieldIndex) const
{
    const ds::DataSet* d = dataSet();
    if (!d || fieldIndex < 0 || fieldIndex >= d->fieldCount())
        return -1;
    // -1 when the index is out of range or no column shows that field.
    return m_modelo->columnOf(d->field(fieldIndex).fieldName());
}

bool TNDBGrid::colunaFixa(int column) const
{
    // Goes by on-screen position, not by logical column. With FixedColsNumber 1, only the leftmost
    // visible column is fixed, wherever it was dragged from.
    return FixedColsNumber > 0 && horizontalHeader()->visualIndex(column) < FixedColsNumber;
}

void TNDBGrid::ajustarLarguras()
{
    const QFontMetrics dados(NConfig().GridFont1.font);
    QFont fonteTitulo = horizontalHeader()->font();
    const QFontMetrics titulo(fonteTitulo);
    // Width per character is the advance of the digit zero in the data font.
    const int porCaractere = dados.horizontalAdvance(QLatin1Char('0'));
    for (int c = 0; c < m_modelo->columnCount(); ++c) {
        const ds::Field* f = m_modelo->fieldAt(c);
        if (!f)
            continue;
        // With displayWidth 10 and a 7-pixel zero, the data needs 70 pixels. A 50-pixel title does
        // not widen it, so the column is 78 with the 8-pixel margin.
        const int largura = qMax(f->displayWidth() * porCaractere, titulo.horizontalAdvance(f->displayLabel())) + 8;
        horizontalHeader()->resizeSection(c, largura);
    }
}

int TNDBGrid::larguraColunas() const
{
    QHeaderView* h = horizontalHeader();
    const bool estica = h->stretchLastSection();
    // Returns the sum of visible section sizes; the stretch setting is put back afterwards.
    h->setStretchLastSection(false);  // gives the last column its own width back
    int soma = 0;
    for (int c = 0; c < h->count(); ++c)
        if (!h->isSectionHidden(c))
            soma += h->sectionSize(c);
    h->setStretchLastSection(estica);
    return soma;
}

QString TNDBGrid::textoDaLinha(int row, int fieldIndex, bool exibicao) const
{
    const ds::DataSet* d = dataSet();
    if (!d || fieldIndex < 0 || fieldIndex >= d->fieldCount())
        return QString();
    const ds::Field& f = d->field(fieldIndex);
    QString texto;
    try {
        // readRow runs the lambda with the dataset on that row, so the field's text and display
        // text are read there.
        d->readRow(row, [&] { texto = exibicao ? f.displayText() : f.text(); });
    } catch (const std::exception&) {
        // the row vanished: the reset that follows repaints it
    }
    // Empty when the field index is out of range or reading the row threw.
    return texto;
}

// --- colours -------------------------------------------------------------------

bool TNDBGrid::zebraImpar(int row) const
{
    // Parity counts from the top visible row, corrected by m_zebra and m_inicioZebra. With all at
    // 0, row 1 is odd. After scrolling down one row, m_topo is 1 and m_zebra is 1, so row 1 gives
    // (0+1+0)%2 and is still odd.
    return ((row - m_topo) + m_zebra + m_inicioZebra) % 2 != 0;
}

void TNDBGrid::atualizarTopo()
{
    // The scroll bar value is in rows, since the grid scrolls per item.
    const int topo = verticalScrollBar()->value();
    // The colours stay with the rows: shifting by an odd number of rows flips the counter.
    if ((topo - m_topo) % 2 != 0)
        m_zebra ^= 1;
    m_topo = topo;
}

void TNDBGrid::DefaultCanvasCell(QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const TNConfig& c = NConfig();
    const int linhaAtual = m_modelo->currentRow();
    const bool naLinhaAtual = index.row() == linhaAtual;
    const bool celulaAtual = naLinhaAtual && index.column() == currentIndex().column();
    const bool selecionada =
        m_multiSelect && selectionModel() && selectionModel()->isRowSelected(index.row(), QModelIndex());
    // Colour B is for a selected row in multi-select, the whole current row in row-select mode, or
    // else only the current cell. Colour A is for the rest of the current row, and other rows
    // alternate between 1 and 2.
    if (selecionada || (naLinhaAtual && (m_rowSelect || celulaAtual))) {
        aplicarFonte(option, c.bkGridColorB, c.GridFontB);
    } else if (naLinhaAtual) {
        aplicarFonte(option, c.bkGridColorA, c.GridFontA);
    } else {
        const bool impar = zebraImpar(index.row());
        QColor fundo = impar ? c.bkGridColor2 : c.bkGridColor1;
        if (m_greyReadOnly) {
            const ds::Field* f = m_modelo->fieldAt(index.column());
            if (f && f->readOnly())
                fundo = impar ? kCinzaImpar : kCinzaPar;
        }
        aplicarFonte(option, fundo, impar ? c.GridFont2 : c.GridFont1);
    }
}

void TNDBGrid::aplicarCores(QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The hook replaces the default colouring entirely and gets the row's zebra parity. The
    // const_cast is there because the hook takes a non-const grid.
    if (OnCustomCanvasCell)
        OnCustomCanvasCell(const_cast<TNDBGrid&>(*this), option, index, zebraImpar(index.row()));
    else
        DefaultCanvasCell(option, index);
    // Clearing these states stops the style from drawing its own highlight over the chosen
    // colours.
    option.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
}

// --- painting ------------------------------------------------------------------

void TNDBGrid::pintarCelula(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem opt = option;
    QStyle* estilo = style();
    // Fixed columns use the button colour, bypass the colour hook and never show a hosted control.
    if (colunaFixa(index.column())) {
        opt.backgroundBrush = palette().button();
        opt.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
        estilo->drawControl(QStyle::CE_ItemViewItem, &opt, painter, this);
        return;
    }
    aplicarCores(opt, index);
    const int campo = fieldIndexAtColumn(index.column());

    // A small integer shown through a text handler reads as text.
    if (const ds::Field* f = m_modelo->fieldAt(index.column());
        f && f->type() == ds::FieldType::Integer && f->onGetText && !controlOf(campo))
        opt.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;

    QWidget* controle = controlOf(campo);
    if (!controle) {
        if (m_modelo->isCheckColumn(index.column())) {
            // The check box centred in the cell, in every row the colour
            // hook left it in (a group header row has none).
            painter->fillRect(opt.rect, opt.backgroundBrush);
            // Only the background is drawn when the colour hook removed the check indicator.
            if (!(opt.features & QStyleOptionViewItem::HasCheckIndicator))
                return;
            QStyleOptionViewItem marca = opt;
            marca.features &= ~QStyleOptionViewItem::HasDisplay;
            marca.text.clear();
            // The indicator uses the style's size and sits at the centre of the cell instead of at
            // its left edge.
            const QSize lado(estilo->pixelMetric(QStyle::PM_IndicatorWidth, &opt, this),
                             estilo->pixelMetric(QStyle::PM_IndicatorHeight, &opt, this));
            marca.rect = QRect(QPoint(), lado);
            marca.rect.moveCenter(opt.rect.center());
            marca.state &= ~(QStyle::State_On | QStyle::State_Off | QStyle::State_NoChange);
            switch (opt.checkState) {
            case Qt::Checked:
                marca.state |= QStyle::State_On;
                break;
            case Qt::PartiallyChecked:
                marca.state |= QStyle::State_NoChange;
                break;
            default:
                marca.state |= QStyle::State_Off;
            }
            // Looks disabled when the grid is read-only or the model does not mark the cell
            // checkable.
            if (m_readOnly || !(index.flags() & Qt::ItemIsUserCheckable))
                marca.state &= ~QStyle::State_Enabled;
            estilo->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &marca, painter, this);
            return;
        }
        estilo->drawControl(QStyle::CE_ItemViewItem, &opt, painter, this);
        return;
    }

    painter->fillRect(opt.rect, opt.backgroundBrush);
    // The live control covers the cell, so only the background is painted under it.
    if (m_controleAtivo == controle && m_celulaAtiva == index && controle->isVisible())
        return;  // the live control covers this cell

    painter->save();
    painter->setBrush(opt.backgroundBrush);
    painter->setPen(opt.palette.color(QPalette::Text));
    painter->setFont(opt.font);
    QRect r = opt.rect;
    // OnShowControl may paint on the cell and shrink r; an empty r leaves just the background.
    if (OnShowControl)
        OnShowControl(const_cast<TNDBGrid&>(*this), *painter, r, campo, controle);
    painter->restore();
    if (r.width() <= 0 || r.height() <= 0)
        return;

    // A picture of the control showing this row's value; the control itself
    // is left as it was.
    const QRect geometriaAntes = controle->geometry();
    const QMetaProperty prop = controle->metaObject()->userProperty();
    auto* caixa = qobject_cast<QCheckBox*>(controle);
    const bool triplo = caixa && caixa->isTristate();
    // One widget serves every row, so its value, tristate flag and geometry are saved here and put
    // back after the picture is taken.
    const QVariant valorAntes = prop.isValid() ? prop.read(controle) : QVariant();
    {
        const QSignalBlocker bloqueio(controle);
        // m_carregando makes aoControleAlterado ignore the value changes that loading causes.
        const QScopedValueRollback<bool> carregando(m_carregando, true);
        carregarControle(controle, index, true);
        controle->resize(r.size());
        // The pixmap is sized in device pixels so the picture stays sharp on high-DPI screens.
        QPixmap copia(r.size() * devicePixelRatio());
        copia.setDevicePixelRatio(devicePixelRatio());
        copia.fill(Qt::transparent);
        controle->setProperty(PropriedadeCopia, true);  // controls that draw a copy differently
        controle->render(&copia, QPoint(), QRegion(), QWidget::DrawChildren);
        controle->setProperty(PropriedadeCopia, QVariant());
        painter->drawPixmap(r.topLeft(), copia);
        if (caixa)
            caixa->setTristate(triplo);
        if (prop.isValid())
            prop.write(controle, valorAntes);
        controle->setGeometry(geometriaAntes);
    }
}

void TNDBGrid::carregarControle(QWidget* controle, const QModelIndex& index, bool exibicao) const
{
    // Neither the control's signals nor its edit hooks may take this for typing.
    const QSignalBlocker bloqueio(controle);
    const QScopedValueRollback<bool> carregando(m_carregando, true);
    auto* caixa = qobject_cast<QCheckBox*>(controle);
    // A check box in a check column takes the model's CheckStateRole directly, which keeps the
    // partial state. Other widgets are loaded through their user property.
    if (caixa && m_modelo->isCheckColumn(index.column()))
        caixa->setCheckState(Qt::CheckState(index.data(Qt::CheckStateRole).toInt()));
    else if (const QMetaProperty prop = controle->metaObject()->userProperty(); prop.isValid())
        prop.write(controle, valorParaControle(controle, index, exibicao));
}

QVariant TNDBGrid::valorParaControle(QWidget* controle, const QModelIndex& index, bool exibicao) const
{
    const QMetaProperty prop = controle->metaObject()->userProperty();
    if (!prop.isValid())
        return QVariant();
    if (m_modelo->isCheckColumn(index.column()))
        return index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    // A string property gets the field's edit or display text, read as the row's own text. Any
    // other type gets the model's EditRole value.
    if (prop.metaType().id() == QMetaType::QString)
        return textoDaLinha(index.row(), fieldIndexAtColumn(index.column()), exibicao);
    return index.data(Qt::EditRole);
}

// --- hosted controls -----------------------------------------------------------

QWidget* TNDBGrid::controlOf(int fieldIndex) const
{
    auto it = m_hospedados.constFind(fieldIndex);
    // Null when nothing is hosted for the field or the widget has been deleted.
    return it == m_hospedados.constEnd() ? nullptr : it->controle.data();
}

TControlStyle TNDBGrid::controlStyleOf(int fieldIndex) const
{
    auto it = m_hospedados.constFind(fieldIndex);
    return it == m_hospedados.constEnd() ? TControlStyle::csSimple : it->estilo;
}

QWidget* TNDBGrid::controleAtivo() const
{
    // A control scrolled out of sight stays active but is not returned here.
    return m_controleAtivo && m_controleAtivo->isVisible() ? m_controleAtivo.data() : nullptr;
}

void TNDBGrid::atualizarControles()
{
    const ds::DataSet* d = dataSet();
    // Controls find their field again by name; those whose field is gone are dropped.
    QHash<int, Hospedado> atuais;
    for (auto it = m_hospedados.cbegin(); it != m_hospedados.cend(); ++it) {
        if (!it->controle)
            continue;
        const ds::Field* f = d ? d->findField(it->campo) : nullptr;
        if (f && m_modelo->columnOf(f->fieldName()) >= 0) {
            atuais.insert(f->index(), *it);
        } else {
            // The field is gone, so the live control's pending value is dropped rather than
            // written.
            if (m_controleAtivo == it->controle)
                esconderControle(false);
            it->controle->hide();
            it->controle->disconnect(this);
        }
    }
    m_hospedados = atuais;
    // Without OnNewControl, only controls that are already registered remain.
    if (!OnNewControl)
        return;
    for (int c = 0; c < m_modelo->columnCount(); ++c) {
        const int campo = fieldIndexAtColumn(c);
        if (campo < 0 || m_hospedados.contains(campo))
            continue;
        QWidget* controle = nullptr;
        TControlStyle estilo = TControlStyle::csSimple;
        // The hook may leave controle null, and the field then has no control.
        OnNewControl(*this, campo, controle, estilo);
        if (controle)
            registrar(campo, controle, estilo);
    }
}

void TNDBGrid::registrar(int fieldIndex, QWidget* controle, TControlStyle estilo)
{
    controle->hide();
    // Parented to the viewport, the widget is clipped with the cells. Filters on it and on its
    // current children route their keys and focus changes through eventFilter.
    controle->setParent(viewport());
    controle->installEventFilter(this);
    for (QWidget* filho : controle->findChildren<QWidget*>())
        filho->installEventFilter(this);
    // Keeps the field name so atualizarControles can find the field again after a reset. The grid
    // must have a dataset when this runs.
    m_hospedados.insert(fieldIndex, Hospedado{controle, dataSet()->field(fieldIndex).fieldName(), estilo});
    const QMetaProperty prop = controle->metaObject()->userProperty();
    if (prop.isValid() && prop.hasNotifySignal()) {
        // The notify signal is connected to aoControleAlterado by its signature string, so that
        // method must remain a slot with no arguments.
        const int slot = metaObject()->indexOfSlot("aoControleAlterado()");
        connect(controle, prop.notifySignal(), this, metaObject()->method(slot));
    }
    if (OnPrepareNewControl)
        OnPrepareNewControl(*this, controle);
}

bool TNDBGrid::podeModificar() const
{
    const ds::DataSet* d = dataSet();
    if (m_readOnly || !d || !d->active())
        return false;
    // autoEdit allows changes from the browse state; otherwise the dataset must already be editing
    // or inserting.
    return d->autoEdit() || d->state() == ds::DataSetState::Edit || d->state() == ds::DataSetState::Insert;
}

bool TNDBGrid::podeEditar(const QModelIndex& index) const
{
    if (!index.isValid() || !podeModificar() || colunaFixa(index.column()))
        return false;
    // Editable or checkable cells qualify.
    return index.flags() & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable);
}

void TNDBGrid::mostrarControle(const QModelIndex& index, bool darFoco)
{
    QWidget* controle = controlOf(fieldIndexAtColumn(index.column()));
    // Where the dataset did not follow the view, the control would write into another record.
    if (!controle || !podeEditar(index) || index.row() != m_modelo->currentRow())
        return;
    if (m_controleAtivo && (m_controleAtivo != controle || m_celulaAtiva != index))
        esconderControle(true);
    // At the same cell and already visible, the widget is not reloaded, so what was typed stays.
    const bool jaVisivel = m_controleAtivo == controle && controle->isVisible();
    m_controleAtivo = controle;
    m_celulaAtiva = index;
    if (!jaVisivel) {
        carregarControle(controle, index, false);
        const QMetaProperty prop = controle->metaObject()->userProperty();
        // m_valorInicial is the baseline gravarControle compares against to tell whether the user
        // changed anything.
        m_valorInicial = prop.isValid() ? prop.read(controle) : QVariant();
    }
    posicionarControle();
    if (darFoco && controle->isVisible())
        controle->setFocus(Qt::OtherFocusReason);
}

void TNDBGrid::posicionarControle()
{
    QWidget* controle = m_controleAtivo;
    if (!controle)
        return;
    // The persistent index becomes invalid when its row is removed; the control is then hidden
    // without writing.
    if (!m_celulaAtiva.isValid()) {
        esconderControle(false);
        return;
    }
    const QModelIndex index = m_celulaAtiva;
    QRect r = visualRect(index);
    // Out of sight, the widget is only hidden; it stays active and keeps its value until the cell
    // is visible again.
    if (r.isEmpty() || !viewport()->rect().intersects(r)) {
        controle->hide();
        return;
    }
    // The live control takes the cell's colours through the same events as the copies.
    QStyleOptionViewItem opt;
    initViewItemOption(&opt);
    opt.rect = r;
    aplicarCores(opt, index);
    // The hook is called the same way as for the pictures; anything it paints on this 1x1 pixmap
    // is discarded, and only its changes to r count.
    QPixmap tela(1, 1);
    QPainter canvas(&tela);
    canvas.setBrush(opt.backgroundBrush);
    canvas.setPen(opt.palette.color(QPalette::Text));
    canvas.setFont(opt.font);
    // Two pixels are taken off each side, so a 100x20 cell gives a 96x16 control.
    r.adjust(2, 2, -2, -2);
    if (OnShowControl)
        OnShowControl(*this, canvas, r, fieldIndexAtColumn(index.column()), controle);
    controle->setGeometry(r);
    if (!controle->isVisible()) {
        controle->show();
        controle->raise();
    }
}

void TNDBGrid::esconderControle(bool gravar)
{
    QWidget* controle = m_controleAtivo;
    if (!controle)
        return;
    // A control scrolled out of sight is hidden but still holds what was typed.
    if (gravar)
        gravarControle();
    m_controleAtivo = nullptr;
    m_celulaAtiva = QPersistentModelIndex();
    controle->hide();  // the focus it had comes back to the grid (eventFilter)
    viewport()->update();
}

void TNDBGrid::aoControleAlterado()
{
    // Ignores changes made while loading and signals from any control that is not the live one.
    if (m_carregando || sender() != m_controleAtivo)
        return;
    // A check box stores at once; typed text when the control is left.
    const QMetaProperty prop = m_controleAtivo->metaObject()->userProperty();
    // A Bool user property, as on a check box, is written at once; other types wait for
    // esconderControle.
    if (prop.metaType().id() == QMetaType::Bool)
        gravarControle();
}

void TNDBGrid::gravarControle()
{
    QWidget* controle = m_controleAtivo;
    if (!controle || !m_celulaAtiva.isValid())
        return;
    const QMetaProperty prop = controle->metaObject()->userProperty();
    if (!prop.isValid())
        return;
    const QModelIndex index = m_celulaAtiva;
    const QVariant valor = prop.read(controle);
    bool ok = true;
    // The model is set only when the stored state differs, and it may already match when the
    // control wrote the value itself.
    if (m_modelo->isCheckColumn(index.column())) {
        const bool ligado = valor.toBool();
        // A data-aware control may have stored it already.
        if ((index.data(Qt::CheckStateRole).toInt() == Qt::Checked) != ligado)
            ok = m_modelo->setData(index, int(ligado ? Qt::Checked : Qt::Unchecked), Qt::CheckStateRole);
    } else if (valor != m_valorInicial) {
        const QVariant atual = prop.metaType().id() == QMetaType::QString
                                   ? QVariant(textoDaLinha(index.row(), fieldIndexAtColumn(index.column()), false))
                                   : index.data(Qt::EditRole);
        if (atual != valor)
            ok = m_modelo->setData(index, valor, Qt::EditRole);
    }
    // The baseline moves to the new value even when it was refused; a visible control is then
    // reloaded and the baseline taken from the stored value.
    m_valorInicial = valor;
    if (!ok && controle->isVisible()) {
        // Refused: show the stored value again.
        carregarControle(controle, index, false);
        m_valorInicial = prop.read(controle);
    }
    viewport()->update();
}

bool TNDBGrid::teclaDoControle(QKeyEvent* e)
{
    // An invalid active cell gives column -1, matches no entry and leaves the key to the control.
    const auto it = m_hospedados.constFind(fieldIndexAtColumn(m_celulaAtiva.column()));
    if (it == m_hospedados.constEnd())
        return false;
    const TControlStyle estilo = it->estilo;
    const Qt::KeyboardModifiers mod = e->modifiers();
    const bool alt = mod & Qt::AltModifier;
    const bool shift = mod & Qt::ShiftModifier;
    const bool lista = estilo == TControlStyle::csPickList || estilo == TControlStyle::csDataList;
    bool paraGrade = false;
    bool descartar = false;
    switch (e->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Escape:
    case Qt::Key_F2:
        paraGrade = true;
        break;
    case Qt::Key_Down:
        // List styles keep Up and Down for their own list. Other styles keep only Alt+Down, so
        // plain Down moves the grid.
        paraGrade = !alt && !lista;
        break;
    case Qt::Key_Up:
        paraGrade = !lista;
        break;
    case Qt::Key_Insert:
        // Plain Insert goes to the grid. Shift+Insert and Delete are swallowed when the record
        // cannot change, and otherwise stay with the control.
        if (!shift)
            paraGrade = true;
        else
            descartar = !podeModificar();
        break;
    case Qt::Key_Delete:
        descartar = !podeModificar();
        break;
    default:
        break;
    }
    // A custom control's hook may change paraGrade to keep a key or give it to the grid.
    if (estilo == TControlStyle::csCustom && OnCustomControlKeyDown && !descartar)
        OnCustomControlKeyDown(*this, e, paraGrade);
    if (descartar)
        return true;
    if (!paraGrade)
        return false;
    const int tecla = e->key();
    // Escape leaves without writing; every other grid key writes the value first.
    esconderControle(tecla != Qt::Key_Escape);
    if (tecla != Qt::Key_F2) {  // F2 only leaves the control
        QKeyEvent copia(e->type(), tecla, mod, e->text(), e->isAutoRepeat(), ushort(e->count()));
        // m_encaminhando makes keyPressEvent handle the copy instead of passing it on as a key the
        // control left unused.
        m_encaminhando = true;
        keyPressEvent(&copia);
        m_encaminhando = false;
    }
    return true;
}

bool TNDBGrid::eventFilter(QObject* obj, QEvent* e)
{
    auto* w = qobject_cast<QWidget*>(obj);
    // A hosted control hidden with the focus, by whatever path (left,
    // scrolled out of sight, dropped): the grid takes the focus before Qt
    // passes it on, which the view would take as a Tab, or to no widget.
    if (e->type() == QEvent::Hide && w && isVisible() && dentroDe(QApplication::focusWidget(), w))
        setFocus(Qt::OtherFocusReason);
    // Handles only the live control and widgets inside it.
    if (w && m_controleAtivo && dentroDe(w, m_controleAtivo)) {
        if (e->type() == QEvent::KeyPress) {
            if (teclaDoControle(static_cast<QKeyEvent*>(e)))
                return true;
        } else if (e->type() == QEvent::FocusOut) {
            // Leaving the control hides it; a popup of its own or another window does not count.
            QTimer::singleShot(0, this, [this, controle = QPointer<QWidget>(m_controleAtivo)] {
                if (!controle || controle != m_controleAtivo || QApplication::activePopupWidget())
                    return;
                QWidget* foco = QApplication::focusWidget();
                // Keeps the control when no widget has the focus, the focus is in another window,
                // or it stayed inside the control.
                if (!foco || foco->window() != window() || dentroDe(foco, controle))
                    return;
                esconderControle(true);
            });
        }
    }
    return QTableView::eventFilter(obj, e);
}

// --- view events ---------------------------------------------------------------

bool TNDBGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    if (!index.isValid())
        return false;
    if (colunaFixa(index.column()))
        return false;
    QWidget* controle = controlOf(fieldIndexAtColumn(index.column()));
    if (!controle) {
        // Without a hosted control, the usual item-delegate editing applies unless the grid is
        // read-only.
        if (m_readOnly)
            return false;
        return QTableView::edit(index, trigger, event);
    }
    // Edit triggers are checked here because a hosted control bypasses the base class's own check.
    if (trigger == QAbstractItemView::NoEditTriggers || !(editTriggers() & trigger) || !podeEditar(index))
        return false;
    mostrarControle(index, true);
    if (event && event->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(event);
        // A button reacts to Space on its release, which goes to the grid.
        if (ke->key() == Qt::Key_Space && ke->modifiers() == Qt::NoModifier && clicarControle(index))
            return true;
        // The first printable key is sent on to the control's focused child, or to the control
        // itself, so it becomes the first typed character.
        if (!ke->text().isEmpty() && ke->text().at(0).isPrint()) {
            QWidget* alvo = QApplication::focusWidget();
            if (!dentroDe(alvo, controle))
                alvo = controle;
            QKeyEvent copia(QEvent::KeyPress, ke->key(), ke->modifiers(), ke->text());
            QCoreApplication::sendEvent(alvo, &copia);
        }
    }
    return true;
}

void TNDBGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    // The live control stores its value while its row is still the current one.
    if (m_controleAtivo && m_celulaAtiva != current)
        esconderControle(true);
    QTableView::currentChanged(current, previous);
    if (current.isValid() && colunaFixa(current.column())) {
        // A fixed current cell moves to the column at visual position FixedColsNumber, the first
        // one that is not fixed.
        const int logica = horizontalHeader()->logicalIndex(FixedColsNumber);
        if (logica >= 0) {
            // Queued: a later move of the current cell (a click, a key) makes this one stale.
            QMetaObject::invokeMethod(
                this,
                [this, celula = QPersistentModelIndex(current), logica] {
                    if (celula.isValid() && currentIndex() == celula)
                        setCurrentIndex(m_modelo->index(celula.row(), logica));
                },
                Qt::QueuedConnection);
        }
    }
    // Moves the dataset to the view's row; m_sincronizando keeps aoLinhaAtual from moving the view
    // back while this runs.
    if (!m_sincronizando && current.isValid() && current.row() != m_modelo->currentRow()) {
        m_sincronizando = true;
        const bool ok = m_modelo->setCurrentRow(current.row());
        m_sincronizando = false;
        if (!ok) {
            // The dataset refused to move (an edit that does not post): the view goes back.
            QMetaObject::invokeMethod(
                this,
                [this, col = current.column()] {
                    const int row = m_modelo->currentRow();
                    if (row >= 0) {
                        m_sincronizando = true;
                        setCurrentIndex(m_modelo->index(row, col));
                        m_sincronizando = false;
                    }
                },
                Qt::QueuedConnection);
        }
    }
    viewport()->update();
    // The control takes the focus only when the grid had it.
    if (current.isValid() && controlOf(fieldIndexAtColumn(current.column())))
        mostrarControle(current, hasFocus());
}

void TNDBGrid::aoLinhaAtual(int row)
{
    if (m_sincronizando)
        return;
    if (row < 0 || row >= m_modelo->rowCount()) {
        viewport()->update();
        return;
    }
    // Column choice, in order: the current column, the column of the field current before the
    // reset, the first column that is not fixed, then 0. With FixedColsNumber 2 and five columns,
    // the third one is used.
    int coluna = currentIndex().isValid() ? currentIndex().column() : -1;
    if (coluna < 0 && !m_campoAtualAntes.isEmpty())
        coluna = m_modelo->columnOf(m_campoAtualAntes);
    if (coluna < 0)
        coluna = horizontalHeader()->logicalIndex(qMin(FixedColsNumber, m_modelo->columnCount() - 1));
    if (coluna < 0)
        coluna = 0;
    m_sincronizando = true;
    const QModelIndex alvo = m_modelo->index(row, coluna);
    if (alvo != currentIndex())
        selectionModel()->setCurrentIndex(alvo, m_rowSelect || m_multiSelect
                                                    ? QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows
                                                    : QItemSelectionModel::ClearAndSelect);
    m_sincronizando = false;
    scrollTo(alvo);
    viewport()->update();
}

void TNDBGrid::antesDeReiniciar()
{
    // The dataset has already changed under the old rows: writing now could
    // reach another record, so the live control's pending text is dropped.
    esconderControle(false);
    const ds::Field* f = currentIndex().isValid() ? m_modelo->fieldAt(currentIndex().column()) : nullptr;
    m_campoAtualAntes = f ? f->fieldName() : QString();
}

void TNDBGrid::aoReiniciar()
{
    // Widths are recalculated only when a column's name, width or label changes, so widths the
    // user set survive a reset that keeps the same columns.
    QStringList assinatura;
    for (int c = 0; c < m_modelo->columnCount(); ++c) {
        const ds::Field* f = m_modelo->fieldAt(c);
        assinatura << f->fieldName() + QLatin1Char('/') + QString::number(f->displayWidth()) + QLatin1Char('/')
                          + f->displayLabel();
    }
    if (assinatura != m_assinaturaColunas) {
        m_assinaturaColunas = assinatura;
        ajustarLarguras();
    }
    aplicarAlturas();
    atualizarTopo();
    atualizarControles();
}

void TNDBGrid::aoMoverColuna(int, int deVisual, int paraVisual)
{
    // A move out of the fixed area or into it is undone; signals are blocked so moving the section
    // back does not call this again.
    if (FixedColsNumber > 0 && (deVisual < FixedColsNumber || paraVisual < FixedColsNumber)) {
        const QSignalBlocker bloqueio(horizontalHeader());
        horizontalHeader()->moveSection(paraVisual, deVisual);  // fixed columns stay in place
    }
    posicionarControle();
}

void TNDBGrid::aoTitulo(int column)
{
    const ds::Field* f = m_modelo->fieldAt(column);
    if (!f)
        return;
    const int campo = f->index();
    emit titleClicked(campo);
    // Calculated fields are not sorted. The order is descending when
    // m_modelo->ordenadoSoPor(campo) holds and ascending otherwise.
    if (!m_titleSort || f->kind() == ds::FieldKind::Calculated)
        return;
    esconderControle(true);
    m_modelo->sort(column, m_modelo->ordenadoSoPor(campo) ? Qt::DescendingOrder : Qt::AscendingOrder);
    horizontalHeader()->viewport()->update();
}

void TNDBGrid::aoErro(const QString& mensagem)
{
    MostrarErroControle(this, mensagem, OnErro);
}

void TNDBGrid::alternarMarca(const QModelIndex& index)
{
    if (!podeEditar(index))
        return;
    const bool ligado = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    // Writes the opposite state, so a partially checked cell becomes checked.
    m_modelo->setData(index, int(ligado ? Qt::Unchecked : Qt::Checked), Qt::CheckStateRole);
    viewport()->update();
}

bool TNDBGrid::clicarControle(const QModelIndex& index)
{
    auto* botao = qobject_cast<QAbstractButton*>(controleAtivo());
    // Only an enabled button that is live at this very cell is clicked.
    if (!botao || m_celulaAtiva != index || !botao->isEnabled())
        return false;
    botao->click();
    return true;
}

bool TNDBGrid::consumirSoltar()
{
    // Reads the flag set by a handled double click and clears it, so it answers true once.
    const bool r = m_ignorarSoltar;
    m_ignorarSoltar = false;
    return r;
}

void TNDBGrid::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    atualizarTopo();
    if (dy != 0)
        viewport()->update();
    posicionarControle();
}

void TNDBGrid::updateGeometries()
{
    QTableView::updateGeometries();
    atualizarTopo();
    posicionarControle();
}

void TNDBGrid::wheelEvent(QWheelEvent* e)
{
    // The wheel moves the current row instead of scrolling. The event is always accepted, so other
    // modifiers do nothing and nothing scrolls a parent.
    e->accept();
    const Qt::KeyboardModifiers mod = e->modifiers();
    if (mod != Qt::NoModifier && mod != Qt::ControlModifier)
        return;
    // Deltas add up to whole notches of 120: two touchpad events of 60 make one notch. Wheel up is
    // positive and moves toward row 0.
    m_restoRoda += e->angleDelta().y();
    const int entalhes = m_restoRoda / QWheelEvent::DefaultDeltasPerStep;
    m_restoRoda -= entalhes * QWheelEvent::DefaultDeltasPerStep;
    if (entalhes == 0 || m_modelo->rowCount() == 0)
        return;
    int passo = 1;
    if (mod == Qt::ControlModifier) {
        const int altura = qMax(1, rowHeight());
        // Ctrl moves a screenful: a 400-pixel viewport with 20-pixel rows moves 20 rows per notch.
        passo = qMax(1, viewport()->height() / altura);
    }
    // No current row counts as row 0, and the target is held within the rows.
    const int atual = qMax(0, m_modelo->currentRow());
    const int alvo = qBound(0, atual - entalhes * passo, m_modelo->rowCount() - 1);
    if (alvo != atual) {
        esconderControle(true);
        m_modelo->setCurrentRow(alvo);
    }
}

void TNDBGrid::keyPressEvent(QKeyEvent* e)
{
    // Keys the live control left unused pass on to the form, not to the grid.
    if (!m_encaminhando && m_controleAtivo && dentroDe(QApplication::focusWidget(), m_controleAtivo)) {
        e->ignore();
        return;
    }
    const QModelIndex atual = currentIndex();
    const int campo = atual.isValid() ? fieldIndexAtColumn(atual.column()) : -1;
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    // Ctrl+Enter on an ellipsis column without a hosted control emits editButtonClicked instead of
    // moving.
    if (enter && (e->modifiers() & Qt::ControlModifier) && ellipsis(campo) && !controlOf(campo)) {
        emit editButtonClicked(campo);
        return;
    }
    ds::DataSet* d = dataSet();
    try {
        // Insert starts a new record; Shift+Insert goes to the view.
        if (e->key() == Qt::Key_Insert && !(e->modifiers() & Qt::ShiftModifier) && podeModificar()) {
            d->insert();
            return;
        }
        // Escape cancels an edit or insert in progress; in browse it goes to the view.
        if (e->key() == Qt::Key_Escape && !m_readOnly && d
            && (d->state() == ds::DataSetState::Edit || d->state() == ds::DataSetState::Insert)) {
            d->cancel();
            viewport()->update();
            return;
        }
    } catch (const EUserException& ex) {
        aoErro(ex.mensagem());
        return;
    } catch (const ds::Abort&) {
        return;
    } catch (const std::exception& ex) {
        aoErro(QString::fromUtf8(ex.what()));
        return;
    }
    QTableView::keyPressEvent(e);
}

void TNDBGrid::mousePressEvent(QMouseEvent* e)
{
    const QModelIndex alvo = indexAt(e->position().toPoint());
    QTableView::mousePressEvent(e);
    // Acts only when the left click left the clicked cell current.
    if (e->button() != Qt::LeftButton || !alvo.isValid() || alvo != currentIndex())
        return;
    // The click that puts a hosted check box over its cell also ticks it,
    // in the row clicked and nowhere else.
    if (controlOf(fieldIndexAtColumn(alvo.column())) && !(controleAtivo() && m_celulaAtiva == alvo))
        mostrarControle(alvo, true);
    clicarControle(alvo);
}

void TNDBGrid::mouseDoubleClickEvent(QMouseEvent* e)
{
    // The signal's meta-method is looked up once and reused on every double click.
    static const QMetaMethod sinal = QMetaMethod::fromSignal(&TNDBGrid::duploClique);
    if (!isSignalConnected(sinal)) {
        // Without a handler a fast second click is just another click.
        mousePressEvent(e);
        return;
    }
    QTableView::mouseDoubleClickEvent(e);
    // Marks the following release for consumirSoltar.
    m_ignorarSoltar = true;
    emit duploClique();
}

void TNDBGrid::focusInEvent(QFocusEvent* e)
{
    QTableView::focusInEvent(e);
    // A click brings the focus before its press: the press shows the control
    // in the cell clicked, which need not be the current one.
    if (e->reason() == Qt::OtherFocusReason || e->reason() == Qt::MouseFocusReason)
        return;
    const QModelIndex atual = currentIndex();
    if (atual.isValid() && controlOf(fieldIndexAtColumn(atual.column())))
        mostrarControle(atual, true);
}

void TNDBGrid::dragEnterEvent(QDragEnterEvent* e)
{
    // With m_aceitaArquivos on, only drags carrying URLs are accepted, and other drags are neither
    // accepted nor passed to the view.
    if (m_aceitaArquivos && e->mimeData()->hasUrls())
        e->acceptProposedAction();
    else if (!m_aceitaArquivos)
        QTableView::dragEnterEvent(e);
}

void TNDBGrid::dragMoveEvent(QDragMoveEvent* e)
{
    if (m_aceitaArquivos && e->mimeData()->hasUrls())
        e->acceptProposedAction();
    else if (!m_aceitaArquivos)
        QTableView::dragMoveEvent(e);
}

void TNDBGrid::dropEvent(QDropEvent* e)
{
    if (!m_aceitaArquivos) {
        QTableView::dropEvent(e);
        return;
    }
    QStringList arquivos;
    for (const QUrl& url : e->mimeData()->urls()) {
        // Only local files are kept; filesDropped is emitted only when at least one remains.
        if (url.isLocalFile())
            arquivos << url.toLocalFile();
    }
    e->acceptProposedAction();
    if (!arquivos.isEmpty())
        emit filesDropped(arquivos);
}
