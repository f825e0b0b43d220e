#pragma once

#include "formulation/DadosFormulacao.h"
#include "formulation/IndiceModelo.h"

#include <string>

class TRestr;
class TVar;
class TVarList;

// Turns a formulation into its optimisation model: the cheapest blend of the
// candidate raw materials that meets the nutrient requirements within the
// raw materials' limits, with optional raw materials, whole-number steps and
// incompatible groups when the formulation asks for them.
//
// The order of variables and restrictions is part of the result: the solver
// and the model listings see them in the order they are added here.
class MontadorModeloForm {
public:
    static constexpr double MaxProdForm = 100;  // percent of the blend
    static constexpr double MaxProdAdub = 1.0e7;  // kilograms
    static constexpr double MaxNutr = 1.0e9;
    static constexpr double MaxGrupo = 1.0e8;  // also the "group is used" big M

    // Raises EUserException for a formulation type other than Fórmula or
    // Adubação, or a raw material or nutrient listed twice.
    MontadorModeloForm(const DadosFormulacao& dados, TRestr& restr, TVarList& vars);

    // Fills the (empty) model: raw materials, objective, total, nutrients,
    // then whole-number steps and group incompatibility when they are on.
    void MontarModeloForm();
    void MontarRestrNutr();
    void MontarSolInt();
    void MontarIncompat();

    // Content of a nutrient in a raw material, in the nutrient's unit; 0 when none.
    double TeorFormProdNutr(int prodId, int nutrId) const;
    // Cost per tonne in reais.
    double CustoProdReal(const MateriaPrimaForm& mp) const;
    TTipForm TipoForm() const { return FDados.Form.Tipo; }

private:
    void MontarProdutos();
    void MontarObjetivo();
    void MontarSomaP();

    double MaxPadrao() const;
    TVar* NovaVar(const std::string& nome);
    // The raw material's "P" variable; a missing one raises the list error.
    TVar* VarProduto(const MateriaPrimaForm& mp);

    const DadosFormulacao& FDados;
    TRestr& FRestr;
    TVarList& FVars;
    IndiceModelo FIndice;
};
