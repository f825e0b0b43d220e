#pragma once

#include <QPointer>
#include <QWidget>

class TNBitBtn;
class TNDBGrid;
class QHBoxLayout;
namespace ds {
class DataSet;
}

// A read-only grid of dependent records with Incluir, Editar, Excluir and up
// to three commands of the host's own. The host binds the dataset and
// assigns every click; the frame only keeps the buttons' enabling right.
class TNframeGridDep : public QWidget {
    Q_OBJECT

public:
    explicit TNframeGridDep(QWidget* parent = nullptr);

    // The data source: the dataset the grid shows and the buttons follow.
    void setDataSet(ds::DataSet* dataSet);
    ds::DataSet* dataSet() const { return m_dataSet; }

    TNDBGrid* grdFrame;
    QWidget* pnlB;
    QWidget* FlowPanel1;
    TNBitBtn* btnCmd1;
    TNBitBtn* btnCmd2;
    TNBitBtn* btnCmd3;
    TNBitBtn* btnInc;
    TNBitBtn* btnEdt;
    TNBitBtn* btnExc;

private:
    void atualizarBotoes();

    QPointer<ds::DataSet> m_dataSet;
    QVector<QMetaObject::Connection> m_conexoes;
};
