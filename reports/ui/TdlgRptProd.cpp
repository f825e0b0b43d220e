/*
 * The library report's two-page dialog: raw materials on the first page (with Cancelar), nutrients
 * on the second (with OK). Each page has all three selection buttons. The frames load their lists
 * on the first show. On OK, the ticked ids are read into vetSelAlim and vetSelNutr and checked in
 * that order. Exb then builds the report on the shared connection from those ids.
 */
#include "reports/ui/TdlgRptProd.h"

#include "data/Tdtm.h"
#include "reports/TdtmRptProd.h"
#include "reports/ui/TNdlgVisRpt.h"
#include "ui/framework/TframeSelNutr.h"
#include "ui/framework/TframeSelProd.h"

TdlgRptProd::TdlgRptProd(QWidget* parent)
    : TdlgRptPaginas("dlgRptProd", QStringLiteral("Listagem de Matérias-Primas da Biblioteca"), parent)
{
    frameSelProd = new TframeSelProd;
    frameSelNutr = new TframeSelNutr;
    tsProd = adicionarPagina("tsProd", QStringLiteral("Seleção de Matérias-Primas"), frameSelProd,
                             {[this] { frameSelProd->SelTudo(); }, [this] { frameSelProd->LimparSel(); },
                              [this] { frameSelProd->InvSel(); }},
                             true, false);
    tsNutr = adicionarPagina("tsNutr", QStringLiteral("Seleção de Nutrientes"), frameSelNutr,
                             {[this] { frameSelNutr->SelTudo(); }, [this] { frameSelNutr->LimparSel(); },
                              [this] { frameSelNutr->InvSel(); }},
                             false, true);
    // The checks run in this order, so when both lists are empty only the raw-material message
    // appears and the first page is brought up.
    verificacoes = {{[this] { return !vetSelAlim.isEmpty(); }, TdtmRptProd::MsgSemMaterias, tsProd},
                    {[this] { return !vetSelNutr.isEmpty(); }, TdtmRptProd::MsgSemNutrientes, tsNutr}};
}

void TdlgRptProd::abrirPaginas()
{
    frameSelProd->Open();
    frameSelNutr->Open();
}

void TdlgRptProd::coletar()
{
    vetSelAlim = frameSelProd->ItensSelecionados();
    vetSelNutr = frameSelNutr->ItensSelecionados();
}

void TdlgRptProd::exbRelatorio(const QVector<int>& vetSelAlim, const QVector<int>& vetSelNutr)
{
    // Both vectors are captured by reference; in Exb they belong to the dialog, which outlives
    // this call.
    TNdlgVisRpt::exbGerado([&] { return TdtmRptProd(Tdtm::instancia()->sqlCon()).gerar(vetSelAlim, vetSelNutr); },
                           TdtmRptProd::TituloVisualizador);
}

void TdlgRptProd::Exb(QWidget* parent)
{
    TdlgRptProd dlg(parent);
    if (dlg.exec() == QDialog::Accepted)
        exbRelatorio(dlg.vetSelAlim, dlg.vetSelNutr);
}
