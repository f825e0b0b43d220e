#include "data/backup/ArquivoTemporario.h"

#include "data/ErroSistema.h"
#include "data/EUserException.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Data and directory entries reach the disk before the program says "done".
bool sincronizar(const QString& caminho)
{
    const int fd = ::open(QFile::encodeName(caminho).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    const int erro = errno;
    ::close(fd);
    errno = erro;
    return ok;
}

// The permissions a file created now would get.
QFile::Permissions permissoesDeArquivoNovo()
{
    const mode_t mascara = ::umask(0);
    ::umask(mascara);
    const mode_t modo = 0666 & ~mascara;
    QFile::Permissions p;
    const std::pair<mode_t, QFile::Permissions> bits[] = {
        {S_IRUSR, QFile::ReadOwner | QFile::ReadUser}, {S_IWUSR, QFile::WriteOwner | QFile::WriteUser},
        {S_IRGRP, QFile::ReadGroup},                   {S_IWGRP, QFile::WriteGroup},
        {S_IROTH, QFile::ReadOther},                   {S_IWOTH, QFile::WriteOther},
    };
    for (const auto& [bit, permissao] : bits)
        if (modo & bit)
            p |= permissao;
    return p;
}

}  // namespace

ArquivoTemporario::ArquivoTemporario(const QString& final, Acesso acesso, DestinoGravacao::Tipo tipo)
    : m_final(final), m_tipo(tipo)
{
    DestinoGravacao::conferir(final, tipo);
    const QFileInfo info(final);
    QTemporaryFile tmp(info.absoluteDir().filePath(QStringLiteral(".") + info.fileName() + QStringLiteral(".XXXXXX")));
    tmp.setAutoRemove(false);
    if (!tmp.open())
        throw EUserException(QStringLiteral("Não foi possível criar um arquivo na pasta \"%1\": %2")
                                 .arg(QDir::toNativeSeparators(info.absolutePath()), TextoErroSistema(errno)));
    m_caminho = tmp.fileName();
    if (acesso == Acesso::Documento)
        tmp.setPermissions(info.exists() ? QFile(final).permissions() : permissoesDeArquivoNovo());
}

ArquivoTemporario::~ArquivoTemporario()
{
    m_arquivo.reset();
    if (!m_colocado)
        QFile::remove(m_caminho);
}

QIODevice& ArquivoTemporario::dispositivo()
{
    if (!m_arquivo) {
        m_arquivo = std::make_unique<QFile>(m_caminho);
        if (!m_arquivo->open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw falha(errno);
    }
    return *m_arquivo;
}

QString ArquivoTemporario::mensagemErro(const QString& final, const QString& detalhe)
{
    const QString texto = QStringLiteral("Não foi possível gravar o arquivo \"%1\"").arg(QDir::toNativeSeparators(final));
    return detalhe.isEmpty() ? texto + QLatin1Char('.') : texto + QStringLiteral(": ") + detalhe + QLatin1Char('.');
}

EUserException ArquivoTemporario::falha(int codigo) const
{
    if (codigo == ENOSPC || codigo == EDQUOT || DiscoCheio(QFileInfo(m_caminho).absolutePath()))
        return EUserException(mensagemErro(m_final, TextoErroSistema(ENOSPC)));
    return EUserException(mensagemErro(m_final, codigo ? TextoErroSistema(codigo) : QString()));
}

void ArquivoTemporario::colocar()
{
    if (m_arquivo) {
        const bool ok = m_arquivo->flush() && m_arquivo->error() == QFileDevice::NoError;
        const int erro = errno;
        m_arquivo->close();
        if (!ok)
            throw falha(erro);
    }
    if (!sincronizar(m_caminho))
        throw falha(errno);
    // What the name holds may have changed while the file was written.
    DestinoGravacao::conferir(m_final, m_tipo);
    // rename() replaces the target atomically; QFile::rename would refuse it.
    if (std::rename(QFile::encodeName(m_caminho).constData(), QFile::encodeName(m_final).constData()) != 0)
        throw falha(errno);
    m_colocado = true;
    sincronizar(QFileInfo(m_final).absolutePath());
}
