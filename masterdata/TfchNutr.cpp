/*
 * Edits a nutrient. sdNutr reads one NUTR row joined to its group's name, and sdLkpGrpNutr lists
 * the groups to choose from. Labels, single-line flags and the unit text tables are set in
 * afterOpen. New records start with both flags at "F". Each post passes the key field and the name
 * Gen_Nutr to Gen_Id.
 */
#include "masterdata/TfchNutr.h"

#include "data/Formatacao.h"
#include "data/Tdtm.h"
#include "data/dataset/TextoTabelaCampo.h"

#include <QList>
#include <QPair>

const QString TfchNutrTipo::CaptionLista = QStringLiteral("Cadastro de Nutrientes");
// The inner join leaves out any nutrient whose group row is missing. Null orders count as 100000,
// and equal orders sort by name. Example: with orders 2, null and 1, rows come out as 1, 2, then
// the unordered one.
const QString TfchNutrTipo::SqlLista =
    QStringLiteral("select Nutr_Id, Nutr_Nome, GrpNutr_Nome, Nutr_Abrev, Nutr_Unid, Nutr_UnidAdub, Nutr_Ordem "
                   "from Nutr inner join GrpNutr on (GrpNutr.GrpNutr_Id = Nutr.GrpNutr_Id) "
                   "order by coalesce(Nutr_Ordem, 100000), Nutr_Nome ");

const TfchNutrTipo& TfchNutrTipo::instancia()
{
    static const TfchNutrTipo tipo;
    return tipo;
}

TfchNutr::TfchNutr() : sdNutr(Tdtm::instancia()->sqlCon()), sdLkpGrpNutr(Tdtm::instancia()->sqlCon())
{
    sdNutr.setObjectName(QStringLiteral("sdNutr"));
    // GrpNutr_Nome belongs to GrpNutr: the provider neither updates it nor
    // uses it to find the row.
    sdNutr.setCommandText(QStringLiteral(
        "select Nutr.*, GrpNutr_Nome from Nutr inner join GrpNutr on (GrpNutr.GrpNutr_Id = Nutr.GrpNutr_Id) "
        "where Nutr_Id = :Nutr_Id"));
    sdNutr.DataSetProvider().setUpdateTableName(QStringLiteral("NUTR"));
    sdNutr.afterOpen = [](ds::DataSet& d) {
        // The names the window shows, also in messages about the fields.
        static const QList<QPair<QString, QString>> rotulos{
            {QStringLiteral("NUTR_NOME"), QStringLiteral("Nutriente")},
            {QStringLiteral("NUTR_ABREV"), QStringLiteral("Abreviatura")},
            {QStringLiteral("NUTR_DESC"), QStringLiteral("Observações")},
            {QStringLiteral("NUTR_ORDEM"), QStringLiteral("Ordem de Exibição")},
            {QStringLiteral("NUTR_OBRIG"), QStringLiteral("Obrigatório")},
            {QStringLiteral("NUTR_PADRAO"), QStringLiteral("Padrão")},
            {QStringLiteral("NUTR_UNID"), QStringLiteral("Unidade")},
            {QStringLiteral("NUTR_UNIDADUB"), QStringLiteral("Unidade Adubação")},
            {QStringLiteral("GRPNUTR_ID"), QStringLiteral("Grupo de Nutrientes")},
            {QStringLiteral("GRPNUTR_NOME"), QStringLiteral("Grupo de Nutrientes")}};
        for (const auto& [campo, rotulo] : rotulos)
            d.fieldByName(campo).setDisplayLabel(rotulo);
        d.fieldByName(QStringLiteral("NUTR_NOME")).setLinhaUnica(true);
        d.fieldByName(QStringLiteral("NUTR_ABREV")).setLinhaUnica(true);
        // The contents unit takes its text from the NomeProp table, and the fertilisation unit
        // from the NomePeso table.
        LigarTextoTabela(d.fieldByName(QStringLiteral("NUTR_UNID")), NomeProp);
        LigarTextoTabela(d.fieldByName(QStringLiteral("NUTR_UNIDADUB")), NomePeso);
    };
    // Both flags start as "F" on every new nutrient, before the user edits anything.
    sdNutr.afterInsert = [](ds::DataSet& d) {
        d.fieldByName(QStringLiteral("NUTR_OBRIG")).setValue(QStringLiteral("F"));
        d.fieldByName(QStringLiteral("NUTR_PADRAO")).setValue(QStringLiteral("F"));
    };
    sdNutr.beforePost = [](ds::DataSet& d) {
        Tdtm::instancia()->Gen_Id(d.fieldByName(QStringLiteral("NUTR_ID")), QStringLiteral("Gen_Nutr"));
    };

    sdLkpGrpNutr.setObjectName(QStringLiteral("sdLkpGrpNutr"));
    sdLkpGrpNutr.setCommandText(QStringLiteral("select GrpNutr_Id, GrpNutr_Nome from GrpNutr"));
    sdLkpGrpNutr.afterOpen = [](ds::DataSet& d) {
        d.fieldByName(QStringLiteral("GRPNUTR_ID")).setVisible(false);
        d.fieldByName(QStringLiteral("GRPNUTR_NOME")).setDisplayLabel(QStringLiteral("Grupo de Nutrientes"));
    };
}

void TfchNutr::abrirListaGrupos()
{
    // A list that is already open is left as it is. Later calls neither reorder it nor reread
    // groups added since it was opened.
    if (sdLkpGrpNutr.active())
        return;
    sdLkpGrpNutr.setIndexFieldNames(QStringLiteral("GRPNUTR_NOME"));
    sdLkpGrpNutr.open();
}
