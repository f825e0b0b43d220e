/*
 * Decides whether a write may go to a name, throwing EUserException with the reason when not. The
 * folder must exist. A name with nothing at it may be created. An existing name must be a regular
 * file. Unless a database is being restored, it must also not be the local database Tdtm has open,
 * compared by device and inode, nor a file whose exclusive flock probe would block.
 */
#include "data/DestinoGravacao.h"

#include "data/EUserException.h"
#include "data/Tdtm.h"
#include "data/firebird/FbConnection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <optional>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What the name reaches, links followed; none when nothing is there.
std::optional<struct stat> estado(const QString& arquivo)
{
    struct stat s {};
    // stat follows links, so a link and its target give the same device and inode; any failure,
    // not only a missing file, reads as nothing there.
    if (::stat(QFile::encodeName(arquivo).constData(), &s) != 0)
        return std::nullopt;
    return s;
}

// The embedded engine holds an exclusive flock on every database it has
// open, in this process or another.
bool emUsoPorMotor(const QString& arquivo)
{
    // O_NONBLOCK keeps open from waiting on a fifo; a file that cannot be opened is reported as
    // not in use.
    const int fd = ::open(QFile::encodeName(arquivo).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    // Only EWOULDBLOCK means another holder; a lock taken here is dropped by the close below.
    const bool preso = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return preso;
}

}  // namespace

bool DestinoGravacao::mesmoArquivo(const QString& a, const QString& b)
{
    const std::optional<struct stat> sa = estado(a);
    const std::optional<struct stat> sb = estado(b);
    // Two missing names have no inode to compare, so their absolute paths decide; one missing and
    // one present are never the same file.
    if (!sa && !sb)
        return QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
    return sa && sb && sa->st_dev == sb->st_dev && sa->st_ino == sb->st_ino;
}

void DestinoGravacao::conferir(const QString& arquivo, Tipo tipo)
{
    const QString nome = QDir::toNativeSeparators(QFileInfo(arquivo).absoluteFilePath());
    const QString pasta = QFileInfo(arquivo).absolutePath();
    if (!QFileInfo(pasta).isDir())
        throw EUserException(QStringLiteral("A pasta \"%1\" não existe.").arg(QDir::toNativeSeparators(pasta)));
    const std::optional<struct stat> s = estado(arquivo);
    if (!s)
        return;
    if (S_ISDIR(s->st_mode))
        throw EUserException(QStringLiteral("\"%1\" é uma pasta; informe o nome de um arquivo.").arg(nome));
    if (!S_ISREG(s->st_mode))
        throw EUserException(QStringLiteral("\"%1\" não é um arquivo comum (é um dispositivo, um fifo ou um "
                                            "soquete); o Kavenor não grava nele. Informe o nome de um arquivo.")
                                 .arg(nome));
    if (tipo == Tipo::Banco)
        return;
    const Tdtm* dtm = Tdtm::instancia();
    const QString banco = dtm ? dtm->arquivoBanco() : QString();
    if (!banco.isEmpty() && fb::ConnectionParams::local(banco) && mesmoArquivo(arquivo, banco))
        throw EUserException(QStringLiteral("\"%1\" é o banco de dados aberto; nada é gravado sobre ele. Informe "
                                            "outro nome de arquivo.")
                                 .arg(nome));
    if (emUsoPorMotor(arquivo))
        throw EUserException(QStringLiteral("\"%1\" está em uso como banco de dados; nada é gravado sobre ele. "
                                            "Informe outro nome de arquivo.")
                                 .arg(nome));
}
