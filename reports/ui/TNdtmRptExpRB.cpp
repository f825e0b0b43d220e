/*
 * Writes a report to a file in one of the formats listed by TRecTipoArq::tipos, either through a
 * save dialog or directly to a temporary PDF for mailing. dialogo builds one filter per format in
 * the order of that list. exbExportar runs the dialog and turns the selected filter into a
 * position counted from 1. gravar maps that position back to the format at the same index and
 * writes the file, so the filter order and the type list must stay in step.
 */
#include "reports/ui/TNdtmRptExpRB.h"

#include "data/Interacao.h"
#include "data/Pastas.h"
#include "data/Tdtm.h"
#include "reports/ExportacaoRelatorio.h"
#include "ui/AberturaExterna.h"
#include "ui/MailArq.h"
#include "ui/TratadorErros.h"
#include "ui/framework/CursorEspera.h"

#include <QFileDialog>
#include <QFileInfo>

#include <memory>

// Created on the heap with the given parent and returned unshown; the caller owns it, and
// exbExportar holds it in a unique_ptr.
QFileDialog* TNdtmRptExpRB::dialogo(const QString& NomeArq, const QString& pasta, QWidget* parent)
{
    auto* d = new QFileDialog(parent);
    d->setObjectName(QStringLiteral("savedlg"));
    d->setAcceptMode(QFileDialog::AcceptSave);
    d->setFileMode(QFileDialog::AnyFile);
    d->setOption(QFileDialog::DontUseNativeDialog);
    d->setOption(QFileDialog::ReadOnly, false);
    QStringList filtros;
    for (const TRecTipoArq& t : TRecTipoArq::tipos())
        filtros << t.filtroQt();
    d->setNameFilters(filtros);
    d->setDefaultSuffix(TRecTipoArq::tipos().front().ext);
    // An untyped extension follows the format chosen.
    QObject::connect(d, &QFileDialog::filterSelected, d, [d, filtros](const QString& filtro) {
        // filtros is captured by value and built in list order, so its index matches the format
        // list; an unknown filter keeps the current suffix.
        const int i = static_cast<int>(filtros.indexOf(filtro));
        if (i >= 0)
            d->setDefaultSuffix(TRecTipoArq::tipos().at(i).ext);
    });
    // The user's own folder of the program unless told otherwise.
    const QString inicio = !pasta.isEmpty() ? pasta : !PastaPadrao.isEmpty() ? PastaPadrao : Pastas::DirUsuario();
    if (!inicio.isEmpty())
        d->setDirectory(inicio);
    // An empty name falls back to ArquivoPadrao.
    d->selectFile(ExportacaoRelatorio::nomeProposto(NomeArq.isEmpty() ? ArquivoPadrao : NomeArq));
    return d;
}

bool TNdtmRptExpRB::gravar(const DocumentoRelatorio& doc, const QString& arquivo, int posicao)
{
    const auto& tipos = TRecTipoArq::tipos();
    // A position of 0, which exbExportar produces when the selected filter is not in the list,
    // lands here; the warning appears only when a Tdtm instance exists, and false is returned
    // either way.
    if (posicao < 1 || posicao > static_cast<int>(tipos.size())) {
        const QString sufixo = QFileInfo(arquivo).suffix();
        if (Tdtm::instancia())
            Tdtm::instancia()->interacao().avisar(QStringLiteral("Formato não reconhecido: ")
                                                  + (sufixo.isEmpty() ? QString() : QLatin1Char('.') + sufixo));
        return false;
    }
    // The result is what TratadorErros::executar returns for the export, with the wait cursor
    // shown only while writing.
    return TratadorErros::executar([&] {
        const CursorEspera espera;
        ExportacaoRelatorio::exportar(doc, arquivo, tipos.at(posicao - 1));
    });
}

void TNdtmRptExpRB::exbExportar(const DocumentoRelatorio& doc, const QString& NomeArq, const QString& pasta,
                                QWidget* parent)
{
    std::unique_ptr<QFileDialog> d(dialogo(NomeArq, pasta, parent));
    if (d->exec() != QDialog::Accepted || d->selectedFiles().isEmpty())
        return;
    const QString arquivo = d->selectedFiles().constFirst();
    // indexOf returns -1 for a filter not found, which becomes 0 and is rejected by gravar.
    const int posicao = static_cast<int>(d->nameFilters().indexOf(d->selectedNameFilter())) + 1;
    if (!gravar(doc, arquivo, posicao))
        return;
    // The file is opened only after gravar reports success.
    AberturaExterna::abrirArquivoGravado(arquivo);
}

QString TNdtmRptExpRB::arquivoEmail()
{
    return Pastas::DirTempProcesso() + QStringLiteral("rpt.pdf");
}

void TNdtmRptExpRB::exbEnviarEmail(const DocumentoRelatorio& doc, QWidget* parent)
{
    // The same temporary path each time; the mail program gets it only when the write succeeded.
    const QString arquivo = arquivoEmail();
    if (gravar(doc, arquivo, 1))  // the first format is PDF
        MailArqPrograma(arquivo, parent);
}
