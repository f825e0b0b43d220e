/*
 * Exports chosen formulations of one client to an Excel sheet. exb has TdlgSelCliLotes pick the
 * client and formulations; ExportExcel then asks for a file name and has TdtmRptCliForm write the
 * chosen layout under a wait cursor. Errors in either step go through TratadorErros::executar.
 */
#include "reports/ui/PlanilhaCliSol.h"

#include "data/Pastas.h"
#include "data/Tdtm.h"
#include "reports/TRecTipoArq.h"
#include "reports/ui/TdlgSelCliLotes.h"
#include "ui/TratadorErros.h"
#include "ui/framework/CursorEspera.h"

#include <QFileDialog>

#include <memory>

void PlanilhaCliSol::exb(TdtmRptCliForm::Layout layout, const QString& caption, QWidget* parent)
{
    int cliId = 0;
    QVector<int> ids;
    QString nomes;
    QString cliNome;
    bool ok = false;
    // ok stays false when the dialog throws or is cancelled, so nothing is exported.
    TratadorErros::executar([&] { ok = TdlgSelCliLotes::Exb(caption, cliId, ids, nomes, cliNome, parent); });
    if (ok)
        ExportExcel(layout, cliId, cliNome, ids, parent);
}

void PlanilhaCliSol::Exb(QWidget* parent)
{
    exb(TdtmRptCliForm::Layout::Padrao, Caption, parent);
}

void PlanilhaCliSol::Exb_Dulmar(QWidget* parent)
{
    exb(TdtmRptCliForm::Layout::Dulmar, CaptionDulmar, parent);
}

// The caller owns the returned dialog; ExportExcel holds it in a unique_ptr.
QFileDialog* PlanilhaCliSol::dialogo(const QString& Cli_Nome, QWidget* parent)
{
    auto* d = new QFileDialog(parent, QStringLiteral("Salvar para planilha Excel"));
    d->setObjectName(QStringLiteral("savedlg"));
    d->setAcceptMode(QFileDialog::AcceptSave);
    d->setOption(QFileDialog::DontUseNativeDialog);
    // Only the current format is written: an old ".xls" name becomes ".xlsx".
    d->setNameFilters({TRecTipoArq::porNome(QStringLiteral("XLSData"))->filtroQt()});
    d->setDefaultSuffix(QStringLiteral("xlsx"));
    d->setDirectory(Pastas::DirUsuario());
    // Opens in the user's folder with a file name proposed from the client's name.
    d->selectFile(TdtmRptCliForm::nomeProposto(Cli_Nome));
    return d;
}

void PlanilhaCliSol::ExportExcel(TdtmRptCliForm::Layout layout, int Cli_Id, const QString& Cli_Nome,
                                 const QVector<int>& vetForm_Id, QWidget* parent)
{
    std::unique_ptr<QFileDialog> d(dialogo(Cli_Nome, parent));
    // A cancel, or an accept with no file, returns without a message.
    if (d->exec() != QDialog::Accepted || d->selectedFiles().isEmpty())
        return;
    const QString arquivo = d->selectedFiles().constFirst();
    TratadorErros::executar([&] {
        const CursorEspera espera;
        // A new report object is made for each export, on the shared connection.
        TdtmRptCliForm rpt(Tdtm::instancia()->sqlCon());
        rpt.exportar(layout, Cli_Id, vetForm_Id, arquivo);
    });
}
