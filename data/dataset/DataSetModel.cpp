/*
 * Adapts a DataSet to a Qt table model: columns are the visible fields of an active dataset, rows
 * are its visible records, and each cell is read through readRow, so painting never moves the
 * cursor. The dataset's layoutReset rebuilds columns and row count inside a model reset,
 * recordChanged repaints one row and scrolled reports the current row. setData first moves the
 * cursor onto the target row, which posts any edit left behind. It then starts an edit when
 * autoEdit allows and posts at once when m_postOnEdit is set. Errors other than Abort become
 * errorOccurred messages.
 */
#include "data/dataset/DataSetModel.h"

#include "data/EUserException.h"

namespace ds {

DataSetModel::DataSetModel(DataSet* dataSet, QObject* parent) : QAbstractTableModel(parent)
{
    setDataSet(dataSet);
}

void DataSetModel::setDataSet(DataSet* dataSet)
{
    beginResetModel();
    // The old dataset's connections go first so its signals stop reaching this model; the check
    // sets are cleared because they hold field indices of the old dataset.
    for (const auto& c : m_conexoes)
        disconnect(c);
    m_conexoes.clear();
    m_dataSet = dataSet;
    m_marcaveisLigados.clear();
    m_marcaveisDesligados.clear();
    m_nuloParcial.clear();
    if (m_dataSet) {
        m_conexoes << connect(m_dataSet, &DataSet::layoutReset, this, &DataSetModel::aoReiniciar)
                   << connect(m_dataSet, &DataSet::recordChanged, this, &DataSetModel::aoMudarRegistro)
                   << connect(m_dataSet, &DataSet::scrolled, this, &DataSetModel::aoRolar)
                   << connect(m_dataSet, &QObject::destroyed, this, [this] {
                          // When the dataset is destroyed the model empties itself, so views stop
                          // asking for cells of an object that is gone.
                          beginResetModel();
                          m_colunas.clear();
                          m_linhas = 0;
                          endResetModel();
                      });
    }
    // Runs inside the reset begun above, so views see the new columns and rows only once.
    reconstruirColunas();
    endResetModel();
}

void DataSetModel::reconstruirColunas()
{
    m_colunas.clear();
    m_linhas = 0;
    // An inactive dataset, or none, gives a model with no columns and no rows.
    if (!m_dataSet || !m_dataSet->active())
        return;
    // m_colunas maps a column to a field index: fields 0, 1, 2 with field 1 hidden give [0, 2], so
    // column 1 shows field 2.
    for (int i = 0; i < m_dataSet->fieldCount(); ++i) {
        if (m_dataSet->field(i).visible())
            m_colunas << i;
    }
    // The row count is cached and refreshed only here, so between resets rowCount keeps agreeing
    // with what views were told.
    m_linhas = m_dataSet->recordCount();
}

void DataSetModel::aoReiniciar()
{
    beginResetModel();
    reconstruirColunas();
    endResetModel();
    // A reset drops the views' notion of the current row, so it is announced again.
    emit currentRowChanged(currentRow());
}

void DataSetModel::aoMudarRegistro(int row)
{
    // Rows beyond the cached count are ignored; only a later reset makes them part of the model.
    if (row < 0 || row >= m_linhas || m_colunas.isEmpty())
        return;
    emit dataChanged(index(row, 0), index(row, int(m_colunas.size()) - 1));
}

void DataSetModel::aoRolar()
{
    emit currentRowChanged(currentRow());
}

Field* DataSetModel::fieldAt(int column) const
{
    // Also rejects a stored field index that is no longer below fieldCount, as when fields changed
    // before the next reset.
    if (!m_dataSet || column < 0 || column >= m_colunas.size() || m_colunas.at(column) >= m_dataSet->fieldCount())
        return nullptr;
    return &m_dataSet->field(m_colunas.at(column));
}

int DataSetModel::columnOf(const QString& fieldName) const
{
    const Field* f = m_dataSet ? m_dataSet->findField(fieldName) : nullptr;
    // -1 both for an unknown field and for a hidden one.
    return f ? int(m_colunas.indexOf(f->index())) : -1;
}

void DataSetModel::setCheckColumn(int column, bool on)
{
    const Field* f = fieldAt(column);
    if (!f)
        return;
    // Two sets let a column override its type's default either way: on adds to the "on" set and
    // removes from the "off" set, off does the reverse.
    if (on) {
        m_marcaveisLigados.insert(f->index());
        m_marcaveisDesligados.remove(f->index());
    } else {
        m_marcaveisLigados.remove(f->index());
        m_marcaveisDesligados.insert(f->index());
    }
    // The whole column repaints, since each cell switches between text and a check box.
    if (m_linhas > 0)
        emit dataChanged(index(0, column), index(m_linhas - 1, column));
}

bool DataSetModel::isCheckColumn(int column) const
{
    const Field* f = fieldAt(column);
    return f && ehColunaMarcavel(*f);
}

void DataSetModel::setNullPartiallyChecked(int column, bool on)
{
    const Field* f = fieldAt(column);
    if (!f)
        return;
    if (on)
        m_nuloParcial.insert(f->index());
    else
        m_nuloParcial.remove(f->index());
    if (m_linhas > 0)
        emit dataChanged(index(0, column), index(m_linhas - 1, column));
}

bool DataSetModel::ehColunaMarcavel(const Field& f) const
{
    // A Boolean field is a check column unless turned off; a one-character string only when turned
    // on; any other type never.
    if (f.type() == FieldType::Boolean)
        return !m_marcaveisDesligados.contains(f.index());
    if (f.type() == FieldType::String && f.size() == 1)
        return m_marcaveisLigados.contains(f.index());
    return false;
}

bool DataSetModel::editavel(const Field& f) const
{
    // Read-only and calculated fields never edit; the rest edit when autoEdit lets typing start an
    // edit or an edit or insert is already open.
    if (f.readOnly() || f.kind() == FieldKind::Calculated)
        return false;
    const DataSetState s = m_dataSet->state();
    return m_dataSet->autoEdit() || s == DataSetState::Edit || s == DataSetState::Insert;
}

int DataSetModel::currentRow() const
{
    // recNo() is 0 on an empty view, giving -1 here.
    return m_dataSet ? m_dataSet->recNo() - 1 : -1;
}

bool DataSetModel::setCurrentRow(int row)
{
    if (!m_dataSet || row < 0 || row >= m_dataSet->recordCount())
        return false;
    try {
        // Leaving a row in edit may post it, and a refused post raises; it is reported and the
        // cursor stays.
        m_dataSet->setRecNo(row + 1);
        return true;
    } catch (const std::exception& e) {
        informarErro(e);
        return false;
    }
}

DataSet::Bookmark DataSetModel::bookmarkAt(int row) const
{
    return m_dataSet ? m_dataSet->bookmarkAt(row) : DataSet::kNoBookmark;
}

int DataSetModel::rowOf(DataSet::Bookmark b) const
{
    return m_dataSet ? m_dataSet->rowOf(b) : -1;
}

int DataSetModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_linhas;
}

int DataSetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_colunas.size());
}

QVariant DataSetModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !checkIndex(index, CheckIndexOption::ParentIsInvalid))
        return QVariant();
    Field* f = fieldAt(index.column());
    if (!f)
        return QVariant();
    const bool marcavel = ehColunaMarcavel(*f);
    try {
        switch (role) {
        case Qt::DisplayRole: {
            // A check column shows only its check box, no text.
            if (marcavel)
                return QVariant();
            QString texto;
            m_dataSet->readRow(index.row(), [&] { texto = f->displayText(); });
            return texto;
        }
        case Qt::EditRole: {
            QVariant v;
            m_dataSet->readRow(index.row(), [&] { v = f->value(); });
            return v;
        }
        case Qt::CheckStateRole: {
            if (!marcavel)
                return QVariant();
            QVariant v;
            bool ligado = false;
            m_dataSet->readRow(index.row(), [&] {
                v = f->value();
                ligado = f->asBoolean();
            });
            // A null value shows as partially checked only where that was turned on; otherwise
            // asBoolean decides.
            if (v.isNull() && m_nuloParcial.contains(f->index()))
                return int(Qt::PartiallyChecked);
            return int(ligado ? Qt::Checked : Qt::Unchecked);
        }
        case Qt::TextAlignmentRole: {
            Qt::Alignment a = f->alignment();
            // Vertical centring is added only when the field gives no vertical alignment of its
            // own.
            if (!(a & Qt::AlignVertical_Mask))
                a |= Qt::AlignVCenter;
            return int(a);
        }
        default:
            return QVariant();
        }
    } catch (const std::exception&) {
        // The row left the dataset while its controls were disabled: the
        // reset that follows redraws it.
        return QVariant();
    }
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal) {
        const Field* f = fieldAt(section);
        if (!f)
            return QVariant();
        if (role == Qt::DisplayRole)
            return f->displayLabel();
        return QVariant();
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool DataSetModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || !checkIndex(index, CheckIndexOption::ParentIsInvalid))
        return false;
    Field* f = fieldAt(index.column());
    if (!f || !editavel(*f))
        return false;
    const bool marcavel = ehColunaMarcavel(*f);
    QVariant v;
    if (role == Qt::CheckStateRole && marcavel) {
        const bool ligado = value.toInt() == Qt::Checked;
        // A one-character string column stores "T" or "F" for checked or unchecked.
        v = f->type() == FieldType::Boolean ? QVariant(ligado)
                                            : QVariant(ligado ? QStringLiteral("T") : QStringLiteral("F"));
    } else if (role == Qt::EditRole) {
        v = value;
    } else {
        return false;
    }
    try {
        // The target record is held by bookmark, so it is still recognised after the cursor moves.
        const DataSet::Bookmark alvo = m_dataSet->bookmarkAt(index.row());
        if (m_dataSet->bookmark() != alvo) {
            m_dataSet->setRecNo(index.row() + 1);  // posts the edit of the row being left
            // If posting the left row moved records so the cursor did not land on the target,
            // nothing is written rather than writing into another record.
            if (m_dataSet->bookmark() != alvo)
                return false;
        }
        if (m_dataSet->state() == DataSetState::Browse) {
            if (!m_dataSet->autoEdit())
                return false;
            m_dataSet->edit();
        }
        // Text goes through setText so the field converts it by its own type; other values are set
        // as given.
        if (role == Qt::EditRole && v.typeId() == QMetaType::QString)
            f->setText(v.toString());
        else
            f->setValue(v);
        // With m_postOnEdit each cell change is posted at once instead of when the row is left.
        if (m_postOnEdit)
            m_dataSet->post();
        return true;
    } catch (const std::exception& e) {
        informarErro(e);
        return false;
    }
}

