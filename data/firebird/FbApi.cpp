#include "data/firebird/FbApi.h"

#include "data/firebird/Decimal.h"
#include "data/firebird/FbConnection.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <atomic>
#include <cstdlib>
#include <unistd.h>

namespace fb {

namespace {

// The engine's default lock folder, /tmp/firebird, belongs to whoever used it
// first; a second OS user could then not open any database.
void prepararPastaDeLock()
{
    if (qEnvironmentVariableIsSet("FIREBIRD_LOCK"))
        return;
    const QString pasta = QDir::tempPath() + QStringLiteral("/kavenor-firebird-%1").arg(getuid());
    QDir().mkpath(pasta);
    QFile::setPermissions(pasta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("FIREBIRD_LOCK", QFile::encodeName(pasta));
}

std::atomic<bool> g_programaPara{false};

int aoDesligar(const int reason, const int, void*)
{
    if (reason != fb_shutrsn_signal)
        return 0;
    if (!g_programaPara)
        std::_Exit(130);
    return 1;  // the program stops by itself; the engine must not shut down under it
}

}  // namespace

void leaveStopSignalsToProgram()
{
    g_programaPara = true;
}

void shutdownEngine()
{
    limparErrno();
    fb_shutdown(10000, fb_shutrsn_app_stopped);
}

Api::Api()
{
    prepararPastaDeLock();
    Decimal::registerConverters();
    m_master = Firebird::fb_get_master_interface();
    m_util = m_master->getUtilInterface();
    m_provider = m_master->getDispatcher();
    ISC_STATUS_ARRAY status;
    fb_shutdown_callback(status, aoDesligar, fb_shut_confirmation, nullptr);
}

Api& api()
{
    static Api instancia;
    return instancia;
}

}  // namespace fb
