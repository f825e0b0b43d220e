/*
 * Implements the backup and restore commands of the main window. A file dialog picks the
 * destination or source, and a progress window is wrapped around BackupBanco or RestauracaoBanco.
 * Messages to the user go through dtm.interacao(), while exceptions from the core go on to the
 * caller. Restore creates its progress window lazily on the first reported percentage and drops it
 * after each database, so dialogs and messages never sit under it. Each database in the archive
 * gets a destination of its own: a save dialog when the current database is a local file, or a
 * text field holding a suggested server path otherwise.
 */
#include "app/gui/ComandosBancoDados.h"

#include "data/Interacao.h"
#include "data/Tdtm.h"
#include "data/backup/BackupBanco.h"
#include "data/backup/RestauracaoBanco.h"
#include "data/firebird/EnderecoBanco.h"
#include "data/firebird/FbConnection.h"
#include "ui/Ajuda.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QDateTime>
#include <QFileInfo>
#include <QInputDialog>
#include <QProgressDialog>

#include <memory>

const QString ComandosBancoDados::TituloBackup = QStringLiteral("Compactando banco de dados");
const QString ComandosBancoDados::TituloRestauracao = QStringLiteral("Restaurando banco de dados");

namespace {

// The progress window: no cancel button, as a half-written file is never
// wanted; shown from the first step, closed when the object goes.
class JanelaProgresso {
public:
    // The dialog starts hidden and only appears on the first percentage from funcao(). The wait
    // cursor set here is restored in the destructor, so the two stay paired even when the work
    // throws.
    JanelaProgresso(QWidget* janela, const QString& titulo) : m_dlg(janela)
    {
        m_dlg.setObjectName(QStringLiteral("dlgProgress"));
        m_dlg.setWindowTitle(titulo);
        m_dlg.setLabelText(titulo);
        m_dlg.setCancelButton(nullptr);
        Ajuda::definirChave(&m_dlg, QStringLiteral("backup"));
        m_dlg.setWindowModality(Qt::ApplicationModal);
        m_dlg.setAutoClose(false);
        m_dlg.setAutoReset(false);
        // With a minimum duration of zero and autoclose and autoreset off, the dialog neither
        // waits before showing nor closes itself at 100; it stays until the object is destroyed.
        m_dlg.setMinimumDuration(0);
        m_dlg.setRange(0, 100);
        m_dlg.hide();
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~JanelaProgresso()
    {
        m_dlg.hide();
        QApplication::restoreOverrideCursor();
    }

    // The callback captures this, so it must not be called after the JanelaProgresso is gone.
    ProgressoPercentual::Funcao funcao()
    {
        return [this](int percentual) {
            if (!m_dlg.isVisible())
                m_dlg.show();
            m_dlg.setValue(percentual);
            // The work runs on this same thread, so without processing events here the dialog
            // would never repaint between steps.
            QApplication::processEvents();
        };
    }

private:
    QProgressDialog m_dlg;
};

// A file dialog of these commands; empty when cancelled.
QString escolher(QWidget* janela, const char* nome, const QString& titulo, QFileDialog::AcceptMode modo,
                 const QString& sufixo, const QStringList& filtros, const QString& inicial, bool confirmarSubstituir)
{
    QFileDialog dlg(janela, titulo);
    dlg.setObjectName(QLatin1String(nome));
    Ajuda::definirChave(&dlg, QStringLiteral("backup"));
    dlg.setAcceptMode(modo);
    // Opening requires an existing file; saving accepts any name, including a new one.
    dlg.setFileMode(modo == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dlg.setDefaultSuffix(sufixo);
    dlg.setNameFilters(filtros);
    // With confirmarSubstituir false the dialog does not ask before an existing file is chosen,
    // and the caller asks instead, as Restaurar does with perguntar.
    dlg.setOption(QFileDialog::DontConfirmOverwrite, !confirmarSubstituir);
    const QFileInfo info(inicial);
    // An inicial that ends with '/' is a folder: the dialog opens there with no file selected.
    // Otherwise it opens in the file's folder with the name preselected, so "/a/b/x.kv1dbz" opens
    // "/a/b" with "x.kv1dbz" selected.
    dlg.setDirectory(inicial.endsWith(QLatin1Char('/')) ? inicial : info.absolutePath());
    if (!inicial.endsWith(QLatin1Char('/')))
        dlg.selectFile(info.fileName());
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return QString();
    return dlg.selectedFiles().constFirst();
}

// Where on the server (or in a file here) to restore `entrada` while the
// program works on a server's database `atual`: a new name beside it is
// proposed. Empty when cancelled.
QString destinoNoServidor(QWidget* janela, const QString& atual, const QString& entrada)
{
    const EnderecoBanco endereco(atual);
    // The folder is the path without its last segment: "/dados/kv.fdb" gives "/dados".
    const QString pasta = endereco.caminho().section(u'/', 0, -2);
    // The suggestion is a new file beside the current one, named after the entry plus a time
    // stamp, so entry "kv.fdb" becomes "/dados/kv_<yyyyMMdd_HHmm>.fdb" in the same address.
    const QString sugerido = endereco
                                 .comCaminho(pasta + u'/' + QFileInfo(entrada).completeBaseName()
                                             + QDateTime::currentDateTime().toString(QStringLiteral("_yyyyMMdd_HHmm"))
                                             + QStringLiteral(".fdb"))
                                 .texto();
    QInputDialog dlg(janela);
    dlg.setObjectName(QStringLiteral("dlgSaveDBServidor"));
    Ajuda::definirChave(&dlg, QStringLiteral("backup"));
    dlg.setWindowTitle(QStringLiteral("Restaurar"));
    dlg.setLabelText(QStringLiteral("Banco de dados restaurado: um banco novo no servidor "
                                    "(servidor:/pasta/arquivo.fdb) ou um arquivo deste computador"));
    dlg.setTextValue(sugerido);
    if (dlg.exec() != QDialog::Accepted)
        return QString();
    // Text that is only blanks trims to empty, which the caller treats the same as a cancel.
    return dlg.textValue().trimmed();
}

}  // namespace

void ComandosBancoDados::Backup(Tdtm& dtm, QWidget* janela)
{
    // The dialog starts in the backup folder with the suggested name preselected.
    const QString nome = BackupBanco::NomeSugerido(dtm.arquivoBanco());
    // The save dialog itself asks before replacing a file.
    const QString arquivo = escolher(
        janela, "dlgSaveBak", QStringLiteral("Selecione o local e o nome do arquivo de destino"),
        QFileDialog::AcceptSave, QStringLiteral("kv1dbz"),
        {QStringLiteral("Banco de Dados do Kavenor compactado  (*.kv1dbz)"), QStringLiteral("Todos os arquivos (*)")},
        dtm.dirBackup() + nome, true);
    if (arquivo.isEmpty())
        return;
    {
        // The inner scope closes the progress window and restores the cursor before the completion
        // message. If gravar throws, the destructor still runs and the exception goes to the
        // caller without the message.
        JanelaProgresso progresso(janela, TituloBackup);
        BackupBanco(dtm, progresso.funcao()).gravar(arquivo);
    }
    dtm.interacao().informar(QStringLiteral("Backup concluído."));
}

bool ComandosBancoDados::Restaurar(Tdtm& dtm, QWidget* janela, const QString& arquivoDado)
{
    // A file given by the caller skips the source dialog.
    QString arquivo = arquivoDado;
    if (arquivo.isEmpty())
        arquivo = escolher(janela, "dlgLoadBkp", QStringLiteral("Selecione o local e o nome do arquivo de origem"),
                           QFileDialog::AcceptOpen, QStringLiteral("kv1dbz"),
                           {QStringLiteral("Banco de Dados do Kavenor compactado (*.kv1dbz)"),
                            QStringLiteral("Todos os Arquivos (*)")},
                           dtm.dirBackup(), false);
    if (arquivo.isEmpty())
        return false;

    // The progress window exists only once restoring reports progress. Listing the entries and
    // asking for destinations therefore happen without the modal window, and the lambda's
    // references stay valid until this function returns.
    std::unique_ptr<JanelaProgresso> progresso;
    ProgressoPercentual::Funcao funcao = [&](int percentual) {
        if (!progresso)
            progresso = std::make_unique<JanelaProgresso>(janela, TituloRestauracao);
        progresso->funcao()(percentual);
    };
    RestauracaoBanco restauracao(dtm, arquivo, funcao);
    // An archive with no database entry is reported as a warning, and nothing is restored.
    const QStringList bancos = restauracao.bancos();
    if (bancos.isEmpty()) {
        dtm.interacao().avisar(
            QStringLiteral("O backup \"%1\" não contém um banco de dados.").arg(QDir::toNativeSeparators(arquivo)));
        return false;
    }

    bool restaurado = false;
    for (const QString& entrada : bancos) {
        // Only the entry's own file name: an archive cannot point elsewhere.
        const QString destino = fb::ConnectionParams::local(dtm.arquivoBanco())
                                    ? escolher(janela, "dlgSaveDB",
                                               QStringLiteral("Selecione o nome e local do banco de dados restaurado"),
                                               QFileDialog::AcceptSave, QStringLiteral("fdb"),
                                               {QStringLiteral("Banco de Dados do Kavenor (*.fdb)"),
                                                QStringLiteral("Todos os arquivos (*)")},
                                               QFileInfo(dtm.arquivoBanco()).absolutePath() + QLatin1Char('/')
                                                   + QFileInfo(entrada).fileName(),
                                               false)
                                    : destinoNoServidor(janela, dtm.arquivoBanco(), entrada);
        // A cancel stops the remaining entries, and the result still tells whether an earlier
        // entry was restored.
        if (destino.isEmpty())
            return restaurado;
        if (!fb::ConnectionParams::local(destino)) {
            // A server destination is never a replacement; restaurado stays false because the
            // program's own database is unchanged.
            restauracao.restaurar(entrada, destino, false, QString());
            // Dropping the window here keeps the next message and dialog from sitting under it,
            // and the next progress callback creates a new one.
            progresso.reset();
            dtm.interacao().informar(QStringLiteral("O backup foi restaurado no servidor em \"%1\". Para usá-lo, "
                                                    "indique-o nas configurações, em \"Banco de Dados\".")
                                         .arg(destino));
            continue;  // the program stays on its database
        }
        // Existence is checked before restoring. An existing file is replaced only when the user
        // answers Sim; any other answer skips this entry and goes on to the next.
        const bool existe = QFileInfo::exists(destino);
        if (existe
            && dtm.interacao().perguntar(QStringLiteral("Deseja substituir o banco de dados atual?"))
                   != Interacao::Resposta::Sim)
            continue;
        // When replacing, the old file goes to the backup folder and its new name comes back;
        // otherwise the result is empty and no message is shown.
        const QString anterior = restauracao.restaurar(entrada, destino, existe, existe ? dtm.dirBackup() : QString());
        progresso.reset();
        restaurado = true;
        if (!anterior.isEmpty())
            dtm.interacao().informar(QStringLiteral("O banco de dados antigo foi renomeado para \"%1\"")
                                         .arg(QDir::toNativeSeparators(anterior)));
    }
    return restaurado;
}
