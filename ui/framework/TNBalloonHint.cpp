/*
 * A frameless tooltip-style notice with an icon, a bold header, wrapped text and a close button.
 * mostrar fills in the text, sizes and places the frame, beeps, and starts a single-shot timer.
 * The close button and the timer's timeout both only hide the frame, so it can be shown again.
 */
#include "ui/framework/TNBalloonHint.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>

TNBalloonHint::TNBalloonHint(QWidget* parent) : QFrame(parent, Qt::ToolTip | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("balaoDica"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    // Takes the tooltip palette, which autoFillBackground then paints behind the contents.
    setPalette(QToolTip::palette());

    auto* icone = new QLabel(this);
    icone->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(24, 24));
    m_cabecalho = new QLabel(QStringLiteral("Informação"), this);
    QFont negrito = m_cabecalho->font();
    negrito.setBold(true);
    m_cabecalho->setFont(negrito);
    m_texto = new QLabel(this);
    m_texto->setWordWrap(true);
    // Text wraps at 360 pixels, so a long message grows the notice downward rather than sideways.
    m_texto->setMaximumWidth(360);
    auto* fechar = new QToolButton(this);
    fechar->setAutoRaise(true);
    fechar->setText(QStringLiteral("×"));
    fechar->setToolTip(QStringLiteral("Fechar"));
    connect(fechar, &QToolButton::clicked, this, &QWidget::hide);

    auto* g = new QGridLayout(this);
    g->setContentsMargins(8, 6, 4, 8);
    // The icon spans both rows of column 0. The text below spans columns 1 and 2, under the header
    // and the close button.
    g->addWidget(icone, 0, 0, 2, 1, Qt::AlignTop);
    g->addWidget(m_cabecalho, 0, 1);
    g->addWidget(fechar, 0, 2, Qt::AlignRight | Qt::AlignTop);
    g->addWidget(m_texto, 1, 1, 1, 2);

    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &QWidget::hide);
}

void TNBalloonHint::setHeader(const QString& cabecalho)
{
    m_cabecalho->setText(cabecalho);
}

QString TNBalloonHint::header() const
{
    return m_cabecalho->text();
}

QString TNBalloonHint::text() const
{
    return m_texto->text();
}

void TNBalloonHint::mostrar(const QString& texto, const QPoint& global, int ms)
{
    m_texto->setText(texto);
    // Sized after the text is set, so the frame fits the new message before it is moved into
    // place.
    adjustSize();
    move(global);
    show();
    raise();
    QApplication::beep();
    // Restarting the single-shot timer on each call gives a new message its full time, even if an
    // older one was still showing.
    m_timer->start(ms);
}
