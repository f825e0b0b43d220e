#pragma once

#include "data/dataset/DataSet.h"

#include <QAbstractTableModel>
#include <QPointer>
#include <QSet>
#include <QVector>

namespace ds {

// A DataSet as a table for Qt views: one column per visible field, one row
// per visible record. Editing a cell edits the dataset's record the way a
// data grid does: the row becomes current, an edit starts (when the dataset
// allows automatic editing) and stays pending until the cursor leaves the
// row, unless postOnEdit is set. Errors never leave the model: they are
// reported through errorOccurred() and the record keeps its state.
class DataSetModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit DataSetModel(DataSet* dataSet = nullptr, QObject* parent = nullptr);

    void setDataSet(DataSet* dataSet);
    DataSet* dataSet() const { return m_dataSet; }

    // The field shown in a column, or null.
    Field* fieldAt(int column) const;
    int columnOf(const QString& fieldName) const;  // -1 when hidden or absent

    // Check boxes: Boolean fields are check columns unless switched off;
    // a String(1) flag column ("T"/"F") becomes one when switched on.
    void setCheckColumn(int column, bool on);
    bool isCheckColumn(int column) const;
    // Shows NULL as partly checked (a group of mixed items) instead of unchecked.
    void setNullPartiallyChecked(int column, bool on);

    void setPostOnEdit(bool on) { m_postOnEdit = on; }
    bool postOnEdit() const { return m_postOnEdit; }

    int currentRow() const;  // -1 when empty
    bool setCurrentRow(int row);
    DataSet::Bookmark bookmarkAt(int row) const;
    int rowOf(DataSet::Bookmark b) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Ascending sorts by the field; descending through an index named after
    // the dataset ("cdsMestre_ix3"), reused when one on the field exists.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

signals:
    void currentRowChanged(int row);
    void errorOccurred(const QString& message);

private:
    void reconstruirColunas();
    void aoReiniciar();
    void aoMudarRegistro(int row);
    void aoRolar();
    bool ehColunaMarcavel(const Field& f) const;
    bool editavel(const Field& f) const;
    void informarErro(const std::exception& e);

    QPointer<DataSet> m_dataSet;
    QVector<int> m_colunas;  // field index per column
    int m_linhas = 0;  // rows as the views last heard of them
    QSet<int> m_marcaveisLigados;  // fields switched on as check columns
    QSet<int> m_marcaveisDesligados;
    QSet<int> m_nuloParcial;
    bool m_postOnEdit = false;
    QVector<QMetaObject::Connection> m_conexoes;
};

}  // namespace ds
