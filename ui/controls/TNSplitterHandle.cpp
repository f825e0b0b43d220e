/*
 * Handle that asks its TNSplitter for colour and bevel on each paint and draws through
 * TNSplitter::pintarAlca.
 */
#include "ui/controls/TNSplitterHandle.h"

#include "ui/controls/TNSplitter.h"

#include <QPainter>

TNSplitterHandle::TNSplitterHandle(Qt::Orientation orientation, TNSplitter* parent)
    : QSplitterHandle(orientation, parent), m_splitter(parent)
{
}

void TNSplitterHandle::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    TNSplitter::pintarAlca(p, rect(), m_splitter->color(), m_splitter->beveled());
}
