/*
 * Configures the nutrient-group record, a single GRPNUTR row fetched by key. Its colour column is
 * converted between the stored integer and editable text through LigarTextoCor. The type singleton
 * supplies the caption and the list query.
 */
#include "masterdata/TfchGrpNutr.h"

#include "data/Tdtm.h"
#include "masterdata/TextoCor.h"

const QString TfchGrpNutrTipo::Caption = QStringLiteral("Grupo de Nutrientes");
// Columns in the order the list shows them: name, order, colour.
const QString TfchGrpNutrTipo::SqlLista =
    QStringLiteral("select GRPNUTR_ID, GRPNUTR_NOME, GRPNUTR_ORDEM, GRPNUTR_COR from GRPNUTR order by GrpNutr_Ordem");

const TfchGrpNutrTipo& TfchGrpNutrTipo::instancia()
{
    static const TfchGrpNutrTipo tipo;
    return tipo;
}

void LigarTextoCor(ds::Field& field)
{
    // A null value shows as empty text. Any other value is read as an integer and passed through
    // TextoCor. The bool argument is ignored.
    field.onGetText = [](const ds::Field& f, QString& texto, bool) {
        texto = f.isNull() ? QString() : TextoCor(f.asLargeInt());
    };
    // A text that is not an integer throws before the field is touched.
    field.onSetText = [](ds::Field& f, const QString& texto) {
        // Blank or whitespace-only text stores null rather than a colour.
        if (texto.trimmed().isEmpty())
            f.clear();
        else
            f.setValue(CorDoTexto(texto));
    };
}

TfchGrpNutr::TfchGrpNutr() : sdGrpNutr(Tdtm::instancia()->sqlCon())
{
    sdGrpNutr.setObjectName(QStringLiteral("sdGrpNutr"));
    sdGrpNutr.setCommandText(QStringLiteral("select * from GRPNUTR where GrpNutr_Id = :GrpNutr_Id"));
    sdGrpNutr.afterOpen = [](ds::DataSet& d) {
        d.fieldByName(QStringLiteral("GRPNUTR_NOME")).setDisplayLabel(QStringLiteral("Grupo de Nutrientes"));
        d.fieldByName(QStringLiteral("GRPNUTR_NOME")).setLinhaUnica(true);
        d.fieldByName(QStringLiteral("GRPNUTR_COR")).setDisplayLabel(QStringLiteral("Cor do Grupo"));
        d.fieldByName(QStringLiteral("GRPNUTR_ORDEM")).setDisplayLabel(QStringLiteral("Ordem de Exibição"));
        // The colour conversion is reattached, along with the labels, every time the dataset
        // opens.
        LigarTextoCor(d.fieldByName(QStringLiteral("GRPNUTR_COR")));
    };
    sdGrpNutr.beforePost = [](ds::DataSet& d) {
        Tdtm::instancia()->Gen_Id(d.fieldByName(QStringLiteral("GRPNUTR_ID")), QStringLiteral("GEN_GRPNUTR"));
    };
}
