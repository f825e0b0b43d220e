#include "ui/framework/TframeSelProd.h"

#include "data/Formatacao.h"
#include "data/dataset/DataSet.h"
#include "data/dataset/DataSetModel.h"
#include "data/dataset/Field.h"
#include "ui/controls/TNDBGrid.h"

namespace {

// Raw materials and one header per group that has any. Raw materials
// without a group have no header and come first.
const char* const SqlProd =
    "select 2 as Tipo, P.Prod_Id, P.GrpProd_Id, P.Prod_Nome, P.Prod_MacroNutr, P.Prod_MicroNutr, "
    "P.Prod_Moeda, P.Prod_Custo "
    "from Prod P "
    "union all "
    "select 1, cast(null as integer), G.GrpProd_Id, G.GrpProd_Nome, cast(null as boolnull), cast(null as boolnull), "
    "0, cast(null as money) "
    "from GrpProd G "
    "where exists (select 1 from Prod P where P.GrpProd_Id = G.GrpProd_Id)";

}  // namespace

TframeSelProd::TframeSelProd(QWidget* parent) : TNFrameSelItemGrupo(parent)
{
    setObjectName(QStringLiteral("frameSelProd"));
}

void TframeSelProd::Open()
{
    DefinirConsulta(QString::fromUtf8(SqlProd), QStringLiteral("GrpProd_Id;Tipo;Prod_Nome"));
    OpenItemGrupo(QStringLiteral("Tipo"), QStringLiteral("GrpProd_Id"), QStringLiteral("Sel"), QStringLiteral("Prod_Id"));
    MostrarColunas({{QStringLiteral("Prod_Nome"), QStringLiteral("Matéria-Prima"), 30},
                    {QStringLiteral("Prod_MacroNutr"), QStringLiteral("Fonte Macro"), 0},
                    {QStringLiteral("Prod_MicroNutr"), QStringLiteral("Fonte Micro"), 0},
                    {QStringLiteral("Prod_Custo"), QStringLiteral("Custo"), 0}});
    ds::Field& moeda = cdsSel->fieldByName(QStringLiteral("Prod_Moeda"));
    cdsSel->fieldByName(QStringLiteral("Prod_Custo")).onGetText = [&moeda](const ds::Field& f, QString& texto, bool) {
        texto = f.isNull() ? QString() : FormatarMoeda(moeda.value(), f.asFloat());
    };
    ds::DataSetModel* m = grdSel->modelo();
    m->setCheckColumn(m->columnOf(QStringLiteral("Prod_MacroNutr")), true);
    m->setCheckColumn(m->columnOf(QStringLiteral("Prod_MicroNutr")), true);
}
