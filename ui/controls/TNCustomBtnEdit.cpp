/*
 * A line edit with an embedded, non-focusable tool button on its right. posicionarBotoes
 * recomputes the button's rectangle and the text's right margin from the frame width whenever the
 * box is resized or its frame is toggled, and subclasses widen the margin through the virtual
 * larguraBotoes. event lets ManterTab keep the Tab keys when wantTabs is on.
 */
#include "ui/controls/TNCustomBtnEdit.h"

#include "ui/controls/ManterTab.h"

#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolButton>

TNCustomBtnEdit::TNCustomBtnEdit(QWidget* parent) : QLineEdit(parent)
{
    m_btn = criarBotao();
    connect(m_btn, &QToolButton::clicked, this, [this] { spdBtnClick(); });
    posicionarBotoes();
}

QToolButton* TNCustomBtnEdit::criarBotao()
{
    auto* b = new QToolButton(this);
    b->setFocusPolicy(Qt::NoFocus);
    b->setCursor(Qt::ArrowCursor);
    b->setAutoRaise(true);
    b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    return b;
}

void TNCustomBtnEdit::setSpdBtnCaption(const QString& caption)
{
    m_btn->setText(caption);
    m_btn->setToolButtonStyle(m_btn->icon().isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonIconOnly);
}

QString TNCustomBtnEdit::spdBtnCaption() const
{
    return m_btn->text();
}

void TNCustomBtnEdit::setSpdBtnGlyph(const QIcon& glyph)
{
    m_btn->setIcon(glyph);
    m_btn->setToolButtonStyle(glyph.isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonIconOnly);
}

void TNCustomBtnEdit::setContour(bool on)
{
    setFrame(on);
    posicionarBotoes();
}

void TNCustomBtnEdit::spdBtnClick()
{
    if (OnSpdBtnClick)
        OnSpdBtnClick();
}

int TNCustomBtnEdit::larguraBotoes() const
{
    return LarguraBotao;
}

void TNCustomBtnEdit::posicionarBotoes()
{
    QStyleOptionFrame opt;
    initStyleOption(&opt);
    const int moldura = hasFrame() ? style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, this) : 0;
    // Example: a height of 22 with a 2-pixel frame gives a button 18 wide and 18 high at x = width
    // − 20, with a 16×16 icon; qMax keeps the height at zero when the box is smaller than its
    // frame.
    const int altura = qMax(0, height() - 2 * moldura);
    m_btn->setGeometry(width() - moldura - LarguraBotao, moldura, LarguraBotao, altura);
    m_btn->setIconSize(QSize(qMin(16, LarguraBotao - 2), qMin(16, qMax(0, altura - 2))));
    setTextMargins(0, 0, larguraBotoes(), 0);
}

void TNCustomBtnEdit::resizeEvent(QResizeEvent* e)
{
    QLineEdit::resizeEvent(e);
    posicionarBotoes();
}

bool TNCustomBtnEdit::event(QEvent* e)
{
    if (ManterTab(e, m_wantTabs, [this](QKeyEvent* k) { keyPressEvent(k); }))
        return true;
    return QLineEdit::event(e);
}
