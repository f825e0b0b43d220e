#include "data/firebird/FbApi.h"

#include "data/firebird/Decimal.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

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

}  // namespace

Api::Api()
{
    prepararPastaDeLock();
    Decimal::registerConverters();
    m_master = Firebird::fb_get_master_interface();
    m_util = m_master->getUtilInterface();
    m_provider = m_master->getDispatcher();
}

Api& api()
{
    static Api instancia;
    return instancia;
}

}  // namespace fb
