#include "data/firebird/FbApi.h"

#include "data/firebird/Decimal.h"
#include "data/firebird/FbConnection.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <atomic>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fb {

namespace {

// A folder only this user can enter: the engine's lock tables there decide
// who may open a database.
bool pastaSoDoUsuario(const QString& pasta)
{
    const QByteArray nome = QFile::encodeName(pasta);
    ::mkdir(nome.constData(), 0700);
    struct stat st {};
    if (::lstat(nome.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid())
        return false;
    return (st.st_mode & 077) == 0 || ::chmod(nome.constData(), 0700) == 0;
}

// The engine keeps its lock tables in files of the lock folder, shared by all
// the user's processes. One killed while it held them leaves them behind, and
// a later start may wait on them for ever. So every process holds a shared
// lock on a file of the folder while it runs, and the one that finds no other
// holder knows the tables belong to nobody: it lets the engine make them anew.
void ocuparPastaDeLock(const QString& pasta)
{
    const int fd = ::open(QFile::encodeName(pasta + QStringLiteral("/kavenor.uso")).constData(),
                          O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        const QDir dir(pasta);
        for (const QString& nome : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
            if (nome != QLatin1String("kavenor.uso"))
                QFile::remove(dir.filePath(nome));
    }
    ::flock(fd, LOCK_SH);  // held until the process ends: the descriptor stays open
}

// The engine's default lock folder, /tmp/firebird, belongs to whoever used it
// first; a second OS user could then not open any database. A folder set by
// the environment is someone else's to look after.
void prepararPastaDeLock()
{
    if (qEnvironmentVariableIsSet("FIREBIRD_LOCK"))
        return;
    QString pasta = QDir::tempPath() + QStringLiteral("/kavenor-firebird-%1").arg(::getuid());
    // Another user may have made that name first.
    if (!pastaSoDoUsuario(pasta)) {
        pasta = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)
                + QStringLiteral("/kavenor-firebird");
        QDir().mkpath(pasta);
        pastaSoDoUsuario(pasta);
    }
    ocuparPastaDeLock(pasta);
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
