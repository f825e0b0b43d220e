#pragma once

#include <QString>

class QWidget;

// Mails a file through the SMTP server of the settings: opens the settings
// on "Envio" when they are incomplete (and gives up silently when they stay
// so), then the composition dialog; "O arquivo foi enviado com sucesso."
// once the server accepted the message. The transcript goes to
// EnvioSmtp::arquivoTranscricao().
void MailArq(const QString& Arq, QWidget* parent = nullptr);

// Hands the file to the desktop's mail program (xdg-email --attach), whose
// own window takes recipients, subject and text. When no mail program
// takes it the user is told, the file is kept, and sending it through the
// SMTP server is offered.
void MailArqPrograma(const QString& Arq, QWidget* parent = nullptr);
