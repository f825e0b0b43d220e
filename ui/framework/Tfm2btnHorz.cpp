/*
 * Draws a 2-pixel sunken line along the top, with two fixed 75×25 buttons 8 pixels below it,
 * mirrored about the horizontal centre. posicionar redoes this placement at construction and on
 * every resize. OK is the default button and asks the enclosing QDialog to accept; Cancel rejects
 * it and is flagged through TNGravacaoPendente::setDescarta. Outside a QDialog, both clicks do
 * nothing.
 */
#include "ui/framework/Tfm2btnHorz.h"

#include "ui/controls/TNGravacaoPendente.h"

#include <QDialog>
#include <QFrame>
#include <QPushButton>

namespace {
constexpr int LarguraBotao = 75;
constexpr int AlturaBotao = 25;
constexpr int TopoBotao = 8;
}  // namespace

Tfm2btnHorz::Tfm2btnHorz(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("fm2btnHorz1"));
    linha = new QFrame(this);
    linha->setObjectName(QStringLiteral("linha"));
    linha->setFrameShape(QFrame::HLine);
    linha->setFrameShadow(QFrame::Sunken);

    btnOk = new QPushButton(QStringLiteral("OK"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    TNGravacaoPendente::setDescarta(btnCancel, true);
    for (QPushButton* b : {btnOk, btnCancel})
        b->setFixedSize(LarguraBotao, AlturaBotao);

    connect(btnOk, &QPushButton::clicked, this, [this] {
        // window() is the top-level widget; when it is not a QDialog the cast gives null and the
        // click is ignored.
        if (auto* dlg = qobject_cast<QDialog*>(window()))
            dlg->accept();
    });
    connect(btnCancel, &QPushButton::clicked, this, [this] {
        if (auto* dlg = qobject_cast<QDialog*>(window()))
            dlg->reject();
    });

    // The minimum size fits both buttons and their gaps: width 2 × (75 + 60) + 16 = 286, height 8
    // + 25 + 8 = 41.
    setMinimumSize(2 * (LarguraBotao + Afastamento) + 16, TopoBotao + AlturaBotao + 8);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    posicionar();
}

void Tfm2btnHorz::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    posicionar();
}

void Tfm2btnHorz::posicionar()
{
    linha->setGeometry(0, 0, width(), 2);
    const int centro = width() / 2;
    // Example: at width 400 the centre is 200, so OK sits at x = 200 − 60 − 75 = 65 and Cancel at
    // 260, each 60 from the centre.
    btnOk->move(centro - Afastamento - btnOk->width(), TopoBotao);
    btnCancel->move(centro + Afastamento, TopoBotao);
}
