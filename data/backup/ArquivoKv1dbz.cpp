/*
 * Reads and writes single-file 7-Zip backup archives through libarchive. gravar streams a file
 * into a PPMd-compressed archive and hashes each block with SHA-256 as it goes. conferir, nomes
 * and extrair all go through percorrer, which walks every header and, for each entry, either skips
 * the content or reads it block by block, hashing it and optionally writing it to an
 * ArquivoTemporario. The Entrada records returned (name, size, hash) let a caller compare what was
 * written with what is read back. libarchive handles sit in unique_ptrs with their matching free
 * functions, so a throw at any point releases them.
 */
#include "data/backup/ArquivoKv1dbz.h"

#include "data/EUserException.h"
#include "data/backup/ArquivoTemporario.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <archive.h>
#include <archive_entry.h>

#include <algorithm>
#include <cerrno>
#include <memory>


namespace {

// 1 MiB per read and write. This is also how often progress and conferencia.tamanho are called.
constexpr qint64 TamanhoBloco = 1 << 20;

// Read and write handles are freed by different libarchive functions, hence separate deleters.
struct LiberarLeitura {
    void operator()(archive* a) const { archive_read_free(a); }
};
struct LiberarGravacao {
    void operator()(archive* a) const { archive_write_free(a); }
};
struct LiberarEntrada {
    void operator()(archive_entry* e) const { archive_entry_free(e); }
};
using Leitura = std::unique_ptr<archive, LiberarLeitura>;

// Empty when libarchive has no message; msgIlegivel then leaves out the details line.
QString erroDe(archive* a)
{
    const char* texto = archive_error_string(a);
    return texto ? QString::fromUtf8(texto) : QString();
}

QString nativo(const QString& arquivo)
{
    return QDir::toNativeSeparators(arquivo);
}

// Only 7-Zip is read: a zip or any other container is not one of ours.
Leitura abrirLeitura(const QString& arquivo)
{
    // Checked before libarchive opens the file, so that a missing path or a folder gets its own
    // message instead of the "damaged archive" one.
    if (!QFileInfo(arquivo).isFile())
        throw EUserException(QStringLiteral("O arquivo de backup \"%1\" não foi encontrado.").arg(nativo(arquivo)));
    Leitura a(archive_read_new());
    archive_read_support_format_7zip(a.get());
    // 64 KiB is the block size libarchive uses when it reads the file.
    if (archive_read_open_filename(a.get(), QFile::encodeName(arquivo).constData(), 64 * 1024) != ARCHIVE_OK)
        throw EUserException(ArquivoKv1dbz::msgIlegivel(arquivo, erroDe(a.get())));
    return a;
}

// gravar stores names as UTF-8, so that form is tried first. When the archive has no UTF-8 form,
// the raw name is decoded with the local file-name encoding.
QString nomeDaEntrada(archive_entry* e)
{
    if (const char* utf8 = archive_entry_pathname_utf8(e))
        return QString::fromUtf8(utf8);
    return QFile::decodeName(archive_entry_pathname(e));
}

// Walks the entries; `usar` says for each whether its content is wanted and
// where it goes (nullptr: only counted and checked), and `conferencia` may
// refuse what goes there.
QVector<ArquivoKv1dbz::Entrada> percorrer(const QString& arquivo, bool lerConteudo,
                                          const std::function<bool(const QString&, ArquivoTemporario*&)>& usar,
                                          const ProgressoBytes& progresso,
                                          const ArquivoKv1dbz::Conferencia& conferencia = {})
{
    Leitura a = abrirLeitura(arquivo);
    QVector<ArquivoKv1dbz::Entrada> entradas;
    QByteArray bloco(TamanhoBloco, Qt::Uninitialized);
    archive_entry* e = nullptr;
    int r;
    // A normal walk ends with ARCHIVE_EOF; any other result is raised after the loop.
    while ((r = archive_read_next_header(a.get(), &e)) == ARCHIVE_OK) {
        ArquivoKv1dbz::Entrada entrada;
        entrada.nome = nomeDaEntrada(e);
        ArquivoTemporario* saida = nullptr;
        // When content is not wanted, the entry is listed with its name only: size 0 and an empty
        // hash. usar may return true and leave saida null; the content is then read and hashed but
        // written nowhere.
        if (!lerConteudo || !usar(entrada.nome, saida)) {
            entradas << entrada;
            continue;  // the next header skips the content
        }
        // The size the header declares, or 0 when it declares none. It is used both for the first
        // size check and as the progress total.
        const qint64 total = archive_entry_size_is_set(e) ? archive_entry_size(e) : 0;
        // Checks apply only to an entry that is being written somewhere.
        const bool conferir = saida && conferencia.tamanho;
        if (conferir)
            conferencia.tamanho(total);
        QCryptographicHash hash(QCryptographicHash::Sha256);
        la_ssize_t n;
        while ((n = archive_read_data(a.get(), bloco.data(), bloco.size())) > 0) {
            if (conferir)
                conferencia.tamanho(entrada.tamanho + n);
            // A size still at 0 means this is the first block, because each block read adds n > 0.
            if (saida && entrada.tamanho == 0 && conferencia.inicio)
                conferencia.inicio(QByteArrayView(bloco.constData(), n));
            hash.addData(QByteArrayView(bloco.constData(), n));
            // A short write is raised through the destination, so the message names the final file
            // and reports a full disk as such.
            if (saida && saida->dispositivo().write(bloco.constData(), n) != n)
                throw saida->falha(errno);
            entrada.tamanho += n;
            if (progresso)
                progresso(entrada.tamanho, std::max(total, entrada.tamanho));
        }
        // A negative result means the entry's data could not be read: it is damaged or truncated.
        if (n < 0)
            throw EUserException(ArquivoKv1dbz::msgIlegivel(arquivo, erroDe(a.get())));
        entrada.sha256 = hash.result();
        entradas << entrada;
    }
    // Any header result other than ARCHIVE_EOF means the archive is damaged past this point.
    if (r != ARCHIVE_EOF)
        throw EUserException(ArquivoKv1dbz::msgIlegivel(arquivo, erroDe(a.get())));
    return entradas;
}

}  // namespace

