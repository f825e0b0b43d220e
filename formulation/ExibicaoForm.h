#pragma once

// How the formulation record's fields and lists read on screen: column
// captions, the texts of codes, units and money, set on the fields so any
// grid over them (DataSetModel) shows the same thing. Texts that depend on
// the formulation read its type when they are drawn.

#include <QString>

#include <optional>

namespace ds {
class DataSet;
class Field;
}  // namespace ds

class ExibicaoForm {
public:
    // sdForm: cost, price, quantity, dollar cost, rate, tolerance and codes.
    static void Mestre(ds::DataSet& form);
    // The nutrient requirements (cdsRFN).
    static void ListaNutrientes(ds::DataSet& rfn, const ds::DataSet& form);
    // The candidate raw materials (cdsRFP).
    static void ListaMateriasPrimas(ds::DataSet& rfp, const ds::DataSet& form);
    // The composition panel (cdsRFPN, and a client's cdsCliProdNutr).
    static void Composicao(ds::DataSet& rfpn);
    // The results page: solution nutrients and solution raw materials.
    static void SolucaoNutrientes(ds::DataSet& solRfn, const ds::DataSet& form);
    static void SolucaoMateriasPrimas(ds::DataSet& solRfp);
    // The sensitivity-analysis page.
    static void AnaliseSensibilidade(ds::DataSet& anlRfp);

    // A flag shown as "Sim" / "Não".
    static void SimNao(ds::Field& flag);
    // Money in the currency held by `campoMoeda` of the same row.
    static void MoedaDaLinha(ds::Field& valor, const QString& campoMoeda);

    // FORM_CUSTO and FORM_PRECO of any list of formulations with FORM_TIPO:
    // each text says its base.
    static void CustoEPreco(ds::DataSet& forms);
    // Money per tonne of a blend, of the whole quantity of a fertilisation.
    static QString TextoCusto(double valor, int tipo);
    // A sale price: always per tonne.
    static QString TextoPreco(double valor);
    static QString TextoQuantidade(double valor, int tipo);
    // The requirement's maximum as the nutrient list shows it: the implied
    // maximum behind "* " when only the tolerance gives one.
    static QString TextoMaximo(std::optional<double> min, std::optional<double> max, bool tolerancia,
                               float toleranciaMinMax);
    // A stored shadow or marginal cost (reais per tonne) in the raw
    // material's own currency.
    static QString TextoCustoNaMoeda(double valor, int moeda, double cotDolar);

    // Labels of the dialog beside the cost and the price.
    static QString RotuloCusto(int tipo);
    static QString RotuloPreco(int tipo);
    // Title hint of the "Sol Int" column.
    static const QString DicaSolInt;
};
