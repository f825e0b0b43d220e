#pragma once

#include "data/dataset/DataSetModel.h"

#include <QFont>

// The grid's model: the dataset's rows and columns, with the titles of the
// fields the dataset is sorted by in bold.
class TNDBGridModel : public ds::DataSetModel {
    Q_OBJECT

public:
    explicit TNDBGridModel(QObject* parent = nullptr);

    void setFonteTitulo(const QFont& f);
    // Whether the field takes part in the dataset's current order, and
    // whether that order is the field alone, ascending.
    bool campoOrdenado(int fieldIndex) const;
    bool ordenadoSoPor(int fieldIndex) const;

    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QStringList camposDaOrdem() const;

    QFont m_fonteTitulo;
};