QString ArquivoKv1dbz::msgIlegivel(const QString& arquivo, const QString& detalhe)
{
    QString texto = QStringLiteral("O arquivo \"%1\" não é um backup do Kavenor ou está danificado ou incompleto.")
                        .arg(nativo(arquivo));
    if (!detalhe.isEmpty())
        texto += QStringLiteral("\nDetalhes: ") + detalhe;
    return texto;
}

// The final file is replaced only after the archive has been completely written and closed. On a
// throw, the temporary's destructor removes the partial file and the old file stays as it was.
ArquivoKv1dbz::Entrada ArquivoKv1dbz::gravar(const QString& arquivo, const QString& origem,
                                             const ProgressoBytes& progresso)
{
    ArquivoTemporario destino(arquivo);
    const Entrada entrada = gravar(destino, origem, progresso);
    destino.colocar();
    return entrada;
}

// The returned Entrada describes the source bytes as read, not the compressed ones. Its tamanho
// counts what was actually read, which can differ from the size written in the header if the file
// changes during the copy.
ArquivoKv1dbz::Entrada ArquivoKv1dbz::gravar(ArquivoTemporario& destino, const QString& origem,
                                             const ProgressoBytes& progresso)
{
    QFile fonte(origem);
    if (!fonte.open(QIODevice::ReadOnly))
        throw EUserException(QStringLiteral("Não foi possível ler o banco de dados \"%1\": %2")
                                 .arg(nativo(origem), fonte.errorString()));
    const QFileInfo info(origem);

    std::unique_ptr<archive, LiberarGravacao> a(archive_write_new());
    // A failure of any format option is raised through the destination, with libarchive's errno.
    if (archive_write_set_format_7zip(a.get()) != ARCHIVE_OK
        || archive_write_set_format_option(a.get(), "7zip", "compression", "ppmd") != ARCHIVE_OK
        || archive_write_set_format_option(a.get(), "7zip", "compression-level", "9") != ARCHIVE_OK)
        throw destino.falha(archive_errno(a.get()));
    if (archive_write_open_filename(a.get(), QFile::encodeName(destino.caminho()).constData()) != ARCHIVE_OK)
        throw destino.falha(archive_errno(a.get()));

    Entrada entrada;
    entrada.nome = info.fileName();
    std::unique_ptr<archive_entry, LiberarEntrada> e(archive_entry_new());
    // Only the file name is stored, in UTF-8, which is the form nomeDaEntrada tries first.
    archive_entry_set_pathname_utf8(e.get(), entrada.nome.toUtf8().constData());
    archive_entry_set_filetype(e.get(), AE_IFREG);
    archive_entry_set_perm(e.get(), 0600);
    // The header takes the size at open time; entrada.tamanho counts the bytes actually read.
    archive_entry_set_size(e.get(), fonte.size());
    archive_entry_set_mtime(e.get(), info.lastModified().toSecsSinceEpoch(), 0);
    if (archive_write_header(a.get(), e.get()) != ARCHIVE_OK)
        throw destino.falha(archive_errno(a.get()));

    QCryptographicHash hash(QCryptographicHash::Sha256);
    QByteArray bloco(TamanhoBloco, Qt::Uninitialized);
    const qint64 total = fonte.size();
    qint64 n;
    while ((n = fonte.read(bloco.data(), bloco.size())) > 0) {
        hash.addData(QByteArrayView(bloco.constData(), n));
        if (archive_write_data(a.get(), bloco.constData(), static_cast<size_t>(n)) != n)
            throw destino.falha(archive_errno(a.get()));
        entrada.tamanho += n;
        if (progresso)
            progresso(entrada.tamanho, std::max(total, entrada.tamanho));
    }
    if (n < 0)
        throw EUserException(QStringLiteral("Não foi possível ler o banco de dados \"%1\": %2")
                                 .arg(nativo(origem), fonte.errorString()));
    // 7-Zip writes the compressed data and its index only when closed.
    if (archive_write_close(a.get()) != ARCHIVE_OK)
        throw destino.falha(archive_errno(a.get()));
    // The hash is taken only once the archive has closed without error.
    entrada.sha256 = hash.result();
    return entrada;
}

