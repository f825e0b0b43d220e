#pragma once

#include <map>
#include <optional>
#include <utility>
#include <vector>

// A formulation as the model builder reads it: just enough to build the same
// variables, rows and coefficients as the real formulation record.
struct FormulacaoTeste {
  enum Tipo { tfForm = 0, tfAdub = 1 };

  struct MateriaPrima {
    int id = 0;
    int grupo = 0;
    double custoPorKg = 0; // reais
    bool restr = false;
    std::optional<double> min;
    std::optional<double> max;
    bool opc = false;
    bool solInt = false;
  };

  struct Nutriente {
    int id = 0;
    bool restr = false;
    std::optional<double> min;
    std::optional<double> max;
    double fatorUnid = 0.01;   // concentration unit as a fraction ("%")
    double fatorUnidAdub = 1;  // mass unit in kg ("Kg")
  };

  Tipo tipo = tfForm;
  bool restrProd = false;
  bool restrProdOpc = false;
  bool restrProdInt = false;
  bool restrIcp = false;
  std::vector<MateriaPrima> materias;
  std::vector<Nutriente> nutrientes;
  std::map<std::pair<int, int>, double> teores; // (prod, nutr) -> content
  std::vector<std::pair<int, int>> incompativeis;  // group pairs

  double Teor(int prod, int nutr) const
  {
    auto it = teores.find({prod, nutr});
    return it == teores.end() ? 0.0 : it->second;
  }
};
