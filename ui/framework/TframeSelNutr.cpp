#include "ui/framework/TframeSelNutr.h"

namespace {

const char* const SqlNutr =
    "select 2 as Tipo, N.Nutr_Id, N.Nutr_Nome, N.Nutr_Ordem, N.GrpNutr_Id, G.GrpNutr_Ordem "
    "from Nutr N join GrpNutr G on G.GrpNutr_Id = N.GrpNutr_Id "
    "union all "
    "select 1, cast(null as integer), G.GrpNutr_Nome, cast(null as smallint), G.GrpNutr_Id, G.GrpNutr_Ordem "
    "from GrpNutr G "
    "where exists (select 1 from Nutr N where N.GrpNutr_Id = G.GrpNutr_Id)";

}  // namespace

TframeSelNutr::TframeSelNutr(QWidget* parent) : TNFrameSelItemGrupo(parent)
{
    setObjectName(QStringLiteral("frameSelNutr"));
}

void TframeSelNutr::Open()
{
    // Groups may share an order (or have none): the group key keeps each
    // group's nutrients under its own header.
    DefinirConsulta(QString::fromUtf8(SqlNutr), QStringLiteral("GrpNutr_Ordem;GrpNutr_Id;Tipo;Nutr_Ordem"));
    OpenItemGrupo(QStringLiteral("Tipo"), QStringLiteral("GrpNutr_Id"), QStringLiteral("Sel"), QStringLiteral("Nutr_Id"));
    MostrarColunas({{QStringLiteral("Nutr_Nome"), QStringLiteral("Nutriente"), 0}});
}
