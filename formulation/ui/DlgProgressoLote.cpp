/*
 * Shows a batch run's progress through the ProgressoLote calls: start, then step for each item,
 * cancelled whenever the run checks, and end. Every call but end runs
 * QCoreApplication::processEvents so the window repaints and a click on Cancelar is seen.
 */
#include "formulation/ui/DlgProgressoLote.h"

#include <QCoreApplication>
#include <QPushButton>

const QString DlgProgressoLote::Titulo = QStringLiteral("Atualizando Formulações");

DlgProgressoLote::DlgProgressoLote(QWidget* parent) : QProgressDialog(parent)
{
    setObjectName(QStringLiteral("dlgProgresso"));
    setWindowTitle(Titulo);
    setWindowModality(Qt::ApplicationModal);
    // With both off, reaching the maximum neither hides nor resets the dialog; only end hides it.
    setAutoClose(false);
    setAutoReset(false);
    // Zero duration shows the dialog at once on show, with no waiting.
    setMinimumDuration(0);
    setMinimumWidth(420);
    auto* cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    cancelar->setObjectName(QStringLiteral("btnCancelar"));
    setCancelButton(cancelar);
    // A progress dialog shows itself once its minimum duration has passed
    // after construction; reset() stops that timer, hide() alone does not.
    reset();
    hide();
}

void DlgProgressoLote::start(int max)
{
    // reset clears a cancel left by the previous run, so a new run does not start cancelled.
    reset();
    setRange(0, max);
    setValue(0);
    setLabelText(QString());
    show();
    QCoreApplication::processEvents();
}

void DlgProgressoLote::step(int position, const QString& text)
{
    setValue(position);
    setLabelText(text);
    // Listeners on passo get the same position the bar shows.
    emit passo(position);
    QCoreApplication::processEvents();
}

bool DlgProgressoLote::cancelled()
{
    // Lets a pending click on Cancelar arrive before the flag is read.
    QCoreApplication::processEvents();
    return wasCanceled();
}

void DlgProgressoLote::end()
{
    hide();
}
