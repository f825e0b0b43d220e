/*
 * Exposes a dataset through ds::DataSetModel and changes only the horizontal titles. A title is
 * bold when its field is in the dataset's current order, underlined in dark blue when it is
 * registered as an action title, and it gets a tooltip when a hint is registered for it. The
 * order's fields come from the named index's definition when one is set, and otherwise from the
 * index field-name list. Action titles and hints are kept by upper-cased field name, so matching
 * ignores case. The setters that change the look emit headerDataChanged over every column so the
 * view repaints.
 */
#include "ui/controls/TNDBGridModel.h"

#include <QColor>

TNDBGridModel::TNDBGridModel(QObject* parent) : ds::DataSetModel(nullptr, parent) {}

void TNDBGridModel::setFonteTitulo(const QFont& f)
{
    m_fonteTitulo = f;
    // Guarded because an empty model would give the range 0..-1.
    if (columnCount() > 0)
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

QStringList TNDBGridModel::camposDaOrdem() const
{
    // With no dataset there is no order, so every title is plain.
    const ds::DataSet* d = dataSet();
    if (!d)
        return {};
    QString campos = d->indexFieldNames();
    const QString nome = d->indexName();
    // A named index wins over the field list: its definition, matched ignoring case, supplies the
    // fields. If no definition has that name, the field list stays.
    if (!nome.isEmpty()) {
        for (const auto& def : d->indexDefs()) {
            if (def.name.compare(nome, Qt::CaseInsensitive) == 0) {
                campos = def.fields;
                break;
            }
        }
    }
    QStringList r;
    // Fields are separated by ';', trimmed and upper-cased, so "Nome; Cidade" gives {"NOME",
    // "CIDADE"}.
    for (const QString& c : campos.split(u';', Qt::SkipEmptyParts))
        r << c.trimmed().toUpper();
    return r;
}

bool TNDBGridModel::campoOrdenado(int fieldIndex) const
{
    const ds::DataSet* d = dataSet();
    if (!d || fieldIndex < 0 || fieldIndex >= d->fieldCount())
        return false;
    return camposDaOrdem().contains(d->field(fieldIndex).fieldName().toUpper());
}

bool TNDBGridModel::ordenadoSoPor(int fieldIndex) const
{
    const ds::DataSet* d = dataSet();
    // A named index never counts as "alone", even with a single field. Only a plain field list of
    // exactly this field does.
    if (!d || fieldIndex < 0 || fieldIndex >= d->fieldCount() || !d->indexName().isEmpty())
        return false;
    return camposDaOrdem() == QStringList{d->field(fieldIndex).fieldName().toUpper()};
}

void TNDBGridModel::setTituloAcao(const QString& fieldName, bool on)
{
    if (on)
        m_titulosAcao.insert(fieldName.toUpper());
    else
        m_titulosAcao.remove(fieldName.toUpper());
    if (columnCount() > 0)
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

void TNDBGridModel::setDicaTitulo(const QString& fieldName, const QString& dica)
{
    m_dicasTitulo.insert(fieldName.toUpper(), dica);
}

QVariant TNDBGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only horizontal sections map to fields. Vertical titles keep f null and fall through to the
    // base.
    const ds::Field* f = orientation == Qt::Horizontal ? fieldAt(section) : nullptr;
    const bool acao = f && m_titulosAcao.contains(f->fieldName().toUpper());
    if (orientation == Qt::Horizontal && role == Qt::FontRole) {
        // A horizontal section with no field gets an empty font, not the base class's.
        if (!f)
            return QVariant();
        // Every field title starts from the same title font, so only bold and underline differ.
        QFont fonte = m_fonteTitulo;
        fonte.setBold(campoOrdenado(f->index()));
        fonte.setUnderline(acao);
        return fonte;
    }
    if (acao && role == Qt::ForegroundRole)
        return QColor(Qt::darkBlue);
    if (f && role == Qt::ToolTipRole && m_dicasTitulo.contains(f->fieldName().toUpper()))
        return m_dicasTitulo.value(f->fieldName().toUpper());
    return ds::DataSetModel::headerData(section, orientation, role);
}
