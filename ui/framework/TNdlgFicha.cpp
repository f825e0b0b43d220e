#include "ui/framework/TNdlgFicha.h"

#include "data/dataset/DataSet.h"
#include "ui/TratadorErros.h"
#include "ui/controls/TNDBBitBtn.h"
#include "ui/framework/JanelaModal.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

TNdlgFicha::TNdlgFicha(const TNFichaTipo& tipo, TNBaseFicha& ficha, QWidget* parent)
    : QDialog(parent), m_tipo(tipo), m_ficha(ficha)
{
    setObjectName(tipo.nomeClasse());
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);

    m_area = new QWidget(this);
    m_area->setObjectName(QStringLiteral("areaMestre"));
    raiz->addWidget(m_area, 1);

    panelB = new QFrame(this);
    panelB->setObjectName(QStringLiteral("panelB"));
    panelB->setFixedHeight(38);
    panelB->setFrameShape(QFrame::NoFrame);
    auto* linha = new QFrame(this);
    linha->setFrameShape(QFrame::HLine);
    linha->setFrameShadow(QFrame::Sunken);
    raiz->addWidget(linha);
    raiz->addWidget(panelB);

    auto* barra = new QHBoxLayout(panelB);
    barra->setContentsMargins(8, 5, 0, 6);
    barra->setSpacing(8);
    barra->addStretch(1);
    const auto criar = [&](const char* nome, TNDBBtnKind kind) {
        auto* b = new TNDBBitBtn(panelB);
        b->setObjectName(QLatin1String(nome));
        b->setKind(kind);
        b->setDataSet(&ficha.mestre());
        b->setFixedSize(79, 27);
        barra->addWidget(b);
        return b;
    };
    btnOk = criar("btnOk", TNDBBtnKind::dbOkFechar);
    btnCcl = criar("btnCcl", TNDBBtnKind::dbCancelarFechar);
    btnApl = criar("btnApl", TNDBBtnKind::dbAplicar);
    barra->addSpacing(0);
    btnOk->setDefault(true);
}

TNdlgFicha::~TNdlgFicha() = default;

QWidget* TNdlgFicha::janelaAtiva()
{
    if (QWidget* w = QApplication::activeModalWidget())
        return w;
    return QApplication::activeWindow();
}

bool TNdlgFicha::ConfirmSaveInsert()
{
    bool ok = false;
    TratadorErros::executar([&] { ok = m_ficha.ConfirmSaveInsert(); });
    return ok;
}

bool TNdlgFicha::podeFechar()
{
    bool pode = false;
    // A save refused by a check raises: the record stays as it is and the
    // window stays open.
    TratadorErros::executar([&] { pode = m_ficha.PodeFechar(); });
    return pode;
}

void TNdlgFicha::done(int resultado)
{
    if (!podeFechar())
        return;
    QDialog::done(resultado);
}

void TNdlgFicha::changeEvent(QEvent* e)
{
    QDialog::changeEvent(e);
    JanelaModal::aoMudarEstado(this, e);
}

void TNdlgFicha::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!m_ajustado) {
        m_ajustado = true;
        adjustSize();
    }
}
