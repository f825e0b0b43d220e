#pragma once

#include "data/firebird/Decimal.h"

#include <optional>
#include <vector>

struct DadosFormulacao;
class TRestr;
class TVarList;

// A raw material's stored result.
struct ResultadoProduto {
    int ProdId = 0;
    fb::Decimal Qt;  // RELFORMPROD_QT, kg (per tonne of blend for a Fórmula)
    fb::Decimal Prop;  // RELFORMPROD_PROP, percent
    fb::Decimal CustoTotal;  // RELFORMPROD_CUSTOTOTAL, in the raw material's currency
    // RELFORMPROD_CUSTOSOMBRA and RELFORMPROD_CUSTOMARG, per tonne in reais.
    // Empty when the model had no variable for the raw material: the stored
    // values are left as they are.
    std::optional<fb::Decimal> CustoSombra;
    std::optional<fb::Decimal> CustoMarg;
};

// A required nutrient's stored level.
struct ResultadoNutriente {
    int NutrId = 0;
    fb::Decimal Qt;  // RELFORMNUTR_QT, in the nutrient's mass unit
    fb::Decimal Prop;  // RELFORMNUTR_PROP, in the nutrient's unit
};

// What a formulation stores as its result, as exact decimals at the scale of
// their columns (6 for quantities and proportions, 4 for money), so the
// record binds them as they are. Each value derived from another stored
// value is computed from that value as stored (rounded).
//
// Raises EUserException for an unknown unit code, and for a value too large
// for its column; infinities and NaN count as 0.
class ResultadoFormulacao {
public:
    static constexpr int EscalaQt = 6;
    static constexpr int EscalaCusto = 4;

    fb::Decimal Custo;  // FORM_CUSTO: per tonne for a Fórmula, of the whole quantity for an Adubação
    fb::Decimal Qt;  // FORM_QT
    std::vector<ResultadoProduto> Produtos;  // in the order of DadosFormulacao::Produtos
    std::vector<ResultadoNutriente> Nutrientes;  // in the order of DadosFormulacao::Nutrientes

    // The result of an optimisation, read from the solved model built from
    // `dados` (objPrimal: the solver's primal objective).
    static ResultadoFormulacao DaSolucao(const DadosFormulacao& dados, const TRestr& restr, const TVarList& vars,
                                         double objPrimal);

    // A stored solution recalculated from the stored quantities and
    // proportions (MateriaPrimaForm::Qt, ::Prop) after the raw materials'
    // costs or contents changed: new total costs, shadow and marginal costs
    // 0, new nutrient levels. Produtos repeat the stored Qt and Prop.
    static ResultadoFormulacao Recalculada(const DadosFormulacao& dados);
};
