#pragma once

#include "reports/MensagemEmail.h"

#include <QDialog>

#include <functional>

class QLineEdit;
class QPlainTextEdit;
class Tfm2btnHorz;

// "Envio por e-mail": subject, message and the three address memos (one
// address per line). OK hands the composed message to the sender given;
// when sending fails the reason is shown and the dialog stays open with
// everything typed, so the user can correct and try again.
class TdlgMail : public QDialog {
    Q_OBJECT

public:
    using Envio = std::function<void(const MensagemEmail&)>;

    // `base` carries the sender and the attachment; the dialog fills in the rest.
    TdlgMail(MensagemEmail base, Envio enviar, QWidget* parent = nullptr);

    MensagemEmail mensagem() const;

    void accept() override;

    QLineEdit* edtAssunto;
    QPlainTextEdit* memoMsg;
    QPlainTextEdit* memoDest;
    QPlainTextEdit* memoCC;
    QPlainTextEdit* memoCCO;
    Tfm2btnHorz* fm2btnHorz1;

private:
    MensagemEmail m_base;
    Envio m_enviar;
};
