/*
 * Gives the Portuguese reason for an errno code, folding related codes such as ENOSPC and EDQUOT
 * into one text, and checks through statvfs whether a file system has no blocks left.
 */
#include "data/ErroSistema.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#include <sys/statvfs.h>

QString TextoErroSistema(int codigo)
{
    switch (codigo) {
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("disco cheio");
    case EACCES:
    case EPERM:
        return QStringLiteral("permissão negada");
    case EROFS:
        return QStringLiteral("o disco é somente leitura");
    case ENOENT:
        return QStringLiteral("a pasta ou o arquivo não existe");
    case ENOTDIR:
        return QStringLiteral("parte do caminho não é uma pasta");
    case EISDIR:
        return QStringLiteral("é uma pasta");
    case ENAMETOOLONG:
        return QStringLiteral("nome longo demais");
    case EEXIST:
        return QStringLiteral("o arquivo já existe");
    case EXDEV:
        return QStringLiteral("o destino está em outro disco");
    case EIO:
        return QStringLiteral("erro de leitura ou gravação no disco");
    case EFBIG:
        return QStringLiteral("arquivo grande demais para o disco");
    case EBUSY:
    case ETXTBSY:
        return QStringLiteral("o arquivo está em uso");
    default:
        // Unknown codes keep their number and the C library's text, decoded from the local 8-bit
        // encoding.
        return QStringLiteral("erro %1 do sistema (%2)").arg(codigo).arg(QString::fromLocal8Bit(std::strerror(codigo)));
    }
}

bool DiscoCheio(const QString& caminho)
{
    struct statvfs s {};
    // f_bavail counts the blocks left to unprivileged users; a failed statvfs gives false, so an
    // unreachable path is never reported full.
    return ::statvfs(QFile::encodeName(caminho).constData(), &s) == 0 && s.f_bavail == 0;
}
