#pragma once

#include "data/dataset/TNSimpleDataSet.h"
#include "data/ficha/TNFichaTipo.h"

// A group of nutrients, with the colour and order it is shown in.
class TfchGrpNutr : public TNBaseFicha {
public:
    TfchGrpNutr();
    ds::DataSet& mestre() override { return sdGrpNutr; }

private:
    TNSimpleDataSet sdGrpNutr;
};

class TfchGrpNutrTipo : public TNFichaTipo {
public:
    static const TfchGrpNutrTipo& instancia();

    QString nomeClasse() const override { return QStringLiteral("TfchGrpNutr"); }
    std::unique_ptr<TNBaseFicha> criar() const override { return std::make_unique<TfchGrpNutr>(); }
    QString DefaultKeyFields() const override { return QStringLiteral("GrpNutr_Id"); }

    static const QString Caption;
    static const QString SqlLista;
};

namespace ds {
class Field;
}
// The colour column shown and typed as "$RRGGBB"-style text ("$0000FF" is red).
void LigarTextoCor(ds::Field& field);
