/*
 * Runs the two-page choice for the client raw-material report on top of TdlgRptPaginas: a client
 * combo filled from the Cli table, then a nutrient selection frame. abrirPaginas fills the pages
 * and coletar copies the choices into Cli_Id and vetSelNutr. Each entry of verificacoes pairs a
 * test of those values with its message and page. Exb runs the dialog and on acceptance passes the
 * choices to the viewer.
 */
#include "reports/ui/TdlgRptCliProd.h"

#include "data/Tdtm.h"
#include "data/firebird/FbQuery.h"
#include "reports/TdtmRptCliProd.h"
#include "reports/TdtmRptProd.h"
#include "reports/ui/TNdlgVisRpt.h"
#include "ui/controls/TNBitBtn.h"
#include "ui/framework/TframeSelNutr.h"

#include <QComboBox>
#include <QFormLayout>
#include <QTabWidget>

TdlgRptCliProd::TdlgRptCliProd(int Cli_Id, QWidget* parent)
    : TdlgRptPaginas("dlgRptCliProd", QStringLiteral("Listagem de Matérias-Primas do Cliente"), parent),
      m_cliPreset(Cli_Id)
{
    auto* pnlCli = new QWidget;
    cboCli = new QComboBox(pnlCli);
    cboCli->setObjectName(QStringLiteral("cboCli"));
    auto* f = new QFormLayout(pnlCli);
    f->addRow(QStringLiteral("Cliente"), cboCli);
    frameSelNutr = new TframeSelNutr;
    tsCli = adicionarPagina("tsCli", QStringLiteral("Seleção do Cliente"), pnlCli, {}, true, false);
    tsNutr = adicionarPagina("tsNutr", QStringLiteral("Seleção de Nutrientes"), frameSelNutr,
                             {[this] { frameSelNutr->SelTudo(); }, [this] { frameSelNutr->LimparSel(); },
                              [this] { frameSelNutr->InvSel(); }},
                             false, true);
    // With a preset client the client tab is hidden and the nutrient page opens first, without its
    // back button.
    if (m_cliPreset != 0) {
        pgc->setTabVisible(pgc->indexOf(tsCli), false);
        tsNutr->findChild<TNBitBtn*>(QStringLiteral("btnAnterior"))->setVisible(false);
        pgc->setCurrentWidget(tsNutr);
    }
    // Client is checked before nutrients, matching the page order.
    verificacoes = {{[this] { return this->Cli_Id != 0; }, TdtmRptCliProd::MsgSemCliente, tsCli},
                    {[this] { return !vetSelNutr.isEmpty(); }, TdtmRptProd::MsgSemNutrientes, tsNutr}};
}

void TdlgRptCliProd::abrirPaginas()
{
    // With a preset client the combo is never filled, since coletar uses the preset instead.
    if (m_cliPreset == 0) {
        cboCli->clear();
        Tdtm::instancia()->executar([this](fb::Transaction& tr) {
            fb::Query q(tr, QStringLiteral("select Cli_Id, Cli_Nome from Cli order by Cli_Nome"));
            q.open();
            while (q.next())
                cboCli->addItem(q.value(1).toString(), q.value(0));
        });
        // No client is selected at first, so currentData is invalid and toInt gives 0, which the
        // first check rejects.
        cboCli->setCurrentIndex(-1);
    }
    frameSelNutr->Open();
}

void TdlgRptCliProd::coletar()
{
    // The preset, when not 0, wins over the combo.
    Cli_Id = m_cliPreset != 0 ? m_cliPreset : cboCli->currentData().toInt();
    vetSelNutr = frameSelNutr->ItensSelecionados();
}

void TdlgRptCliProd::exbRelatorio(int Cli_Id, const QVector<int>& vetSelNutr)
{
    // Captures by reference; exbGerado calls the generator before it returns, so the arguments are
    // still alive.
    TNdlgVisRpt::exbGerado([&] { return TdtmRptCliProd(Tdtm::instancia()->sqlCon()).gerar(Cli_Id, vetSelNutr); },
                           TdtmRptProd::TituloVisualizador);
}

void TdlgRptCliProd::Exb(int Cli_Id, QWidget* parent)
{
    TdlgRptCliProd dlg(Cli_Id, parent);
    if (dlg.exec() == QDialog::Accepted)
        exbRelatorio(dlg.Cli_Id, dlg.vetSelNutr);
}
