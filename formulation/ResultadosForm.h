#pragma once

#include "data/dataset/TNSimpleDataSet.h"

#include <QHash>
#include <QPair>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace fb {
class Connection;
}

// The results and sensitivity-analysis pages of a formulation: read-only
// lists of its stored solution, opened when a page is shown and closed when
// it is hidden. `form` is the formulation's own row (FORM_ID, the display of
// the nutrient levels).
class ResultadosForm {
public:
    ResultadosForm(fb::Connection& con, ds::DataSet& form);

    ds::DataSet& cdsSolRFP() { return m_solRFP; }
    ds::DataSet& cdsSolRFN() { return m_solRFN; }
    ds::DataSet& cdsSolRFPN() { return m_solRFPN; }
    ds::DataSet& cdsAnlRFP() { return m_anlRFP; }

    // Runs CriarCamposSolRFP, AbrirSolRFN, AbrirSolRFPN and AbrirSolRFP in
    // that order.
    void AbrirResultados();
    // The raw-material list's columns: the query's, then one per nutrient of
    // the formulation's contents ("Nutr_" + NUTR_ID, its abbreviation as label).
    void CriarCamposSolRFP();
    void AbrirSolRFN();
    void AbrirSolRFPN();
    void AbrirSolRFP();
    void FecharResultados();
    // After a run or a recalculation: the open lists show the new solution;
    // closed ones stay closed.
    void ReabrirResultados();
    QStringList CamposSolRFP() const;

    void AbrirAnlRFP();
    void FecharAnlRFP();

private:
    int FormId() const;
    // Reopens a list on the formulation's rows.
    void AbrirDaFormulacao(TNSimpleDataSet& lista);

    ds::DataSet& m_form;
    TNSimpleDataSet m_solRFP;
    TNSimpleDataSet m_solRFN;
    TNSimpleDataSet m_solRFPN;
    TNSimpleDataSet m_anlRFP;
    // The run-time nutrient columns of cdsSolRFP and the nutrient each shows.
    struct CampoSolRFP {
        ds::Field* Campo;
        int NutrId;
    };
    std::vector<CampoSolRFP> m_camposSolRFP;
    // cdsSolRFPN by (PROD_ID, NUTR_ID).
    QHash<QPair<int, int>, QVariant> m_conteudoSolRFPN;
};
