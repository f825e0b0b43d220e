#pragma once

#include "data/selecao/SelecaoItemGrupo.h"

#include <QWidget>

#include <memory>

struct ConsultaSelecao;
class TNDBGrid;
class QStyleOptionViewItem;
class QModelIndex;
namespace ds {
class DataSet;
class Field;
class Provider;
}  // namespace ds
namespace fb {
class Connection;
}

// A grid of items under group header rows, each with a tick box; a group's
// box is ticked, unticked or mixed by its items, and ticking it ticks all
// of them. Concrete frames give the query and the columns.
class TNFrameSelItemGrupo : public QWidget {
    Q_OBJECT

public:
    explicit TNFrameSelItemGrupo(QWidget* parent = nullptr);
    ~TNFrameSelItemGrupo() override;

    // Reads the rows on the data module's connection (or on `con`).
    virtual void Open() = 0;
    void Close();
    void setConnection(fb::Connection* con) { m_con = con; }

    void SelTudo();
    void LimparSel();
    void InvSel();
    // Item keys of the ticked items, in grid order.
    QVector<int> ItensSelecionados() const;
    bool ehCabecalho(int row) const;

    std::unique_ptr<ds::Provider> dspSel;
    ds::DataSet* cdsSel;
    ds::Field* cdsSelSEL;
    TNDBGrid* grdSel;
    // The ticks and the row fields (type, group, selection, item key).
    SelecaoItemGrupo sel;

protected:
    struct Coluna {
        QString campo;
        QString rotulo;
        int largura = 0;  // characters; 0 keeps the field's own
    };
    // The rows' query and their order in the grid.
    void DefinirConsulta(const ConsultaSelecao& consulta);
    // Opens the rows with the names of their type, group key, selection and
    // item key fields.
    void OpenItemGrupo(const QString& campoTipo, const QString& campoGrupo, const QString& campoSel,
                       const QString& campoItem);
    // Shows only the tick column and these, in the query's order.
    void MostrarColunas(const QList<Coluna>& visiveis);

private:
    void pintarCelula(QStyleOptionViewItem& option, const QModelIndex& index) const;

    fb::Connection* m_con = nullptr;
};
