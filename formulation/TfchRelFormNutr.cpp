/*
 * Builds the nutrient selection of one formulation on a SelecaoPorVinculo. The definition gives
 * the query, the link table RELFORMNUTR and the shown columns. The constructor hooks a check that
 * refuses to untick a mandatory nutrient, and a fill step for a newly ticked row. Abrir must run
 * before the record is used: it reads the list for the formulation and only then can the
 * NUTR_OBRIG field be given its display.
 */
#include "formulation/TfchRelFormNutr.h"

#include "formulation/ExibicaoForm.h"

#include "data/EUserException.h"
#include "data/Formatacao.h"
#include "data/Tdtm.h"
#include "data/dataset/Field.h"

const QString TfchRelFormNutr::Caption = QStringLiteral("Nutrientes da Formulação");
const QString TfchRelFormNutr::MensagemObrigatorio =
    QStringLiteral("Este nutriente não pode ser removido, pois é obrigatório.");

namespace {

// Sorting by column 6 (group order) and then by column 1 (TIPO) puts a group's header (1) just
// above its nutrients (2), which follow by NUTR_ORDEM and then by name. The left join keeps every
// nutrient of the catalogue, with FORM_ID null when it is not linked to this formulation.
SelecaoPorVinculo::Definicao Definicao()
{
    SelecaoPorVinculo::Definicao d;
    // One header per group with nutrients (its id and name in the item's
    // columns, its order in both order columns), before its nutrients.
    d.sql = QStringLiteral(
        "select cast(2 as smallint) TIPO, N.NUTR_ID, N.NUTR_NOME, N.NUTR_ABREV, N.NUTR_ORDEM, G.GRPNUTR_ORDEM, "
        "N.NUTR_OBRIG, RFN.FORM_ID, RFN.RELFORMNUTR_QT, RFN.RELFORMNUTR_RESTR from Nutr N "
        "inner join GrpNutr G on (G.GrpNutr_Id = N.GrpNutr_Id) "
        "left join RelFormNutr RFN on (RFN.Nutr_Id = N.Nutr_Id and RFN.Form_Id = :Form_Id) "
        "union all "
        "select cast(1 as smallint), G.GRPNUTR_ID, G.GRPNUTR_NOME, cast(null as varchar(20)), G.GRPNUTR_ORDEM, "
        "G.GRPNUTR_ORDEM, cast(null as char(1)), cast(null as integer), cast(null as numeric(18,6)), "
        "cast(null as char(1)) from GrpNutr G "
        "where exists (select 1 from Nutr N2 where N2.GrpNutr_Id = G.GrpNutr_Id) "
        "order by 6, 1, 5, 3");
    d.tabela = QStringLiteral("RELFORMNUTR");
    d.campoVinculo = QStringLiteral("FORM_ID");
    d.campoItem = QStringLiteral("NUTR_ID");
    d.camposGravados = QStringLiteral("FORM_ID; NUTR_ID; RELFORMNUTR_QT");
    d.selCabecalho = false;
    d.colunas = {{QStringLiteral("NUTR_NOME"), QStringLiteral("Nutriente")},
                 {QStringLiteral("NUTR_ABREV"), QStringLiteral("Abreviação")},
                 {QStringLiteral("NUTR_OBRIG"), QStringLiteral("Obrigatório")}};
    return d;
}

}  // namespace

TfchRelFormNutr::TfchRelFormNutr(int formId) : m_formId(formId), m_sel(Tdtm::instancia()->sqlCon(), Definicao())
{
    // Runs on the new value of the tick. Only an untick (false) on a row whose NUTR_OBRIG flag is
    // on raises EUserException, which refuses the change. NUTR_OBRIG is read from the record's
    // current row, so that row must be the one being edited.
    m_sel.aoValidarSel = [this](ds::Field& sel) {
        if (!sel.asBoolean() && FlagLigado(cdsSel().fieldByName(QStringLiteral("NUTR_OBRIG")).value()))
            throw EUserException(MensagemObrigatorio);
    };
    // A newly ticked nutrient starts with quantity 0 and restriction "F".
    m_sel.aoGravarMarcado = [](ds::DataSet& d) {
        d.fieldByName(QStringLiteral("RELFORMNUTR_QT")).setValue(0);
        d.fieldByName(QStringLiteral("RELFORMNUTR_RESTR")).setValue(QStringLiteral("F"));
    };
}

void TfchRelFormNutr::Abrir()
{
    // The formulation id is both the link value and the :Form_Id parameter of the query.
    m_sel.Abrir(m_formId, {{QStringLiteral("Form_Id"), m_formId}});
    // Called after opening, because the field exists only once the list is read.
    ExibicaoForm::SimNao(cdsSel().fieldByName(QStringLiteral("NUTR_OBRIG")));
}
