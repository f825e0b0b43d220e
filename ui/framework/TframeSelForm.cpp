#include "ui/framework/TframeSelForm.h"

namespace {

const char* const SqlForm =
    "select F.Form_Id, 2 as Tipo, F.Cli_Id, F.Form_Nome, C.Cli_Nome "
    "from Form F join Cli C on C.Cli_Id = F.Cli_Id "
    "union all "
    "select cast(null as integer), 1, C.Cli_Id, C.Cli_Nome, C.Cli_Nome "
    "from Cli C "
    "where exists (select 1 from Form F where F.Cli_Id = C.Cli_Id)";

}  // namespace

TframeSelForm::TframeSelForm(QWidget* parent) : TNFrameSelItemGrupo(parent)
{
    setObjectName(QStringLiteral("frameSelForm"));
}

void TframeSelForm::Open()
{
    DefinirConsulta(QString::fromUtf8(SqlForm), QStringLiteral("Cli_Nome;Tipo;Form_Nome"));
    OpenItemGrupo(QStringLiteral("Tipo"), QStringLiteral("Cli_Id"), QStringLiteral("Sel"), QStringLiteral("Form_Id"));
    MostrarColunas({{QStringLiteral("Form_Nome"), QStringLiteral("Solução"), 40}});
}
