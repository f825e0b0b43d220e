#include "formulation/ui/TfchSelCliProdDlg.h"

#include "formulation/TfchSelCliProd.h"
#include "ui/TratadorErros.h"
#include "ui/controls/TNBitBtn.h"
#include "ui/framework/TNdlgFicha.h"

TfchSelCliProdDlg::TfchSelCliProdDlg(TfchSelCliProd& sel, QWidget* parent)
    : DlgSelecaoPorVinculo(sel.Selecao(), [&sel] { return sel.Aplicar(); }, TfchSelCliProd::Caption, parent),
      m_sel(sel)
{
    setObjectName(QStringLiteral("fchSelCliProd"));
    btnCadProd = novoBotao("btnCadProd", QStringLiteral("Cadastro de Matérias-Primas"));
    btnCadProd->setVisible(static_cast<bool>(AbrirCadastroProdutos));
    btnSelTodas = novoBotao("btnSelTodas", QStringLiteral("Selecionar Todas"));
    btnLimparSel = novoBotao("btnLimparSel", QStringLiteral("Limpar Seleção"));
    connect(btnCadProd, &QPushButton::clicked, this, [this] { TratadorErros::executar([this] { cadastroProdutos(); }); });
    connect(btnSelTodas, &QPushButton::clicked, this,
            [this] { TratadorErros::executar([this] { m_sel.SelecionarTodas(); }); });
    connect(btnLimparSel, &QPushButton::clicked, this,
            [this] { TratadorErros::executar([this] { m_sel.LimparSelecao(); }); });
    resize(760, 600);
}

void TfchSelCliProdDlg::cadastroProdutos()
{
    if (!AbrirCadastroProdutos)
        return;
    if (!salvarAntes(QStringLiteral("Deseja salvar as seleções realizadas antes de abrir o Cadastro de Produtos. "
                                    "As seleções não salvas serão perdidas.")))
        return;
    AbrirCadastroProdutos();
    m_sel.Abrir();
    mostrarLista();
}

bool TfchSelCliProdDlg::exb(int cliId)
{
    TfchSelCliProd sel(cliId);
    sel.Abrir();
    TfchSelCliProdDlg dlg(sel, TNdlgFicha::janelaAtiva());
    dlg.mostrarLista();
    const bool ok = dlg.exec() == QDialog::Accepted;
    return ok || sel.Salvou;
}
