/*
 * Ties a QComboBox to one field through m_link, with m_pendente holding typed or chosen text until
 * it is written. The constructor gives m_pendente four lambdas: one reloads the box, one sets it
 * read-only, one reads the current text, and one selects the typed text after a refusal. carregar
 * keeps the field's display text in m_texto, and a non-editable box paints that text whether or
 * not an item matches it. While bloqueado() holds, the popup, the wheel and choosing keys do
 * nothing, and a write refused on leaving brings the focus back on the next pass of the event
 * loop.
 */
#include "ui/controls/TNDBComboBox.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStylePainter>
#include <QTimer>
#include <QWheelEvent>

TNDBComboBox::TNDBComboBox(QWidget* parent)
    : QComboBox(parent), m_pendente(this, m_link, OnErro,
                                    {.carregar = [this] { carregar(); },
                                     .bloquear = [this](bool on) { bloquear(on); },
                                     .texto = [this] { return currentText(); },
                                     .aoRecusar =
                                         [this] {
                                             if (QLineEdit* le = lineEdit())
                                                 le->selectAll();
                                         }})
{
    // Enter in an editable box must not add the typed text as a new item; the text goes to the
    // field through m_pendente instead.
    setInsertPolicy(QComboBox::NoInsert);
    // activated comes only from the user, so the setCurrentIndex in carregar, which has signals
    // blocked as well, never counts as a choice.
    connect(this, &QComboBox::activated, this, &TNDBComboBox::aoEscolher);
    m_pendente.atualizarSomenteLeitura();
}

void TNDBComboBox::bloquear(bool on)
{
    if (QLineEdit* le = lineEdit()) {
        le->setReadOnly(on);
        // The line edit of an editable box appears later than the constructor.
        connect(le, &QLineEdit::textEdited, &m_pendente, &TNTextoPendente::aoDigitar, Qt::UniqueConnection);
    }
}

QString TNDBComboBox::textoExibido() const
{
    return isEditable() ? currentText() : m_texto;
}

void TNDBComboBox::carregar()
{
    m_pendente.atualizarSomenteLeitura();
    m_texto = m_link.textoExibicao();
    const QSignalBlocker bloqueio(this);
    // MatchFixedString ignores case, so "kg" matches an item "KG". A text that is not offered
    // gives index -1, and paintEvent still shows m_texto.
    setCurrentIndex(findText(m_texto, Qt::MatchFixedString));
    if (isEditable())
        setEditText(m_texto);
    update();
}

void TNDBComboBox::aoEscolher(int index)
{
    // A choice made while blocked, or an index of -1, is undone by showing the field's value
    // again.
    if (bloqueado() || index < 0) {
        carregar();
        return;
    }
    m_pendente.substituir(itemText(index));
}

void TNDBComboBox::showPopup()
{
    if (bloqueado())
        return;
    QComboBox::showPopup();
}

void TNDBComboBox::paintEvent(QPaintEvent* e)
{
    if (isEditable()) {
        QComboBox::paintEvent(e);
        return;
    }
    // As QComboBox paints itself, with the field's text in place of the item's.
    QStylePainter p(this);
    p.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    opt.currentText = m_texto;
    // The current item's icon belongs to that item's text. With field text "KG" and a matched item
    // "kg", the texts differ and no icon is drawn.
    if (currentIndex() < 0 || itemText(currentIndex()) != m_texto)
        opt.currentIcon = QIcon();
    p.drawComplexControl(QStyle::CC_ComboBox, opt);
    p.drawControl(QStyle::CE_ComboBoxLabel, opt);
}

void TNDBComboBox::keyPressEvent(QKeyEvent* e)
{
    if (isEditable()) {
        const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
        // Escape is consumed only when desfazer() reports something undone; otherwise it goes on,
        // for example to the dialog.
        if (e->key() == Qt::Key_Escape && m_pendente.desfazer()) {
            e->accept();
            return;
        }
        // A refused Enter is consumed so the dialog's default button does not act on a value the
        // field did not take.
        if (enter && m_pendente.modificado() && !gravar()) {
            e->accept();
            return;
        }
    }
    if (bloqueado()) {
        switch (e->key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Escape:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            break;
        default:
            // Arrows, letters and F4 would choose or open: nothing to choose here.
            e->ignore();
            return;
        }
    }
    QComboBox::keyPressEvent(e);
}

void TNDBComboBox::wheelEvent(QWheelEvent* e)
{
    if (bloqueado()) {
        e->ignore();
        return;
    }
    QComboBox::wheelEvent(e);
}

void TNDBComboBox::focusOutEvent(QFocusEvent* e)
{
    QComboBox::focusOutEvent(e);
    // The focus cannot be reclaimed while it is still leaving, so setFocus waits for the next
    // event-loop pass.
    if (!m_pendente.gravarAoSair(e))
        QTimer::singleShot(0, this, [this] { setFocus(Qt::OtherFocusReason); });
}