// Accepts every entry with no destination, so the content of each is read and hashed and nothing
// is written.
QVector<ArquivoKv1dbz::Entrada> ArquivoKv1dbz::conferir(const QString& arquivo, const ProgressoBytes& progresso)
{
    return percorrer(
        arquivo, true, [](const QString&, ArquivoTemporario*&) { return true; }, progresso);
}

// Headers only: usar is never called, content is skipped, and every size is 0 with an empty hash.
QStringList ArquivoKv1dbz::nomes(const QString& arquivo)
{
    QStringList lista;
    for (const Entrada& e : percorrer(arquivo, false, {}, {}))
        lista << e.nome;
    return lista;
}

// achada makes only the first entry with this name get written; any later duplicate is only
// listed. The whole archive is walked either way.
ArquivoKv1dbz::Entrada ArquivoKv1dbz::extrair(const QString& arquivo, const QString& nome, ArquivoTemporario& destino,
                                              const ProgressoBytes& progresso, const Conferencia& conferencia)
{
    bool achada = false;
    const QVector<Entrada> entradas = percorrer(
        arquivo, true,
        [&](const QString& n, ArquivoTemporario*& d) {
            if (n != nome || achada)
                return false;
            d = &destino;
            achada = true;
            return true;
        },
        progresso, conferencia);
    // Flushes so that the caller can read the destination before putting it in place.
    destino.descarregar();
    // The first match is the entry that was written. When nothing matched, the walk still finished
    // and the destination stays empty.
    for (const Entrada& e : entradas)
        if (e.nome == nome)
            return e;
    throw EUserException(QStringLiteral("O backup \"%1\" não contém o arquivo \"%2\".").arg(nativo(arquivo), nome));
}
