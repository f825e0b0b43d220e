/*
 * Opens a file with the desktop's program, or runs a helper, and reports once through concluida
 * whether it worked. abrir and executar create an object owned by dono; iniciar runs a QProcess
 * with its output discarded and maps the process's end to concluir, which emits the signal and
 * schedules deletion. When xdg-open is not found, abrir falls back to QDesktopServices and queues
 * the result, so the signal always comes after the caller has connected. abrirArquivoGravado
 * builds on abrir to warn through the data module when no program opened a saved file.
 */
#include "ui/AberturaExterna.h"

#include "data/Interacao.h"
#include "data/Tdtm.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

AberturaExterna::AberturaExterna(QObject* dono) : QObject(dono) {}

AberturaExterna* AberturaExterna::abrir(const QString& arquivo, QObject* dono)
{
    auto* abertura = new AberturaExterna(dono);
    // Qt hands the file to xdg-open without waiting for its answer, and
    // xdg-open ends with an error when no program takes the file.
    const QString xdgOpen = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (xdgOpen.isEmpty()) {
        const bool aberto = QDesktopServices::openUrl(QUrl::fromLocalFile(arquivo));
        // Queued, so that concluida is emitted after abrir returns and the caller's connection is
        // already in place.
        QMetaObject::invokeMethod(
            abertura, [abertura, aberto] { abertura->concluir(aberto); }, Qt::QueuedConnection);
        return abertura;
    }
    abertura->iniciar(xdgOpen, {arquivo});
    return abertura;
}

AberturaExterna* AberturaExterna::executar(const QString& programa, const QStringList& argumentos, QObject* dono)
{
    auto* abertura = new AberturaExterna(dono);
    abertura->iniciar(programa, argumentos);
    return abertura;
}

void AberturaExterna::iniciar(const QString& programa, const QStringList& argumentos)
{
    auto* processo = new QProcess(this);
    processo->setStandardOutputFile(QProcess::nullDevice());
    processo->setStandardErrorFile(QProcess::nullDevice());
    // Only a normal exit with code 0 counts as opened; a crash or any nonzero code reports false.
    connect(processo, &QProcess::finished, this, [this](int codigo, QProcess::ExitStatus estado) {
        concluir(estado == QProcess::NormalExit && codigo == 0);
    });
    connect(processo, &QProcess::errorOccurred, this, [this](QProcess::ProcessError erro) {
        // Only FailedToStart ends the wait here, because no finished signal follows it; for other
        // errors finished still arrives and reports the outcome.
        if (erro == QProcess::FailedToStart)
            concluir(false);
    });
    processo->start(programa, argumentos);
}

void AberturaExterna::concluir(bool aberto)
{
    emit concluida(aberto);
    // deleteLater keeps the object alive until the slots connected to concluida have returned.
    deleteLater();
}

void AberturaExterna::abrirArquivoGravado(const QString& arquivo)
{
    connect(abrir(arquivo, qApp), &AberturaExterna::concluida, qApp, [arquivo](bool aberto) {
        // Warns only when nothing opened the file and the data module exists; otherwise the
        // failure is dropped.
        if (!aberto && Tdtm::instancia())
            Tdtm::instancia()->interacao().avisar(
                QStringLiteral("O arquivo foi salvo em \"%1\", mas nenhum programa do sistema o abriu.")
                    .arg(QDir::toNativeSeparators(arquivo)));
    });
}
