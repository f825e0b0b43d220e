#include "ui/TdlgMail.h"

#include "ui/TratadorErros.h"
#include "ui/framework/CursorEspera.h"
#include "ui/framework/Tfm2btnHorz.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {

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

    auto* grade = new QGridLayout;
    grade->addWidget(rotulo(QStringLiteral("Assunto"), edtAssunto, this), 0, 0);
    grade->addWidget(edtAssunto, 1, 0);
    grade->addWidget(rotulo(QStringLiteral("Mensagem"), memoMsg, this), 2, 0);
    grade->addWidget(memoMsg, 3, 0, 5, 1);
    grade->addWidget(rotulo(QStringLiteral("Enviar para:"), memoDest, this), 0, 1);
    grade->addWidget(memoDest, 1, 1, 2, 1);
    grade->addWidget(rotulo(QStringLiteral("Cópia para:"), memoCC, this), 3, 1);
    grade->addWidget(memoCC, 4, 1);
    grade->addWidget(rotulo(QStringLiteral("Cópia oculta para:"), memoCCO, this), 5, 1);
    grade->addWidget(memoCCO, 6, 1, 2, 1);
    grade->setColumnMinimumWidth(0, 320);
    grade->setColumnMinimumWidth(1, 260);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grade);
    fm2btnHorz1 = new Tfm2btnHorz(this);
    layout->addWidget(fm2btnHorz1);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    memoDest->setFocus();
}

MensagemEmail TdlgMail::mensagem() const
{
    MensagemEmail m = m_base;
    m.assunto = edtAssunto->text();
    m.corpo = memoMsg->toPlainText();
    m.para = MensagemEmail::enderecos(memoDest->toPlainText());
    m.copia = MensagemEmail::enderecos(memoCC->toPlainText());
    m.copiaOculta = MensagemEmail::enderecos(memoCCO->toPlainText());
    return m;
}

void TdlgMail::accept()
{
    const bool enviado = TratadorErros::executar([this] {
        const CursorEspera espera;
        m_enviar(mensagem());
    });
    if (enviado)
        QDialog::accept();
}
