#pragma once

#include "data/dataset/TNSQLUpdate.h"
#include "data/dataset/TNSimpleDataSet.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

// Which items (nutrients, raw materials) belong to an owner (a formulation,
// a client): every eligible item under group header rows (TIPO 1 headers,
// TIPO 2 items), each with a tick (SEL) that is on exactly when its link
// column (FORM_ID, CLI_ID) is filled. Saving a ticked row fills the link
// with the owner and lets the record copy its values; saving an unticked
// one empties it. Aplicar stores what changed: a link filled now inserts
// the owner's row, a link emptied deletes it, all or nothing.
class SelecaoPorVinculo {
public:
    struct Coluna {
        QString campo;
        QString rotulo;
        int largura = 0;  // characters; 0 keeps the field's own
    };
    struct Definicao {
        QString sql;  // items and headers, in the order shown
        QString tabela;  // the owner's rows
        QString campoVinculo;
        QString campoItem;
        QString camposGravados;  // written on insert (link and item first)
        QVariant selCabecalho;  // a header row's tick
        std::vector<Coluna> colunas;  // shown, read-only, after the tick
    };

    SelecaoPorVinculo(fb::Connection& con, Definicao def);

    TNSimpleDataSet& cdsSel() { return m_cds; }
    ds::Field& fldSel() const;

    // Reads the rows for the owner; `parametros` are the query's.
    void Abrir(int donoId, std::initializer_list<std::pair<QString, QVariant>> parametros);
    // Ticks not yet stored (a pending edit included).
    bool Alterada() const;
    // Saves a pending edit and stores the changes; false when the database
    // refused one (the user was told and nothing was stored).
    bool Aplicar();
    // Something was stored since the list was built.
    bool Salvou = false;
    // Every item row ticked or unticked, each saved in turn; the current row stays.
    void MarcarTodos(bool marcar);

    // Copies the values of a ticked row being saved (link already filled).
    std::function<void(ds::DataSet&)> aoGravarMarcado;
    // May refuse a change of the tick (throw EUserException).
    std::function<void(ds::Field& sel)> aoValidarSel;
    // After the owner's row of an item was inserted, in the same transaction.
    std::function<void(int itemId)> depoisDeInserir;

private:
    void ligarCampos();
    void gravarLinha(ds::DataSet& d);

    Definicao m_def;
    TNSimpleDataSet m_cds;
    TNSQLUpdate m_sql;
    int m_donoId = 0;
    bool m_ligada = false;
};
