#pragma once

#include <QVector>
#include <QWidget>

#include <memory>

class TNDBGrid;
namespace ds {
class DataSet;
class Field;
class Provider;
}  // namespace ds
namespace fb {
class Connection;
}

// The rows of a query in a grid with a tick column in front: ticks start
// cleared, rows are neither added nor deleted, and a column title sorts
// nothing.
class GradeSelecao : public QWidget {
    Q_OBJECT

public:
    explicit GradeSelecao(QWidget* parent = nullptr);
    ~GradeSelecao() override;

    // The query's first column is the key; the others show, under these titles.
    void Abrir(fb::Connection& con, const QString& sql, const QStringList& titulos);

    void SelTudo();
    void LimparSel();
    void InvSel();
    // Keys of the ticked rows, in grid order.
    QVector<int> ItensSelecionados() const;

    ds::DataSet* cdsSel;
    ds::Field* fldSel;
    TNDBGrid* grdSel;

private:
    std::unique_ptr<ds::Provider> m_dsp;
    ds::Field* m_chave = nullptr;
};
