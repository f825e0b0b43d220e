#pragma once

// The inside of TfchForm, shared by its implementation files.

#include "formulation/PrecosAoCancelar.h"
#include "formulation/ResultadosForm.h"
#include "formulation/TfchForm.h"

#include "data/dataset/TNSQLUpdate.h"
#include "data/dataset/TNSimpleDataSet.h"

struct TfchForm::Impl {
    explicit Impl(fb::Connection& con)
        : sdForm(con), cdsRFP(con), cdsRFN(con), cdsRFPN(con), sdLkpCli(con), sdLkpUsr(con), Resultados(con, sdForm)
    {
    }

    TNSimpleDataSet sdForm;
    TNSimpleDataSet cdsRFP;
    TNSimpleDataSet cdsRFN;
    // The composition panel: every nutrient, with the current raw material's
    // content in this formulation (empty when it has none).
    TNSimpleDataSet cdsRFPN;
    TNSQLUpdate sqlRFPN;
    // The lists of the client and user lookups.
    TNSimpleDataSet sdLkpCli;
    TNSimpleDataSet sdLkpUsr;
    bool RFPNLigada = false;
    // True while results are being written: list moves reload nothing.
    bool Calculando = false;
    // True while the record reloads itself: the load-time checks stay quiet.
    bool Recarregando = false;
    bool CamposLigados = false;
    // What the raw materials' sale prices depend on, besides their own
    // costs: a cancelled change of them prices the list again.
    PrecosAoCancelar Precos{{QStringLiteral("FORM_PRODS_MOEDA"), QStringLiteral("FORM_PRODS_ACRESC"),
                             QStringLiteral("FORM_PRODS_MARGEM"), QStringLiteral("FORM_COTDOLAR")}};
    bool RFPLigada = false;
    bool RFNLigada = false;
    TemposOtimizacao Tempos;
    ExplicacaoInviavel Explicacao;

    // The results and sensitivity-analysis pages.
    ResultadosForm Resultados;
};

namespace tfchform {

inline QString Flag(bool v)
{
    return v ? QStringLiteral("T") : QStringLiteral("F");
}

// Reopens an open dataset from the database (dropping anything pending),
// back on the same record.
void Recarregar(ds::DataSet& d);

}  // namespace tfchform
