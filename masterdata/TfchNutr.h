#pragma once

#include "data/dataset/TNSimpleDataSet.h"
#include "data/ficha/TNFichaTipo.h"

// A nutrient (nitrogen, zinc …): name, abbreviation, units of contents and
// of fertilisation amounts, display order, flags and its group.
class TfchNutr : public TNBaseFicha {
public:
    TfchNutr();
    ds::DataSet& mestre() override { return sdNutr; }

    // The groups a nutrient can belong to, by name; opened when first needed.
    TNSimpleDataSet& listaGrupos() { return sdLkpGrpNutr; }
    void abrirListaGrupos();

private:
    TNSimpleDataSet sdNutr;
    TNSimpleDataSet sdLkpGrpNutr;
};

class TfchNutrTipo : public TNFichaTipo {
public:
    static const TfchNutrTipo& instancia();

    QString nomeClasse() const override { return QStringLiteral("TfchNutr"); }
    std::unique_ptr<TNBaseFicha> criar() const override { return std::make_unique<TfchNutr>(); }
    QString DefaultKeyFields() const override { return QStringLiteral("Nutr_Id"); }

    static const QString CaptionLista;
    static const QString SqlLista;  // nutrients without an order come last
};
