#pragma once

// What the benchmarks on a real database share: the demo database in a
// scratch home, scaled up to 40 raw materials (variants of the demo
// library), with N formulations of 12 nutrients and group incompatibility
// on, and the same formulations in memory for the run without the database.

#include "data/Interacao.h"
#include "formulation/DadosFormulacao.h"
#include "formulation/ProgressoLote.h"
#include "formulation/TPar_MultiFormAct.h"

#include <QRandomGenerator>
#include <QTemporaryDir>

#include <chrono>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class Tdtm;

namespace bench {

using Relogio = std::chrono::steady_clock;

constexpr int Cliente = 1;
constexpr int PrimeiraForm = 1001;
constexpr int MateriasPorForm = 40;
constexpr double Cotacao = 5.0;

struct Materia {
    int id = 0;
    int grupo = 0;
    double custo = 0;  // per tonne, in its currency
    int moeda = 0;
    double usoMax = 100;
    std::map<int, double> teores;  // nutrient -> %
};

struct Exigencia {
    int nutr;
    double min;
};

double Ms(Relogio::duration d);

double Mediana(std::vector<double> v);

class BancoBench {
public:
    // Creates the database with `n` formulations (Form_Id from PrimeiraForm)
    // and prints what it holds.
    explicit BancoBench(int n);
    ~BancoBench();

    Tdtm& dtm() { return *m_dtm; }
    int n() const { return static_cast<int>(exig.size()); }
    // Formulation i as the record would read it.
    DadosFormulacao Dados(int i) const;
    // A batch that only optimises every formulation ("Multi-Comandos").
    TPar_MultiFormAct LoteOtimizar() const;

    std::vector<Materia> lib;
    std::vector<std::vector<Exigencia>> exig;
    std::vector<std::pair<int, int>> icp;

private:
    QTemporaryDir m_home;
    InteracaoSilenciosa m_interacao;
    std::unique_ptr<Tdtm> m_dtm;
};

}  // namespace bench
