/*
 * Selection frame for formulations: Open sets their query, hands OpenItemGrupo the Tipo, Cli_Id,
 * Sel and Form_Id fields, then shows Form_Nome titled "Solução".
 */
#include "ui/framework/TframeSelForm.h"

#include "data/selecao/ConsultaSelecao.h"

TframeSelForm::TframeSelForm(QWidget* parent) : TNFrameSelItemGrupo(parent)
{
    setObjectName(QStringLiteral("frameSelForm"));
}

void TframeSelForm::Open()
{
    DefinirConsulta(ConsultaSelecao::Formulacoes());
    OpenItemGrupo(QStringLiteral("Tipo"), QStringLiteral("Cli_Id"), QStringLiteral("Sel"), QStringLiteral("Form_Id"));
    MostrarColunas({{QStringLiteral("Form_Nome"), QStringLiteral("Solução"), 40}});
}
