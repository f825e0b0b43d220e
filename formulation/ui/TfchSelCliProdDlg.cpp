/*
 * Lets the user mark which raw materials belong to a client's library. Buttons mark all or clear
 * all through the selection object, or open the raw-material register through a hook that other
 * code sets. After the register closes, the selection is reopened and the list redrawn.
 */
#include "formulation/ui/TfchSelCliProdDlg.h"

#include "formulation/TfchSelCliProd.h"
#include "ui/TratadorErros.h"
#include "ui/controls/TNBitBtn.h"

TfchSelCliProdDlg::TfchSelCliProdDlg(TfchSelCliProd& sel, QWidget* parent)
    : DlgSelecaoPorVinculo(sel.Selecao(), TfchSelCliProd::Caption, parent), m_sel(sel)
{
    setObjectName(QStringLiteral("fchSelCliProd"));
    btnCadProd = novoBotao("btnCadProd", QStringLiteral("Cadastro de Matérias-Primas"));
    // Hidden while the hook is empty, because a click would have nothing to open.
    btnCadProd->setVisible(static_cast<bool>(AbrirCadastroProdutos));
    btnSelTodas = novoBotao("btnSelTodas", QStringLiteral("Selecionar Todas"));
    btnLimparSel = novoBotao("btnLimparSel", QStringLiteral("Limpar Seleção"));
    connect(btnCadProd, &QPushButton::clicked, this,
            [this] { TratadorErros::executar([this] { cadastroProdutos(); }); });
    connect(btnSelTodas, &QPushButton::clicked, this,
            [this] { TratadorErros::executar([this] { m_sel.SelecionarTodas(); }); });
    connect(btnLimparSel, &QPushButton::clicked, this,
            [this] { TratadorErros::executar([this] { m_sel.LimparSelecao(); }); });
    resize(760, 600);
}

void TfchSelCliProdDlg::cadastroProdutos()
{
    // The hook is checked again on click; if it is unset, the click does nothing.
    if (!AbrirCadastroProdutos)
        return;
    // Unsaved marks are offered for saving first; declining ends the command.
    if (!salvarAntes(QStringLiteral("Deseja salvar as seleções realizadas antes de abrir o Cadastro de Produtos. "
                                    "As seleções não salvas serão perdidas.")))
        return;
    // The register may change the set of raw materials, so the selection is reopened and redrawn
    // after it returns.
    AbrirCadastroProdutos();
    m_sel.Abrir();
    mostrarLista();
}

bool TfchSelCliProdDlg::exb(int cliId)
{
    return Exibir<TfchSelCliProdDlg, TfchSelCliProd>(cliId);
}
