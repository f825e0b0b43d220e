/*
 * Declares the contact record, whose master is a single CLICONT row with a client list for
 * choosing the owner, and its type entry, which creates the record and keys it by CliCont_Id.
 */
#pragma once

#include "data/dataset/TNSimpleDataSet.h"
#include "data/ficha/TNFichaTipo.h"

// A contact person of a client.
class TfchCliCont : public TNBaseFicha {
public:
    TfchCliCont();
    ds::DataSet& mestre() override { return sdCliCont; }

    TNSimpleDataSet& listaClientes() { return sdLkpCli; }
    void abrirListaClientes();

private:
    TNSimpleDataSet sdCliCont;
    TNSimpleDataSet sdLkpCli;
};

class TfchCliContTipo : public TNFichaTipo {
public:
    static const TfchCliContTipo& instancia();

    QString nomeClasse() const override { return QStringLiteral("TfchCliCont"); }
    std::unique_ptr<TNBaseFicha> criar() const override { return std::make_unique<TfchCliCont>(); }
    QString DefaultKeyFields() const override { return QStringLiteral("CliCont_Id"); }

    static const QString Caption;
};
