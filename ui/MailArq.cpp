/*
 * Two ways to mail a file: MailArq composes in TdlgMail and sends over the configured SMTP server,
 * while MailArqPrograma hands the file to xdg-email and falls back to offering MailArq when
 * nothing opens it.
 */
#include "ui/MailArq.h"

#include "data/TConfig.h"
#include "reports/EnvioSmtp.h"
#include "reports/MensagemEmail.h"
#include "ui/AberturaExterna.h"
#include "ui/InteracaoGui.h"
#include "ui/TdlgConfig.h"
#include "ui/TdlgMail.h"

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QStandardPaths>

void MailArq(const QString& Arq, QWidget* parent)
{
    // Complete settings skip the dialog; otherwise the dialog must be accepted and the settings
    // must be complete afterwards.
    if (!TConfig::SmtpOk() && (!TdlgConfig::Exb(pgcfgMail, parent) || !TConfig::SmtpOk()))
        return;

    MensagemEmail base;
    base.remetenteNome = TConfig::Smtp_FromName();
    base.remetenteEndereco = TConfig::Smtp_FromAddress().trimmed();
    base.anexo = Arq;
    // The dialog calls this sender on OK and closes only when the send succeeds, so the notice
    // below follows a finished send.
    TdlgMail dlg(
        base,
        [](const MensagemEmail& m) {
            EnvioSmtp::enviar(m, ServidorSmtp::daConfiguracao(), EnvioSmtp::arquivoTranscricao());
        },
        parent);
    if (dlg.exec() == QDialog::Accepted)
        InteracaoGui().informar(QStringLiteral("O arquivo foi enviado com sucesso."));
}

void MailArqPrograma(const QString& Arq, QWidget* parent)
{
    // The callback may run after the parent window is gone; QPointer then yields null and MailArq
    // gets no parent.
    QPointer<QWidget> janela(parent);
    const auto semPrograma = [Arq, janela] {
        const QString texto =
            QStringLiteral("Nenhum programa de e-mail do sistema abriu a mensagem. O arquivo foi mantido em "
                           "\"%1\".\n\nDeseja enviá-lo pelo servidor de envio (SMTP) das configurações?")
                .arg(QDir::toNativeSeparators(Arq));
        if (InteracaoGui().perguntar(texto) == Interacao::Resposta::Sim)
            MailArq(Arq, janela);
    };
    const QString xdgEmail = QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
    if (xdgEmail.isEmpty()) {
        semPrograma();
        return;
    }
    // Tied to qApp rather than to the parent, so the outcome is still handled after the window has
    // closed.
    QObject::connect(AberturaExterna::executar(xdgEmail, {QStringLiteral("--attach"), Arq}, qApp),
                     &AberturaExterna::concluida, qApp, [semPrograma](bool aberto) {
                         if (!aberto)
                             semPrograma();
                     });
}
