/*
 * Shows which nutrients a formulation requires in the shared selection-by-link dialog; Exb opens
 * it for one formulation id and returns Exibir's result.
 */
#include "formulation/ui/TfchRelFormNutrDlg.h"

#include "formulation/TfchRelFormNutr.h"

TfchRelFormNutrDlg::TfchRelFormNutrDlg(TfchRelFormNutr& rel, QWidget* parent)
    : DlgSelecaoPorVinculo(rel.Selecao(), TfchRelFormNutr::Caption, parent)
{
    setObjectName(QStringLiteral("fchRelFormNutr"));
    resize(520, 600);
}

bool TfchRelFormNutrDlg::Exb(int formId)
{
    return Exibir<TfchRelFormNutrDlg, TfchRelFormNutr>(formId);
}
