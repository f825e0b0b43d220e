#pragma once

#include "formulation/TTipForm.h"

#include <map>
#include <optional>
#include <utility>
#include <vector>

// One formulation as the model builder and the result arithmetic read it.
// The formulation record fills these from its rows; flags arrive as bools
// ("T" is true, anything else false) and empty limits as std::nullopt.

// The formulation row.
struct FormulacaoForm {
    int Id = 0;
    TTipForm Tipo = tfForm;
    double CotDolar = 0;  // FORM_COTDOLAR
    bool RestrProd = false;  // FORM_RESTRPROD: use the raw-material limits
    bool RestrProdOpc = false;  // FORM_RESTRPRODOPC: optional raw materials
    bool RestrProdInt = false;  // FORM_RESTRPRODINT: whole-number steps
    bool RestrIcp = false;  // FORM_RESTRICP: group incompatibility
    bool TolNutr = false;  // FORM_TOLNUTR
    double TolNutrMinMax = 0;  // FORM_TOLNUTR_MINMAX, 0 when empty
    // Only the explanation of an infeasible formulation drops the 100 % sum.
    bool SomaLivre = false;
};

// A raw-material row (TIPO 2) of the formulation's raw-material list.
struct MateriaPrimaForm {
    int ProdId = 0;
    std::optional<int> GrpProdId;  // none: the raw material has no group
    double Custo = 0;  // RELFORMPROD_CUSTO per tonne, in its currency
    int Moeda = 0;  // RELFORMPROD_MOEDA: 0 real, 1 dollar
    bool Restr = false;  // RELFORMPROD_RESTR
    std::optional<double> Min;  // RELFORMPROD_MIN
    std::optional<double> Max;  // RELFORMPROD_MAX
    bool Opc = false;  // RELFORMPROD_OPC
    bool SolInt = false;  // RELFORMPROD_SOLINT
    // The stored result (RELFORMPROD_QT, RELFORMPROD_PROP; 0 when empty),
    // read only when a stored solution is recalculated.
    double Qt = 0;
    double Prop = 0;
};

// A required nutrient (RelFormNutr joined with Nutr).
struct NutrienteForm {
    int NutrId = 0;
    bool Restr = false;  // RELFORMNUTR_RESTR
    std::optional<double> Min;  // RELFORMNUTR_MIN
    std::optional<double> Max;  // RELFORMNUTR_MAX
    int Unid = 0;  // NUTR_UNID, code of NomeProp
    int UnidAdub = 0;  // NUTR_UNIDADUB, code of NomePeso
};

struct DadosFormulacao {
    FormulacaoForm Form;
    // Raw-material rows in list order (group, type, name); header rows left out.
    std::vector<MateriaPrimaForm> Produtos;
    // Required nutrients in order (NUTR_ORDEM, NUTR_NOME).
    std::vector<NutrienteForm> Nutrientes;
    // (PROD_ID, NUTR_ID) -> RELFORMPRODNUTR_QT, in the nutrient's unit.
    std::map<std::pair<int, int>, double> Teores;
    // Incompatible group pairs (GrpProd1_Id, GrpProd2_Id) in query order.
    std::vector<std::pair<int, int>> Incompativeis;
};
