#pragma once

#include "data/dataset/TNSQLUpdate.h"
#include "data/dataset/TNSimpleDataSet.h"
#include "data/ficha/TNFichaTipo.h"

// A group of raw materials and the groups it must not be blended with.
// The incompatibilities are a list of every other group with a tick; a
// pair is stored once, in either order, and read both ways.
class TfchGrpProd : public TNBaseFicha {
public:
    TfchGrpProd();
    ds::DataSet& mestre() override { return sdGrpProd; }

    // The other groups with their tick ("ICP"), for the current group.
    TNSimpleDataSet& incompatibilidades() { return sdIcp; }
    void abrirIncompatibilidades();
    // Posts a pending tick and closes the list.
    void fecharIncompatibilidades();

private:
    TNSimpleDataSet sdGrpProd;
    TNSimpleDataSet sdIcp;
    TNSQLUpdate sqlIcp;
};

class TfchGrpProdTipo : public TNFichaTipo {
public:
    static const TfchGrpProdTipo& instancia();

    QString nomeClasse() const override { return QStringLiteral("TfchGrpProd"); }
    std::unique_ptr<TNBaseFicha> criar() const override { return std::make_unique<TfchGrpProd>(); }
    QString DefaultKeyFields() const override { return QStringLiteral("GrpProd_Id"); }

    static const QString Caption;
    static const QString CaptionLista;
    static const QString SqlLista;
};
