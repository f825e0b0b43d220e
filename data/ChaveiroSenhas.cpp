#include "data/ChaveiroSenhas.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QThread>

#ifdef KAVENOR_COM_CHAVEIRO
#include <QEventLoop>
#include <QTimer>
#include <qt6keychain/keychain.h>
#endif

namespace {

#ifdef KAVENOR_COM_CHAVEIRO
const QString Servico = QStringLiteral("Kavenor");

// Runs one keyring job to its end or to the time limit. The job deletes
// itself when it finishes, even after we stopped waiting for it.
ChaveiroSenhas::Resultado executar(QKeychain::Job* job, const QString& chave, QString* texto = nullptr)
{
    job->setAutoDelete(true);
    job->setKey(chave);

    QEventLoop laco;
    QTimer relogio;
    relogio.setSingleShot(true);
    auto resultado = ChaveiroSenhas::Resultado::Indisponivel;
    QObject::connect(job, &QKeychain::Job::finished, &laco, [&](QKeychain::Job* j) {
        // Read the answer here: the job is gone once the loop returns.
        if (j->error() == QKeychain::NoError) {
            resultado = ChaveiroSenhas::Resultado::Ok;
            if (texto)
                if (auto* leitura = qobject_cast<QKeychain::ReadPasswordJob*>(j))
                    *texto = leitura->textData();
        } else if (j->error() == QKeychain::EntryNotFound) {
            resultado = ChaveiroSenhas::Resultado::NaoEncontrado;
        }
        laco.quit();
    });
    QObject::connect(&relogio, &QTimer::timeout, &laco, &QEventLoop::quit);
    relogio.start(ChaveiroSenhas::TempoLimiteMs);
    job->start();
    laco.exec(QEventLoop::ExcludeUserInputEvents);
    return resultado;
}
#endif

}  // namespace

bool ChaveiroSenhas::disponivel()
{
#ifdef KAVENOR_COM_CHAVEIRO
    // Jobs need the application's event loop on its own thread.
    auto* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread())
        return false;
    // Without a session bus there is no keyring to ask; checking first also
    // keeps D-Bus from trying to launch a bus of its own.
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return true;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/bus"));
#else
    return false;
#endif
}

ChaveiroSenhas::Resultado ChaveiroSenhas::ler(QString& senha, const QString& chave)
{
#ifdef KAVENOR_COM_CHAVEIRO
    if (!disponivel())
        return Resultado::Indisponivel;
    QString texto;
    const Resultado r = executar(new QKeychain::ReadPasswordJob(Servico), chave, &texto);
    if (r == Resultado::Ok)
        senha = texto;
    return r;
#else
    Q_UNUSED(senha);
    Q_UNUSED(chave);
    return Resultado::Indisponivel;
#endif
}

ChaveiroSenhas::Resultado ChaveiroSenhas::gravar(const QString& senha, const QString& chave)
{
#ifdef KAVENOR_COM_CHAVEIRO
    if (!disponivel())
        return Resultado::Indisponivel;
    auto* job = new QKeychain::WritePasswordJob(Servico);
    job->setTextData(senha);
    return executar(job, chave);
#else
    Q_UNUSED(senha);
    Q_UNUSED(chave);
    return Resultado::Indisponivel;
#endif
}

ChaveiroSenhas::Resultado ChaveiroSenhas::apagar(const QString& chave)
{
#ifdef KAVENOR_COM_CHAVEIRO
    if (!disponivel())
        return Resultado::Indisponivel;
    return executar(new QKeychain::DeletePasswordJob(Servico), chave);
#else
    Q_UNUSED(chave);
    return Resultado::Indisponivel;
#endif
}
