#include "data/backup/BackupBanco.h"

#include "data/ArquivosParciais.h"
#include "data/DestinoGravacao.h"
#include "data/EUserException.h"
#include "data/Tdtm.h"
#include "data/backup/ArquivoTemporario.h"
#include "data/backup/TravaArquivo.h"

#include "data/firebird/EnderecoBanco.h"
#include "data/firebird/FbQuery.h"
#include "data/firebird/ServicoBackup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

BackupBanco::BackupBanco(Tdtm& dtm, ProgressoPercentual::Funcao progresso)
    : m_dtm(dtm),
      m_progresso(std::move(progresso)),
      m_gravador([](ArquivoTemporario& destino, const QString& origem, const ProgressoBytes& p) {
          return ArquivoKv1dbz::gravar(destino, origem, p);
      })
{
}

QString BackupBanco::NomeSugerido(const QString& banco, const QDateTime& quando)
{
    return QFileInfo(banco).completeBaseName() + QLatin1Char(' ') + quando.toString(QStringLiteral("yyyyMMdd HHmm"))
           + QLatin1Char('.') + QLatin1String(ArquivoKv1dbz::Extensao);
}

ArquivoKv1dbz::Entrada BackupBanco::gravar(const QString& arquivo)
{
    const QString banco = m_dtm.arquivoBanco();
    if (!QFileInfo(QFileInfo(arquivo).absolutePath()).isDir())
        throw EUserException(QStringLiteral("A pasta \"%1\" não existe.")
                                 .arg(QDir::toNativeSeparators(QFileInfo(arquivo).absolutePath())));
    if (!fb::ConnectionParams::local(banco))
        return gravarDoServidor(banco, arquivo);
    if (!QFileInfo(banco).isFile())
        throw EUserException(QStringLiteral("O arquivo do banco de dados \"%1\" não foi encontrado.")
                                 .arg(QDir::toNativeSeparators(banco)));
    // Before the connection closes: nothing is written over the database.
    DestinoGravacao::conferir(arquivo);

    ArquivoKv1dbz::Entrada gravada;
    m_dtm.semConexao(
        [&] {
            m_progresso.informar(0);
            const TravaArquivo trava(banco);
            gravada = arquivar(banco, arquivo, 0);
        },
        m_dtm.conectado());
    return gravada;
}

// The server backs its database up while the others go on working. Restored
// here into a database file, it is archived like a local database, so every
// backup restores the same way; and the restore proves the backup sound.
ArquivoKv1dbz::Entrada BackupBanco::gravarDoServidor(const QString& banco, const QString& arquivo)
{
    m_progresso.informar(0);
    // Beside the destination: the disk meant for the backup, not a small /tmp.
    QTemporaryDir pasta(QFileInfo(arquivo).absolutePath() + QStringLiteral("/.kavenor-backup-XXXXXX"));
    if (!pasta.isValid())
        throw EUserException(QStringLiteral("Não foi possível gravar na pasta \"%1\".")
                                 .arg(QDir::toNativeSeparators(QFileInfo(arquivo).absolutePath())));
    const ArquivosParciais::Registro parcial(pasta.path());
    const QString fbk = pasta.filePath(QStringLiteral("servidor.fbk"));
    const QString copia = pasta.filePath(QFileInfo(EnderecoBanco(banco).caminho()).fileName());
    // The backup is smaller than the database; the share only has to grow.
    const qint64 estimado = qMax<qint64>(1, tamanhoNoServidor());
    const ProgressoBytes recebido = m_progresso.etapa(0, 30);
    fb::ServicoBackup::copiar(Tdtm::parametros(banco), fbk,
                              [&](qint64 bytes) { recebido(qMin(bytes, estimado), estimado); });
    m_progresso.informar(30);
    fb::ServicoBackup::restaurar(fbk, Tdtm::parametros(copia));
    QFile::remove(fbk);
    m_progresso.informar(45);
    return arquivar(copia, arquivo, 45);
}

qint64 BackupBanco::tamanhoNoServidor() const
{
    qint64 bytes = 0;
    m_dtm.executar([&](fb::Transaction& tr) {
        fb::Query q(tr, QStringLiteral("select mon$page_size * mon$pages from mon$database"));
        q.open();
        if (q.next())
            bytes = q.value(0).toLongLong();
    });
    return bytes;
}

ArquivoKv1dbz::Entrada BackupBanco::arquivar(const QString& banco, const QString& arquivo, int inicio)
{
    const int meio = inicio + (100 - inicio) * 6 / 10;
    ArquivoTemporario temporario(arquivo);
    const ArquivoKv1dbz::Entrada gravada = m_gravador(temporario, banco, m_progresso.etapa(inicio, meio));
    // What a restore will find: the archive read back as it lies on disk.
    const QVector<ArquivoKv1dbz::Entrada> lidas =
        ArquivoKv1dbz::conferir(temporario.caminho(), m_progresso.etapa(meio, 100));
    if (lidas.size() != 1 || lidas.first().nome != gravada.nome || lidas.first().tamanho != gravada.tamanho
        || lidas.first().sha256 != gravada.sha256)
        throw EUserException(QStringLiteral("O backup gravado em \"%1\" não confere com o banco de dados; o "
                                            "arquivo não foi gravado. Verifique o disco e tente de novo.")
                                 .arg(QDir::toNativeSeparators(arquivo)));
    temporario.colocar();
    m_progresso.informar(100);
    return gravada;
}
