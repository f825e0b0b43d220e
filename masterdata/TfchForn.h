#pragma once

#include "data/dataset/TNSimpleDataSet.h"
#include "data/ficha/TNFichaTipo.h"

// A supplier of raw materials, with the library raw materials that name it.
class TfchForn : public TNBaseFicha {
public:
    TfchForn();
    ds::DataSet& mestre() override { return sdForn; }

    // The supplier's raw materials with their groups, by name.
    TNSimpleDataSet& materiasPrimas() { return sdProd; }
    void abrirMateriasPrimas();
    void fecharMateriasPrimas() { sdProd.close(); }

private:
    TNSimpleDataSet sdForn;
    TNSimpleDataSet sdProd;
};

class TfchFornTipo : public TNFichaTipo {
public:
    static const TfchFornTipo& instancia();

    QString nomeClasse() const override { return QStringLiteral("TfchForn"); }
    std::unique_ptr<TNBaseFicha> criar() const override { return std::make_unique<TfchForn>(); }
    QString DefaultKeyFields() const override { return QStringLiteral("Forn_Id"); }

    static const QString Caption;
    static const QString CaptionLista;
    static const QString SqlLista;
};
