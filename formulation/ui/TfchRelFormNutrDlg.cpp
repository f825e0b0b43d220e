#include "formulation/ui/TfchRelFormNutrDlg.h"

#include "formulation/TfchRelFormNutr.h"
#include "ui/framework/TNdlgFicha.h"

TfchRelFormNutrDlg::TfchRelFormNutrDlg(TfchRelFormNutr& rel, QWidget* parent)
    : DlgSelecaoPorVinculo(rel.Selecao(), [&rel] { return rel.Aplicar(); }, TfchRelFormNutr::Caption, parent)
{
    setObjectName(QStringLiteral("fchRelFormNutr"));
    resize(520, 600);
}

bool TfchRelFormNutrDlg::Exb(int formId)
{
    TfchRelFormNutr rel(formId);
    rel.Abrir();
    TfchRelFormNutrDlg dlg(rel, TNdlgFicha::janelaAtiva());
    dlg.mostrarLista();
    return dlg.exec() == QDialog::Accepted;
}
