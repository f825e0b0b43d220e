#pragma once

#include "data/dataset/DataSetModel.h"

#include <QFont>
#include <QHash>
#include <QSet>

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

    // A title that opens a menu is drawn underlined in navy; a title may
    // carry a hint. By field name, so they outlive a reopen.
    void setTituloAcao(const QString& fieldName, bool on);
    void setDicaTitulo(const QString& fieldName, const QString& dica);

    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QStringList camposDaOrdem() const;

    QFont m_fonteTitulo;
    QSet<QString> m_titulosAcao;
    QHash<QString, QString> m_dicasTitulo;
};
