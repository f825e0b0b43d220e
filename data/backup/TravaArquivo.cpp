/*
 * Holds an exclusive flock on a file for as long as the object lives: the constructor opens it
 * read-only and locks it without waiting, and the destructor closes it.
 */
#include "data/backup/TravaArquivo.h"

#include "data/EUserException.h"
#include "data/firebird/FbConnection.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

TravaArquivo::TravaArquivo(const QString& arquivo)
{
    m_fd = ::open(QFile::encodeName(arquivo).constData(), O_RDONLY | O_CLOEXEC);
    if (m_fd < 0)
        throw EUserException(QStringLiteral("Não foi possível abrir o banco de dados \"%1\": %2")
                                 .arg(QDir::toNativeSeparators(arquivo), QString::fromLocal8Bit(std::strerror(errno))));
    // LOCK_NB makes a lock already held elsewhere fail at once instead of blocking until it is
    // released.
    if (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(m_fd);
        m_fd = -1;
        throw EUserException(fb::mensagemEmUso(QDir::toNativeSeparators(arquivo)));
    }
}

TravaArquivo::~TravaArquivo()
{
    if (m_fd >= 0)
        ::close(m_fd);  // releases the lock
}
