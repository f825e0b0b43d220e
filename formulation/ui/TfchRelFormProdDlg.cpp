/*
 * Lists a formulation's candidate raw materials for choosing. An extra button leaves for the
 * client's own raw-material selection and, when that dialog reports a change, reopens the relation
 * and redraws the list.
 */
#include "formulation/ui/TfchRelFormProdDlg.h"

#include "formulation/TfchRelFormProd.h"
#include "formulation/ui/TfchSelCliProdDlg.h"
#include "ui/TratadorErros.h"
#include "ui/controls/TNBitBtn.h"

TfchRelFormProdDlg::TfchRelFormProdDlg(TfchRelFormProd& rel, QWidget* parent)
    : DlgSelecaoPorVinculo(rel.Selecao(), TfchRelFormProd::Caption, parent), m_rel(rel)
{
    setObjectName(QStringLiteral("fchRelFormProd"));
    btnSelCliProd = novoBotao("btnSelCliProd", QStringLiteral("Selecionar Matérias-Primas do Cliente"));
    connect(btnSelCliProd, &QPushButton::clicked, this,
            [this] { TratadorErros::executar([this] { selecionarDoCliente(); }); });
    resize(640, 600);
}

void TfchRelFormProdDlg::selecionarDoCliente()
{
    // The client selection is a separate dialog, so unsaved choices here are offered for saving
    // first; if salvarAntes returns false, nothing else happens.
    if (!salvarAntes(QStringLiteral("Deseja salvar as seleções realizadas antes de abrir a Seleção de "
                                    "Matérias-Primas do Cliente? As seleções não salvas serão perdidas.")))
        return;
    if (!TfchSelCliProdDlg::exb(m_rel.Cli_Id()))
        return;
    // Reached only when the client dialog returned true, so the candidates are read again to
    // include the client's new library.
    m_rel.Abrir();
    mostrarLista();
}

bool TfchRelFormProdDlg::exb(int formId, int cliId)
{
    return Exibir<TfchRelFormProdDlg, TfchRelFormProd>(formId, cliId);
}
