/*
 * Makes plain F1 open the help page for the focused widget's key over its window, through one
 * event filter on the application.
 */
#include "ui/AtalhoAjuda.h"

#include "ui/Ajuda.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

void AtalhoAjuda::instalar()
{
    static const QString nome = QStringLiteral("AtalhoAjuda");
    // With no application, or with a direct child already under this name, there is nothing to
    // install, so repeated calls leave a single filter.
    if (!qApp || qApp->findChild<AtalhoAjuda*>(nome, Qt::FindDirectChildrenOnly))
        return;
    auto* atalho = new AtalhoAjuda(qApp);
    atalho->setObjectName(nome);
    qApp->installEventFilter(atalho);
}

bool AtalhoAjuda::eventFilter(QObject* alvo, QEvent* evento)
{
    if (evento->type() != QEvent::KeyPress)
        return false;
    const auto* tecla = static_cast<QKeyEvent*>(evento);
    if (tecla->key() != Qt::Key_F1 || tecla->modifiers() != Qt::NoModifier || !alvo->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(alvo);
    Ajuda::abrir(Ajuda::chaveDe(widget), widget->window());
    // Consumed, so F1 goes no further.
    return true;
}
