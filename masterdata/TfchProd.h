#pragma once

#include "data/dataset/TNSQLUpdate.h"
#include "data/dataset/TNSimpleDataSet.h"
#include "data/ficha/TNFichaTipo.h"

// A raw material of the library: name, cost per tonne in a currency,
// maximum use, macro/micro source flags, supplier, group, notes, and its
// content of every nutrient. A nutrient without content has no row: a
// content typed where there was none is inserted, one cleared is deleted.
class TfchProd : public TNBaseFicha {
public:
    TfchProd();
    ds::DataSet& mestre() override { return sdProd; }

    // One row per nutrient, the content of the current raw material or empty.
    TNSimpleDataSet& teores() { return sdRPN; }
    void abrirTeores();
    // Posts a pending content and closes the list.
    void fecharTeores();
    // The content of the current nutrient row becomes `valor` (the converter's hand-back).
    void definirTeor(const QVariant& valor);

    // The lookup lists, opened when first needed.
    TNSimpleDataSet& listaFornecedores() { return sdLkpForn; }
    TNSimpleDataSet& listaGrupos() { return sdLkpGrpProd; }
    void abrirListaFornecedores();
    void abrirListaGrupos();

private:
    TNSimpleDataSet sdProd;
    TNSimpleDataSet sdRPN;
    TNSQLUpdate updRPN;
    TNSimpleDataSet sdLkpForn;
    TNSimpleDataSet sdLkpGrpProd;
};

class TfchProdTipo : public TNFichaTipo {
public:
    static const TfchProdTipo& instancia();

    QString nomeClasse() const override { return QStringLiteral("TfchProd"); }
    std::unique_ptr<TNBaseFicha> criar() const override { return std::make_unique<TfchProd>(); }
    QString DefaultKeyFields() const override { return QStringLiteral("Prod_Id"); }

    static const QString Caption;
    static const QString CaptionLista;
    // Raw materials (TIPO 2) under a header row (TIPO 1) per group that has any.
    static const QString SqlLista;
    static const QString OrdemLista;
};