Qt::ItemFlags DataSetModel::flags(const QModelIndex& index) const
{
    if (!index.isValid() || !checkIndex(index, CheckIndexOption::ParentIsInvalid))
        return Qt::NoItemFlags;
    Qt::ItemFlags fl = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    const Field* f = fieldAt(index.column());
    if (f && editavel(*f))
        fl |= ehColunaMarcavel(*f) ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
    return fl;
}

void DataSetModel::sort(int column, Qt::SortOrder order)
{
    const Field* f = fieldAt(column);
    if (!f || f->kind() == FieldKind::Calculated)
        return;
    try {
        // Ascending order needs no index definition: the field name becomes the index field list.
        if (order == Qt::AscendingOrder) {
            m_dataSet->setIndexFieldNames(f->fieldName());
            return;
        }
        const QString nomeCampo = f->fieldName();
        QString nome;
        // Descending reuses an index whose only field is this one, sorted descending and
        // case-sensitive; otherwise it creates "<dataset>_ixN", N being the index count plus one,
        // e.g. dataset "clientes" with two indices gets "clientes_ix3".
        for (const auto& def : m_dataSet->indexDefs()) {
            if (def.fields.trimmed().compare(nomeCampo, Qt::CaseInsensitive) == 0
                && def.descFields.trimmed().compare(nomeCampo, Qt::CaseInsensitive) == 0 && !def.caseInsensitive) {
                nome = def.name;
                break;
            }
        }
        if (nome.isEmpty()) {
            nome = m_dataSet->name() + QStringLiteral("_ix") + QString::number(m_dataSet->indexDefs().size() + 1);
            m_dataSet->addIndex(DataSet::IndexDef{nome, nomeCampo, nomeCampo, false});
        }
        m_dataSet->setIndexName(nome);
    } catch (const std::exception& e) {
        informarErro(e);
    }
}

void DataSetModel::informarErro(const std::exception& e)
{
    // Abort means the user declined, so nothing is reported.
    if (dynamic_cast<const Abort*>(&e))
        return;  // the user declined: nothing to say
    // A user error carries its own message; any other exception reports what().
    if (const auto* u = dynamic_cast<const EUserException*>(&e))
        emit errorOccurred(u->mensagem());
    else
        emit errorOccurred(QString::fromUtf8(e.what()));
}

}  // namespace ds
