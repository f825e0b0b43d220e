/*
 * A frameless line edit used as a cell editor, with one square button at its right edge that fires
 * editButtonClicked when the ellipsis is on and otherwise opens or closes a pick list. The list is
 * a popup QListWidget made on first use and refilled from the items on each opening. Keys on it
 * come through this editor's event filter: Enter and Alt+Up/Down accept, Escape cancels, plain
 * arrows move the row, and printable characters go to an incremental search that picks the row.
 * Closing the list returns focus here.
 */
#include "ui/controls/TNDBGridInplaceEdit.h"

#include <QDateTime>
#include <QKeyEvent>
#include <QListWidget>
#include <QScreen>
#include <QScrollBar>
#include <QToolButton>

TNDBGridInplaceEdit::TNDBGridInplaceEdit(QWidget* parent) : QLineEdit(parent), m_botao(new QToolButton(this))
{
    setFrame(false);
    m_botao->setCursor(Qt::ArrowCursor);
    // Without focus, a click on the button does not take focus from the editor, which the item
    // delegate would treat as the end of editing.
    m_botao->setFocusPolicy(Qt::NoFocus);
    m_botao->hide();
    connect(m_botao, &QToolButton::clicked, this, &TNDBGridInplaceEdit::aoBotao);
}

void TNDBGridInplaceEdit::setPickList(const QStringList& itens, int linhasVisiveis)
{
    m_itens = itens;
    m_linhas = qMax(1, linhasVisiveis);
    atualizarBotao();
}

void TNDBGridInplaceEdit::setEllipsis(bool on)
{
    m_reticencias = on;
    atualizarBotao();
}

void TNDBGridInplaceEdit::atualizarBotao()
{
    // The ellipsis wins when both are set: the button shows the dots and aoBotao never opens the
    // list.
    if (m_reticencias) {
        m_botao->setArrowType(Qt::NoArrow);
        m_botao->setText(QStringLiteral("…"));
    } else if (temLista()) {
        m_botao->setArrowType(Qt::DownArrow);
        m_botao->setText(QString());
    }
    const bool visivel = m_reticencias || temLista();
    m_botao->setVisible(visivel);
    // The right margin reserves the button's square so text never runs under it; resizeEvent
    // renews the margin when the height changes.
    setTextMargins(0, 0, visivel ? height() : 0, 0);
}

void TNDBGridInplaceEdit::resizeEvent(QResizeEvent* e)
{
    QLineEdit::resizeEvent(e);
    const int lado = height();
    m_botao->setGeometry(width() - lado, 0, lado, lado);
    if (m_botao->isVisible())
        setTextMargins(0, 0, lado, 0);
}

void TNDBGridInplaceEdit::aoBotao()
{
    if (m_reticencias)
        emit editButtonClicked();
    else if (listaVisivel())
        fecharLista(true);
    else
        abrirLista();
}

bool TNDBGridInplaceEdit::listaVisivel() const
{
    return m_lista && m_lista->isVisible();
}

void TNDBGridInplaceEdit::abrirLista()
{
    if (!temLista() || listaVisivel())
        return;
    if (!m_lista) {
        // A child, so the item delegate sees focus in the list as focus in the editor.
        m_lista = new QListWidget(this);
        m_lista->setWindowFlags(Qt::Popup);
        m_lista->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_lista->installEventFilter(this);
        connect(m_lista, &QListWidget::itemClicked, this, [this] { fecharLista(true); });
    }
    m_lista->clear();
    m_lista->addItems(m_itens);
    m_busca.reiniciar();
    const int atual = int(m_itens.indexOf(text()));
    m_lista->setCurrentRow(atual >= 0 ? atual : 0);

    // For example, 10 items with 7 rows shows 7 rows and adds a scroll bar's width; 3 items show 3
    // rows and no scroll bar.
    const int linhas = qMin(m_linhas, int(m_itens.size()));
    const int moldura = 2 * m_lista->frameWidth();
    const bool rolagem = m_itens.size() > m_linhas;
    int largura = 0;
    for (const QString& item : m_itens)
        largura = qMax(largura, m_lista->fontMetrics().horizontalAdvance(item));
    largura += moldura + 8 + (rolagem ? m_lista->verticalScrollBar()->sizeHint().width() : 0);
    const int altura = linhas * qMax(1, m_lista->sizeHintForRow(0)) + moldura;
    QRect r(mapToGlobal(QPoint(0, height())), QSize(qMax(width(), largura), altura));
    if (const QScreen* tela = screen()) {
        const QRect area = tela->availableGeometry();
        // Past the screen's bottom, the list moves to end just above the editor; past the screen's
        // right edge, it is shifted left.
        if (r.bottom() > area.bottom())
            r.moveBottom(mapToGlobal(QPoint(0, 0)).y() - 1);
        if (r.right() > area.right())
            r.moveRight(area.right());
    }
    m_lista->setGeometry(r);
    m_lista->show();
    m_lista->setFocus(Qt::PopupFocusReason);
}

void TNDBGridInplaceEdit::fecharLista(bool aceitar)
{
    if (!listaVisivel())
        return;
    // Cancelling leaves the typed text in place; either way focus returns to the editor so editing
    // goes on.
    if (aceitar && m_lista->currentItem())
        setText(m_lista->currentItem()->text());
    m_lista->hide();
    setFocus(Qt::PopupFocusReason);
}

void TNDBGridInplaceEdit::keyPressEvent(QKeyEvent* e)
{
    const bool alt = e->modifiers() & Qt::AltModifier;
    // Alt+Down opens the list and Alt+Up only closes it; both accept the current row when the list
    // is open.
    if (alt && (e->key() == Qt::Key_Down || e->key() == Qt::Key_Up) && temLista()) {
        if (listaVisivel())
            fecharLista(true);
        else if (e->key() == Qt::Key_Down)
            abrirLista();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

bool TNDBGridInplaceEdit::eventFilter(QObject* obj, QEvent* e)
{
    if (obj == m_lista && e->type() == QEvent::KeyPress)
        return teclaDaLista(static_cast<QKeyEvent*>(e));
    return QLineEdit::eventFilter(obj, e);
}

bool TNDBGridInplaceEdit::teclaDaLista(QKeyEvent* e)
{
    const bool alt = e->modifiers() & Qt::AltModifier;
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        fecharLista(true);
        return true;
    case Qt::Key_Escape:
        m_busca.reiniciar();
        fecharLista(false);
        return true;
    case Qt::Key_Backspace:
        m_busca.reiniciar();
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (alt) {
            fecharLista(true);
            return true;
        }
        return false;  // the list moves its own row
    default:
        break;
    }
    const QString t = e->text();
    // Only one printable character without Ctrl or Alt feeds the search; a result of -1 keeps the
    // row, and the key is consumed either way.
    if (t.size() == 1 && t.at(0).isPrint() && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        const int linha = m_busca.digitar(m_itens, t.at(0), QDateTime::currentMSecsSinceEpoch());
        if (linha >= 0)
            m_lista->setCurrentRow(linha);
        return true;
    }
    return false;
}
