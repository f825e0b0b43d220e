#include "data/backup/ArquivoTemporario.h"

#include "data/EUserException.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Data and directory entries reach the disk before the program says "done".
bool sincronizar(const QString& caminho)
{
    const int fd = ::open(QFile::encodeName(caminho).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

}  // namespace

ArquivoTemporario::ArquivoTemporario(const QString& final) : m_final(final)
{
    const QFileInfo info(final);
    QTemporaryFile tmp(info.absoluteDir().filePath(QStringLiteral(".") + info.fileName() + QStringLiteral(".XXXXXX")));
    tmp.setAutoRemove(false);
    if (!tmp.open())
        throw EUserException(QStringLiteral("Não foi possível criar um arquivo na pasta \"%1\": %2")
                                 .arg(QDir::toNativeSeparators(info.absolutePath()), tmp.errorString()));
    m_caminho = tmp.fileName();
}

ArquivoTemporario::~ArquivoTemporario()
{
    if (!m_colocado)
        QFile::remove(m_caminho);
}

void ArquivoTemporario::colocar()
{
    const QString erro = QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2");
    if (!sincronizar(m_caminho))
        throw EUserException(erro.arg(QDir::toNativeSeparators(m_final), QString::fromLocal8Bit(std::strerror(errno))));
    // rename() replaces the target atomically; QFile::rename would refuse it.
    if (std::rename(QFile::encodeName(m_caminho).constData(), QFile::encodeName(m_final).constData()) != 0)
        throw EUserException(erro.arg(QDir::toNativeSeparators(m_final), QString::fromLocal8Bit(std::strerror(errno))));
    m_colocado = true;
    sincronizar(QFileInfo(m_final).absolutePath());
}
