/*
 * Builds the program's folder paths from the executable's location, the user's Documents and data
 * locations, and the command line, and keeps them in static strings that the header's accessors
 * return. Inicializar must run before anything reads them. It creates the temporary, log, user and
 * settings folders and removes per-process temporary folders left by processes that have ended.
 * DirTempProcesso builds this process's folder on first use and has it removed at exit;
 * removerTempsOrfaos tells live owners from dead ones by the pid in each folder's name.
 */
#include "data/Pastas.h"

#include "data/ArquivosParciais.h"
#include "data/EUserException.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <cstdlib>

#include <signal.h>

namespace {

QString comBarra(const QString& pasta)
{
    const QString limpa = QDir::cleanPath(pasta);
    // QDir::cleanPath drops a trailing slash except on the root, so "/home/u/Documents/" becomes
    // "/home/u/Documents" and gets its slash back, while "/" is returned as it is.
    return limpa.endsWith(u'/') ? limpa : limpa + u'/';
}

}  // namespace

void Pastas::Inicializar(const QStringList& args)
{
    s_dirApp = pastaDoExecutavel();
    s_dirHelp = pastaDaAjuda(s_dirApp);

    QString documentos = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documentos.isEmpty())
        documentos = QDir::homePath();
    s_dirDados = comBarra(documentos) + QStringLiteral("Kavenor/");
    s_dirTemp = s_dirDados + QStringLiteral("temp/");
    s_dirLog = s_dirDados + QStringLiteral("Log/");
    s_dirUsuario = s_dirDados + QStringLiteral("usuário/");
    s_dirDB = s_dirDados + QStringLiteral("DB/");

    QString dadosLocais = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (dadosLocais.isEmpty())
        dadosLocais = QDir::homePath() + QStringLiteral("/.local/share");
    s_dirConfig = comBarra(dadosLocais) + QStringLiteral("Kavenor/");
    s_arqIni = s_dirConfig + QStringLiteral("kavenor.ini");

    s_modoDebug = false;
    // Starts at 1 so the program's own path is never taken as an option.
    for (qsizetype i = 1; i < args.size(); ++i)
        if (args.at(i).compare(QLatin1String("-debug"), Qt::CaseInsensitive) == 0)
            s_modoDebug = true;

    criar(s_dirTemp);
    // Cleared so that DirTempProcesso rebuilds the name from the folders just computed.
    s_dirTempProcesso.clear();
    removerTempsOrfaos();
    criar(s_dirLog);
    criar(s_dirUsuario);
    // The settings file may hold the mail password.
    criar(s_dirConfig, true);
}

namespace {

const QString PrefixoProcesso = QStringLiteral("proc-");

}  // namespace

QString Pastas::DirTempProcesso()
{
    if (s_dirTemp.isEmpty())
        return {};
    if (s_dirTempProcesso.isEmpty()) {
        s_dirTempProcesso =
            s_dirTemp + PrefixoProcesso + QString::number(QCoreApplication::applicationPid()) + QLatin1Char('/');
        // The static initializer runs once, so the exit handler is registered only once however
        // often the name is rebuilt; atexit handlers do not run when the process is killed or ends
        // through std::_Exit.
        static const bool registrado = [] { return std::atexit(&Pastas::removerTempProcesso) == 0; }();
        Q_UNUSED(registrado);
    }
    criar(s_dirTempProcesso, true);  // again if someone removed it meanwhile
    return s_dirTempProcesso;
}

void Pastas::removerTempProcesso()
{
    if (!s_dirTempProcesso.isEmpty())
        QDir(s_dirTempProcesso).removeRecursively();
}

void Pastas::removerTempsOrfaos()
{
    const QDir temp(s_dirTemp);
    const qint64 eu = QCoreApplication::applicationPid();
    for (const QString& nome : temp.entryList({PrefixoProcesso + QLatin1Char('*')}, QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool ok = false;
        // For "proc-1234", mid(5) gives "1234"; a name that is not a whole number fails
        // toLongLong, and its folder is left alone.
        const qint64 pid = nome.mid(PrefixoProcesso.size()).toLongLong(&ok);
        // Signal 0 only asks whether the process exists.
        if (ok && pid > 0 && pid != eu && ::kill(pid_t(pid), 0) == -1 && errno == ESRCH) {
            // Reached only on ESRCH. EPERM means a process with that pid exists under another
            // user, so its folder stays.
            ArquivosParciais::removerDeixados(temp.filePath(nome));
            QDir(temp.filePath(nome)).removeRecursively();
        }
    }
}

QString Pastas::pastaDoExecutavel()
{
    if (QCoreApplication::instance())
        return comBarra(QCoreApplication::applicationDirPath());
    // Before the application object exists (tools, early start-up).
    const QFileInfo exe(QStringLiteral("/proc/self/exe"));
    return comBarra(QFileInfo(exe.canonicalFilePath()).absolutePath());
}

QString Pastas::pastaDaAjuda(const QString& dirApp)
{
    // With the executable in /usr/bin/, comboBarra's cleaning turns this into
    // /usr/share/kavenor/help/.
    const QString instalada = comBarra(dirApp + QStringLiteral("../share/kavenor/help"));
    if (QFileInfo(instalada).isDir())
        return instalada;
    return comBarra(dirApp + QStringLiteral("../help"));
}

void Pastas::criar(const QString& pasta, bool soDoDono)
{
    const bool existia = QFileInfo(pasta).isDir();
    if (!existia && !QDir().mkpath(pasta))
        throw EUserException(
            QStringLiteral("Não foi possível criar a pasta \"%1\".").arg(QDir::toNativeSeparators(pasta)));
    // Permissions are set only on a folder this call made, and only on the last folder of the
    // path; a folder that already existed keeps its own.
    if (!existia && soDoDono)
        QFile::setPermissions(pasta, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}
