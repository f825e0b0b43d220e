/*
 * Runs the two-page choice for the supplier and raw-material report on top of TdlgRptPaginas: a
 * grid of suppliers, then a grid of raw-material groups, each loaded by abrirPaginas from its
 * table. coletar copies the ticked ids and verificacoes tests them. Exb shows the report of both
 * lists, and exbRelatorio shows a supplier report directly, without the dialog.
 */
#include "reports/ui/TdlgRptForn.h"

#include "data/Tdtm.h"
#include "reports/TdtmRptForn.h"
#include "reports/ui/GradeSelecao.h"
#include "reports/ui/TNdlgVisRpt.h"

namespace {

// Wraps a grid's select-all, clear and invert in a page's Selecao, in the same order
// TdlgRptCliProd uses for its nutrient page.
TdlgRptPaginas::Selecao selecaoDa(GradeSelecao* g)
{
    return {[g] { g->SelTudo(); }, [g] { g->LimparSel(); }, [g] { g->InvSel(); }};
}

}  // namespace

TdlgRptForn::TdlgRptForn(QWidget* parent)
    : TdlgRptPaginas("dlgRptForn", QStringLiteral("Relatório de Fornecedores e Matérias-Primas"), parent)
{
    grdForn = new GradeSelecao;
    grdForn->setObjectName(QStringLiteral("grdForn"));
    grdGrpProd = new GradeSelecao;
    grdGrpProd->setObjectName(QStringLiteral("grdGrpProd"));
    tsForn =
        adicionarPagina("tsForn", QStringLiteral("Seleção de Fornecedores"), grdForn, selecaoDa(grdForn), true, false);
    tsGrpProd = adicionarPagina("tsGrpProd", QStringLiteral("Seleção de Grupos de Matérias-Primas"), grdGrpProd,
                                selecaoDa(grdGrpProd), false, true);
    // Groups are checked before suppliers, although the supplier page comes first.
    verificacoes = {{[this] { return !vetSelGrpProd.isEmpty(); }, TdtmRptForn::MsgSemGrupos, tsGrpProd},
                    {[this] { return !vetSelForn.isEmpty(); }, TdtmRptForn::MsgSemFornecedores, tsForn}};
}

void TdlgRptForn::abrirPaginas()
{
    fb::Connection& con = Tdtm::instancia()->sqlCon();
    // Each query returns the id first and the name second, with one header for the visible column.
    grdForn->Abrir(con, QStringLiteral("select Forn_Id, Forn_RS from Forn order by Forn_RS"),
                   {QStringLiteral("Fornecedor")});
    grdGrpProd->Abrir(con, QStringLiteral("select GrpProd_Id, GrpProd_Nome from GrpProd order by GrpProd_Nome"),
                      {QStringLiteral("Grupo de Matérias-Primas")});
}

void TdlgRptForn::coletar()
{
    vetSelForn = grdForn->ItensSelecionados();
    vetSelGrpProd = grdGrpProd->ItensSelecionados();
}

void TdlgRptForn::exbRelatorio(bool Prod, int Forn_Id)
{
    // The title follows Prod: with raw materials or suppliers only.
    TNdlgVisRpt::exbGerado([&] { return TdtmRptForn(Tdtm::instancia()->sqlCon()).gerar(Prod, Forn_Id); },
                           Prod ? TdtmRptForn::TituloFornProd : TdtmRptForn::TituloForn);
}

void TdlgRptForn::exbRelatorio_2(const QVector<int>& vetSelForn, const QVector<int>& vetSelGrpProd)
{
    TNdlgVisRpt::exbGerado([&] { return TdtmRptForn(Tdtm::instancia()->sqlCon()).gerar_2(vetSelForn, vetSelGrpProd); },
                           TdtmRptForn::TituloFornProd);
}

void TdlgRptForn::Exb(QWidget* parent)
{
    TdlgRptForn dlg(parent);
    if (dlg.exec() == QDialog::Accepted)
        exbRelatorio_2(dlg.vetSelForn, dlg.vetSelGrpProd);
}
