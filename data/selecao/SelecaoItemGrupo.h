#pragma once

#include "data/dataset/DataSet.h"

#include <QPointer>
#include <QString>
#include <QVector>

// Tick boxes of items listed under group header rows, in one dataset: a
// header is ticked when all its items are, unticked when none is, and mixed
// (NULL) otherwise; ticking a header ticks or unticks all its items.
//
// Every row has a type (1 header, 2 item), the group key and the selection
// field; item rows also carry the item key. The ticks never go to the
// database. The helper takes over the dataset's calculate, after-post,
// before-insert and before-delete events: rows can only be ticked, never
// added or removed.
class SelecaoItemGrupo {
public:
    static constexpr int TipoGrupo = 1;
    static constexpr int TipoItem = 2;

    explicit SelecaoItemGrupo(ds::DataSet& cdsSel);
    ~SelecaoItemGrupo();
    SelecaoItemGrupo(const SelecaoItemGrupo&) = delete;
    SelecaoItemGrupo& operator=(const SelecaoItemGrupo&) = delete;

    // Opens the dataset (a dataset already open keeps its rows) with the
    // names of its type, group key, selection and item key fields, then
    // works out every header.
    void OpenItemGrupo(const QString& campoTipo, const QString& campoGrupo, const QString& campoSel,
                       const QString& campoItem);
    void Close();
    bool aberto() const { return fldSel != nullptr; }

    // The header of group `grupoId` from its items.
    void CalcSelGrupo(int grupoId);
    // A ticked or unticked header passed on to all the group's items.
    void PropagaSelGrupo(int grupoId);
    void CalcSelGrupos();

    void SelTudo();
    void LimparSel();
    void InvSel();

    // Item keys of the ticked items, in the dataset's order.
    QVector<int> ItensSelecionados() const;

    ds::DataSet& cdsSel;
    ds::Field* fldTipo = nullptr;
    ds::Field* fldGrupo_Id = nullptr;
    ds::Field* fldSel = nullptr;  // headers and items share it
    ds::Field* fldItem_Id = nullptr;

private:
    struct Linha {
        ds::DataSet::Bookmark registro;
        int tipo;
        QVariant grupo;
        QVariant sel;
    };
    QVector<Linha> linhas() const;
    void gravar(ds::DataSet::Bookmark registro, const QVariant& valor);
    void calcular(const QVariant* soGrupo);
    void marcarItens(int modo);
    void depoisDeGravar();
    void exigirAberto() const;

    QPointer<ds::DataSet> m_ds;
    QString m_nomeTipo;
    QString m_nomeSel;
};
