#pragma once

#include "formulation/SelecaoPorVinculo.h"

// Which raw materials are candidates in a formulation ("Matérias-Primas da
// Solução"): those in the formulation or in its client's library, under
// their groups. A newly ticked raw material takes the client's currency,
// cost and (for a Fórmula) usage limits, and its composition comes along.
class TfchRelFormProd {
public:
    TfchRelFormProd(int formId, int cliId);

    SelecaoPorVinculo& Selecao() { return m_sel; }
    ds::DataSet& cdsSel() { return m_sel.cdsSel(); }
    int Cli_Id() const { return m_cliId; }

    // Reads the formulation's type and the list.
    void Abrir();

    static const QString Caption;

private:
    int m_formId;
    int m_cliId;
    int m_formTipo = 0;
    SelecaoPorVinculo m_sel;
};
