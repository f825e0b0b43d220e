/*
 * Selection frame for raw materials: Open sets the products query, hands OpenItemGrupo the Tipo,
 * GrpProd_Id, Sel and Prod_Id fields, then shows name, macro and micro flags and cost. The cost is
 * formatted with the currency field, and both flag columns are drawn as checks.
 */
#include "ui/framework/TframeSelProd.h"

#include "data/Formatacao.h"
#include "data/dataset/DataSet.h"
#include "data/dataset/DataSetModel.h"
#include "data/dataset/Field.h"
#include "data/selecao/ConsultaSelecao.h"
#include "ui/controls/TNDBGrid.h"

TframeSelProd::TframeSelProd(QWidget* parent) : TNFrameSelItemGrupo(parent)
{
    setObjectName(QStringLiteral("frameSelProd"));
}

void TframeSelProd::Open()
{
    DefinirConsulta(ConsultaSelecao::Produtos());
    OpenItemGrupo(QStringLiteral("Tipo"), QStringLiteral("GrpProd_Id"), QStringLiteral("Sel"),
                  QStringLiteral("Prod_Id"));
    MostrarColunas({{QStringLiteral("Prod_Nome"), QStringLiteral("Matéria-Prima"), 30},
                    {QStringLiteral("Prod_MacroNutr"), QStringLiteral("Fonte Macro"), 0},
                    {QStringLiteral("Prod_MicroNutr"), QStringLiteral("Fonte Micro"), 0},
                    {QStringLiteral("Prod_Custo"), QStringLiteral("Custo"), 0}});
    ds::Field& moeda = cdsSel->fieldByName(QStringLiteral("Prod_Moeda"));
    // The handler keeps a reference to the Prod_Moeda field and reads its value whenever cost text
    // is asked for; a null cost shows as empty text.
    cdsSel->fieldByName(QStringLiteral("Prod_Custo")).onGetText = [&moeda](const ds::Field& f, QString& texto, bool) {
        texto = f.isNull() ? QString() : FormatarMoeda(moeda.value(), f.asFloat());
    };
    ds::DataSetModel* m = grdSel->modelo();
    m->setCheckColumn(m->columnOf(QStringLiteral("Prod_MacroNutr")), true);
    m->setCheckColumn(m->columnOf(QStringLiteral("Prod_MicroNutr")), true);
}
