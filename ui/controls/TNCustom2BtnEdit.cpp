/*
 * Adds a second tool button to the base edit, placed just left of the first and hidden at the
 * start. larguraBotoes widens the text margin by one button width only while it is visible.
 * posicionarBotoes derives its geometry from the first button after the base has placed that one.
 */
#include "ui/controls/TNCustom2BtnEdit.h"

#include <QToolButton>

TNCustom2BtnEdit::TNCustom2BtnEdit(QWidget* parent) : TNCustomBtnEdit(parent)
{
    // Created once the members are set: adding a child already runs event().
    m_btn2 = criarBotao();
    m_btn2->hide();
    connect(m_btn2, &QToolButton::clicked, this, [this] { spdBtn2Click(); });
    posicionarBotoes();
}

void TNCustom2BtnEdit::setSpdBtn2Caption(const QString& caption)
{
    m_btn2->setText(caption);
    // The style is text-only while there is no icon, so the caption shows; once an icon is set,
    // the icon wins and the caption is hidden.
    m_btn2->setToolButtonStyle(m_btn2->icon().isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonIconOnly);
}

QString TNCustom2BtnEdit::spdBtn2Caption() const
{
    return m_btn2->text();
}

void TNCustom2BtnEdit::setSpdBtn2Glyph(const QIcon& glyph)
{
    m_btn2->setIcon(glyph);
    m_btn2->setToolButtonStyle(glyph.isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonIconOnly);
}

void TNCustom2BtnEdit::setSpdBtn2Visible(bool on)
{
    m_visivel2 = on;
    m_btn2->setVisible(on);
    posicionarBotoes();
}

void TNCustom2BtnEdit::spdBtn2Click()
{
    if (OnSpdBtn2Click)
        OnSpdBtn2Click();
}

int TNCustom2BtnEdit::larguraBotoes() const
{
    return TNCustomBtnEdit::larguraBotoes() + (m_visivel2 ? LarguraBotao : 0);
}

void TNCustom2BtnEdit::posicionarBotoes()
{
    TNCustomBtnEdit::posicionarBotoes();
    // Constructing the base calls this before the second button exists.
    if (!m_btn2)
        return;
    const QRect r = spdBtn()->geometry();
    m_btn2->setGeometry(r.x() - LarguraBotao, r.y(), LarguraBotao, r.height());
    m_btn2->setIconSize(spdBtn()->iconSize());
}
