#pragma once

#include "formulation/SelecaoPorVinculo.h"

// Which nutrients a formulation has requirements for ("Nutrientes da
// Formulação"): every nutrient of the catalogue under its group; a
// mandatory nutrient cannot be unticked.
class TfchRelFormNutr {
public:
    explicit TfchRelFormNutr(int formId);

    SelecaoPorVinculo& Selecao() { return m_sel; }
    ds::DataSet& cdsSel() { return m_sel.cdsSel(); }

    void Abrir();
    static const QString Caption;
    static const QString MensagemObrigatorio;

private:
    int m_formId;
    SelecaoPorVinculo m_sel;
};
