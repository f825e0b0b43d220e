#include "ui/controls/TNDBGridModel.h"

TNDBGridModel::TNDBGridModel(QObject* parent) : ds::DataSetModel(nullptr, parent) {}

void TNDBGridModel::setFonteTitulo(const QFont& f)
{
    m_fonteTitulo = f;
    if (columnCount() > 0)
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

QStringList TNDBGridModel::camposDaOrdem() const
{
    const ds::DataSet* d = dataSet();
    if (!d)
        return {};
    QString campos = d->indexFieldNames();
    const QString nome = d->indexName();
    if (!nome.isEmpty()) {
        for (const auto& def : d->indexDefs()) {
            if (def.name.compare(nome, Qt::CaseInsensitive) == 0) {
                campos = def.fields;
                break;
            }
        }
    }
    QStringList r;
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
    if (!d || fieldIndex < 0 || fieldIndex >= d->fieldCount() || !d->indexName().isEmpty())
        return false;
    return camposDaOrdem() == QStringList{d->field(fieldIndex).fieldName().toUpper()};
}

QVariant TNDBGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::FontRole) {
        const ds::Field* f = fieldAt(section);
        if (!f)
            return QVariant();
        QFont fonte = m_fonteTitulo;
        fonte.setBold(campoOrdenado(f->index()));
        return fonte;
    }
    return ds::DataSetModel::headerData(section, orientation, role);
}
