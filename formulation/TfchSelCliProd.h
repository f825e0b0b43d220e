#pragma once

#include "formulation/SelecaoPorVinculo.h"

// Which library raw materials belong to a client's own library
// ("Seleção de Matérias-Primas do Cliente"): every raw material under its
// group. A newly ticked one takes the library's currency, cost and maximum
// use, and its composition comes along.
class TfchSelCliProd {
public:
    explicit TfchSelCliProd(int cliId);

    SelecaoPorVinculo& Selecao() { return m_sel; }
    ds::DataSet& cdsSel() { return m_sel.cdsSel(); }
    int Cli_Id() const { return m_cliId; }

    void Abrir();
    // "Selecionar Todas" / "Limpar Seleção".
    void SelecionarTodas() { m_sel.MarcarTodos(true); }
    void LimparSelecao() { m_sel.MarcarTodos(false); }

    static const QString Caption;

private:
    int m_cliId;
    SelecaoPorVinculo m_sel;
};
