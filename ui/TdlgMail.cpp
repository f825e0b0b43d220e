/*
 * Mail composition dialog: subject and body on the left, one address box per kind of recipient on
 * the right. mensagem() fills a copy of the message given at construction with what was typed. OK
 * hands that message to the sending function and closes the dialog only when the run succeeds.
 */
#include "ui/TdlgMail.h"

#include "ui/TratadorErros.h"
#include "ui/framework/CursorEspera.h"
#include "ui/framework/Tfm2btnHorz.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Address boxes use a fixed font without wrapping, and Tab moves to the next control instead of
// inserting a tab character.
QPlainTextEdit* memoEnderecos(const char* nome, QWidget* parent)
{
    auto* m = new QPlainTextEdit(parent);
    m->setObjectName(QLatin1String(nome));
    m->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m->setLineWrapMode(QPlainTextEdit::NoWrap);
    m->setTabChangesFocus(true);
    return m;
}

QLabel* rotulo(const QString& texto, QWidget* controle, QWidget* parent)
{
    auto* l = new QLabel(texto, parent);
    l->setBuddy(controle);
    return l;
}

}  // namespace

// base carries what the caller fixed, such as the sender and the attachment in MailArq; enviar
// does the sending on OK.
TdlgMail::TdlgMail(MensagemEmail base, Envio enviar, QWidget* parent)
    : QDialog(parent), m_base(std::move(base)), m_enviar(std::move(enviar))
{
    setObjectName(QStringLiteral("dlgMail"));
    setWindowTitle(QStringLiteral("Envio por e-mail"));

    edtAssunto = new QLineEdit(this);
    edtAssunto->setObjectName(QStringLiteral("edtAssunto"));
    memoMsg = new QPlainTextEdit(this);
    memoMsg->setObjectName(QStringLiteral("memoMsg"));
    memoMsg->setTabChangesFocus(true);
    memoDest = memoEnderecos("memoDest", this);
    memoCC = memoEnderecos("memoCC", this);
    memoCCO = memoEnderecos("memoCCO", this);

    auto* esquerda = new QVBoxLayout;
    esquerda->addWidget(rotulo(QStringLiteral("Assunto"), edtAssunto, this));
    esquerda->addWidget(edtAssunto);
    esquerda->addWidget(rotulo(QStringLiteral("Mensagem"), memoMsg, this));
    esquerda->addWidget(memoMsg, 1);
    auto* direita = new QVBoxLayout;
    const struct {
        QString texto;
        QPlainTextEdit* memo;
    } enderecos[] = {{QStringLiteral("Enviar para:"), memoDest},
                     {QStringLiteral("Cópia para:"), memoCC},
                     {QStringLiteral("Cópia oculta para:"), memoCCO}};
    for (const auto& e : enderecos) {
        direita->addWidget(rotulo(e.texto, e.memo, this));
        direita->addWidget(e.memo, 1);
    }
    auto* colunas = new QHBoxLayout;
    colunas->addLayout(esquerda, 3);
    colunas->addLayout(direita, 2);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(colunas);
    fm2btnHorz1 = new Tfm2btnHorz(this);
    layout->addWidget(fm2btnHorz1);
    setFixedSize(640, 420);
    // Recipients first, as they are what a mail cannot go without.
    setTabOrder(memoDest, memoCC);
    setTabOrder(memoCC, memoCCO);
    setTabOrder(memoCCO, edtAssunto);
    setTabOrder(edtAssunto, memoMsg);
    // The tab chain ends at the OK button of the button strip.
    setTabOrder(memoMsg, fm2btnHorz1->btnOk);
    memoDest->setFocus();
}

MensagemEmail TdlgMail::mensagem() const
{
    // Fields the dialog doesn't edit come from m_base unchanged.
    MensagemEmail m = m_base;
    m.assunto = edtAssunto->text();
    m.corpo = memoMsg->toPlainText();
    // MensagemEmail::enderecos turns each box's text into its list of addresses.
    m.para = MensagemEmail::enderecos(memoDest->toPlainText());
    m.copia = MensagemEmail::enderecos(memoCC->toPlainText());
    m.copiaOculta = MensagemEmail::enderecos(memoCCO->toPlainText());
    return m;
}

void TdlgMail::accept()
{
    // The dialog closes only when TratadorErros::executar returns true; otherwise it stays open
    // with what was typed, so the user can correct it and try again.
    const bool enviado = TratadorErros::executar([this] {
        // The wait cursor lasts only while the message is built and sent.
        const CursorEspera espera;
        m_enviar(mensagem());
    });
    if (enviado)
        QDialog::accept();
}
