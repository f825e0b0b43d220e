/*
 * Builds a popup whose vertical layout ends in a bar holding Limpar, a stretch, Ok and a size
 * grip, and re-emits the two buttons' clicks as the limpar and ok signals.
 */
#include "ui/controls/TNBarPopupWindow.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QSizeGrip>
#include <QVBoxLayout>

TNBarPopupWindow::TNBarPopupWindow(QWidget* parent)
    : TNPopupWindow(parent), m_layout(new QVBoxLayout(this)),
      m_btnLimpar(new QPushButton(QStringLiteral("&Limpar"), this)),
      m_btnOk(new QPushButton(QStringLiteral("&Ok"), this))
{
    m_layout->setContentsMargins(1, 1, 1, 1);
    m_layout->setSpacing(1);
    m_btnLimpar->setObjectName(QStringLiteral("btnLimpar"));
    m_btnOk->setObjectName(QStringLiteral("btnOk"));
    m_btnLimpar->setAutoDefault(false);
    m_btnOk->setAutoDefault(false);

    auto* barra = new QHBoxLayout;
    barra->setContentsMargins(2, 2, 0, 0);
    barra->addWidget(m_btnLimpar);
    barra->addStretch(1);
    barra->addWidget(m_btnOk);
    // Without a caption, the grip is how the window is resized.
    barra->addWidget(new QSizeGrip(this), 0, Qt::AlignBottom | Qt::AlignRight);
    m_layout->addLayout(barra);

    connect(m_btnLimpar, &QPushButton::clicked, this, &TNBarPopupWindow::limpar);
    connect(m_btnOk, &QPushButton::clicked, this, &TNBarPopupWindow::ok);
}

void TNBarPopupWindow::setConteudo(QWidget* w)
{
    // Index 0 with stretch 1 keeps the bar at the bottom and gives the content all the spare
    // height; a second call stacks the newer widget above the older one.
    m_layout->insertWidget(0, w, 1);
}
