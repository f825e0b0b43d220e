/*
 * Hidden temporary files that replace a destination in one step. The constructor checks the
 * destination, registers the temporary path with ArquivosParciais, and creates the file
 * exclusively with mode 0666 or 0600. Writes go through a QFile opened on first use. colocar
 * flushes, fsyncs, checks the destination again, renames over it, and fsyncs its folder. The
 * destructor removes the file unless colocar succeeded, and falha turns errors into messages that
 * name the final file.
 */
#include "data/backup/ArquivoTemporario.h"

#include "data/ArquivosParciais.h"
#include "data/ErroSistema.h"
#include "data/EUserException.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Data and directory entries reach the disk before the program says "done".
bool sincronizar(const QString& caminho)
{
    // Opened read-only so that a folder can be synced the same way. errno is restored after close
    // so that the caller's falha(errno) reports the fsync error.
    const int fd = ::open(QFile::encodeName(caminho).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    const int erro = errno;
    ::close(fd);
    errno = erro;
    return ok;
}

// Six characters from 62; the -1 excludes the terminating null from the choices.
QString nomeAleatorio()
{
    static const char letras[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString nome;
    for (int i = 0; i < 6; ++i)
        nome += QLatin1Char(letras[QRandomGenerator::global()->bounded(int(sizeof letras - 1))]);
    return nome;
}

}  // namespace

ArquivoTemporario::ArquivoTemporario(const QString& final, Acesso acesso, DestinoGravacao::Tipo tipo)
    : m_final(final), m_tipo(tipo)
{
    DestinoGravacao::conferir(final, tipo);
    const QFileInfo info(final);
    // For example, "/d/rel.pdf" gives "/d/.rel.pdf." followed by six random characters.
    const QString prefixo = info.absoluteDir().filePath(QStringLiteral(".") + info.fileName() + QLatin1Char('.'));
    // O_EXCL fails with EEXIST when the name is taken, and another name is tried. Any other error,
    // or a taken name after the hundredth retry, raises.
    for (int tentativa = 0;; ++tentativa) {
        m_caminho = prefixo + nomeAleatorio();
        // Listed before it exists: a kill at any moment leaves nothing unlisted.
        m_parcial = std::make_unique<ArquivosParciais::Registro>(m_caminho);
        // A document gets what any new file gets (the umask decides); a
        // database or a backup its owner's alone.
        const int fd = ::open(QFile::encodeName(m_caminho).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                              acesso == Acesso::Documento ? 0666 : 0600);
        if (fd >= 0) {
            ::close(fd);
            break;
        }
        const int erro = errno;
        if (erro != EEXIST || tentativa >= 100)
            throw EUserException(QStringLiteral("Não foi possível criar um arquivo na pasta \"%1\": %2")
                                     .arg(QDir::toNativeSeparators(info.absolutePath()), TextoErroSistema(erro)));
    }
    // A document written again keeps who may read it.
    if (acesso == Acesso::Documento && info.exists())
        QFile::setPermissions(m_caminho, QFile(final).permissions());
}

// The file is closed before it is removed.
ArquivoTemporario::~ArquivoTemporario()
{
    m_arquivo.reset();
    if (!m_colocado)
        QFile::remove(m_caminho);
}

// Opened, and truncated, on the first call only; later calls return the same device.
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

// A full disk is reported as such even when the writer gave another code or 0, because DiscoCheio
// looks at the folder itself.
EUserException ArquivoTemporario::falha(int codigo) const
{
    if (codigo == ENOSPC || codigo == EDQUOT || DiscoCheio(QFileInfo(m_caminho).absolutePath()))
        return EUserException(mensagemErro(m_final, TextoErroSistema(ENOSPC)));
    return EUserException(mensagemErro(m_final, codigo ? TextoErroSistema(codigo) : QString()));
}

// Flush only, with no fsync. It does nothing when no device was ever opened.
void ArquivoTemporario::descarregar()
{
    if (m_arquivo && !m_arquivo->flush())
        throw falha(errno);
}

void ArquivoTemporario::colocar()
{
    if (m_arquivo) {
        // error() catches a write that failed earlier even when flush succeeds. errno is saved
        // before close so that close cannot overwrite it.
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
    // Set only after the rename, so the destructor will no longer remove what now holds the final
    // name. The folder sync's result is ignored because the rename has already happened.
    m_colocado = true;
    m_parcial->soltar();
    sincronizar(QFileInfo(m_final).absolutePath());
}
