/*
 * Selection frame for nutrients: Open sets their query, hands OpenItemGrupo the Tipo, GrpNutr_Id,
 * Sel and Nutr_Id fields, then shows only Nutr_Nome titled "Nutriente".
 */
#include "ui/framework/TframeSelNutr.h"

#include "data/selecao/ConsultaSelecao.h"

TframeSelNutr::TframeSelNutr(QWidget* parent) : TNFrameSelItemGrupo(parent)
{
    setObjectName(QStringLiteral("frameSelNutr"));
}

void TframeSelNutr::Open()
{
    DefinirConsulta(ConsultaSelecao::Nutrientes());
    OpenItemGrupo(QStringLiteral("Tipo"), QStringLiteral("GrpNutr_Id"), QStringLiteral("Sel"),
                  QStringLiteral("Nutr_Id"));
    MostrarColunas({{QStringLiteral("Nutr_Nome"), QStringLiteral("Nutriente"), 0}});
}
