/*
 * Wraps a read-only, row-selecting TNDBGrid in a bar popup and turns what the user does into three
 * signals. Enter, a double click or the bar's ok give escolhido; the bar's clear gives limpo;
 * Escape gives cancelado. The window hides after each one. Keys are caught by an event filter on
 * the grid, which holds the focus as the focus proxy, and also by keyPressEvent for an Escape that
 * reaches the window itself. alturaParaAsLinhas sizes the window from the row count before it is
 * shown.
 */
#include "ui/controls/TNDBGridPopup.h"

#include "ui/controls/TNDBGrid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLayout>
#include <QScrollBar>

TNDBGridPopup::TNDBGridPopup(QWidget* parent) : TNBarPopupWindow(parent), m_grade(new TNDBGrid(this))
{
    m_grade->setObjectName(QStringLiteral("grdPopup"));
    m_grade->setReadOnly(true);
    m_grade->setRowSelect(true);
    // The last column takes the window's spare width: no empty band beside the names.
    m_grade->horizontalHeader()->setStretchLastSection(true);
    // The grid has the focus, so its Enter and Escape must be caught here before the grid handles
    // them.
    m_grade->installEventFilter(this);
    setConteudo(m_grade);
    setFocusProxy(m_grade);

    connect(m_grade, &TNDBGrid::duploClique, this, &TNDBGridPopup::escolher);
    connect(this, &TNBarPopupWindow::ok, this, &TNDBGridPopup::escolher);
    connect(this, &TNBarPopupWindow::limpar, this, [this] {
        emit limpo();
        hide();
    });
}

int TNDBGridPopup::alturaParaAsLinhas(int largura, int maxima) const
{
    const QHeaderView* titulo = m_grade->horizontalHeader();
    // At least one row high, so an empty list still shows a band.
    const int linhas = qMax(1, m_grade->model()->rowCount());
    int grade = 2 * m_grade->frameWidth() + linhas * m_grade->rowHeight()
                + (titulo->isHidden() ? 0 : titulo->sizeHint().height());
    const QMargins janela = contentsMargins() + layout()->contentsMargins();
    // A horizontal bar appears only when the columns are wider than the grid's inside width. For
    // example, with a width of 300, margins of 4+4 and a frame of 1, columns wider than 290 add
    // the bar's height.
    if (m_grade->larguraColunas() > largura - janela.left() - janela.right() - 2 * m_grade->frameWidth())
        grade += m_grade->horizontalScrollBar()->sizeHint().height();
    // The bar of buttons, the margins and the frame, as the layout places them.
    const int resto = sizeHint().height() - m_grade->sizeHint().height();
    // Capped at maxima; past that the grid scrolls.
    return qMin(maxima, grade + resto);
}

void TNDBGridPopup::escolher()
{
    emit escolhido();
    hide();
}

void TNDBGridPopup::cancelar()
{
    emit cancelado();
    hide();
}

bool TNDBGridPopup::eventFilter(QObject* obj, QEvent* e)
{
    if (obj == m_grade && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        switch (k->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            escolher();
            return true;
        case Qt::Key_Escape:
            cancelar();
            return true;
        default:
            break;
        }
    }
    return TNBarPopupWindow::eventFilter(obj, e);
}

void TNDBGridPopup::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        cancelar();
        return;
    }
    TNBarPopupWindow::keyPressEvent(e);
}
