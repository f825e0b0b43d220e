#include "data/backup/BackupBanco.h"

#include "data/EUserException.h"
#include "data/Tdtm.h"
#include "data/backup/ArquivoTemporario.h"
#include "data/backup/TravaArquivo.h"

#include <QDir>
#include <QFileInfo>

BackupBanco::BackupBanco(Tdtm& dtm, ProgressoPercentual::Funcao progresso)
    : m_dtm(dtm), m_progresso(std::move(progresso))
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
    m_dtm.exigirBancoLocal(OperacaoBackup);
    if (!QFileInfo(banco).isFile())
        throw EUserException(QStringLiteral("O arquivo do banco de dados \"%1\" não foi encontrado.")
                                 .arg(QDir::toNativeSeparators(banco)));
    if (QFileInfo(arquivo).absoluteFilePath() == QFileInfo(banco).absoluteFilePath())
        throw EUserException(QStringLiteral("O backup não pode ser gravado sobre o próprio banco de dados."));
    if (!QFileInfo(QFileInfo(arquivo).absolutePath()).isDir())
        throw EUserException(QStringLiteral("A pasta \"%1\" não existe.")
                                 .arg(QDir::toNativeSeparators(QFileInfo(arquivo).absolutePath())));

    ArquivoKv1dbz::Entrada gravada;
    m_dtm.semConexao([&] { gravada = gravarFechado(banco, arquivo); }, m_dtm.conectado());
    return gravada;
}

ArquivoKv1dbz::Entrada BackupBanco::gravarFechado(const QString& banco, const QString& arquivo)
{
    m_progresso.informar(0);
    const TravaArquivo trava(banco);
    ArquivoTemporario temporario(arquivo);
    const ArquivoKv1dbz::Entrada gravada = ArquivoKv1dbz::gravar(temporario.caminho(), banco, m_progresso.etapa(0, 60));
    // What a restore will find: the archive read back as it lies on disk.
    const QVector<ArquivoKv1dbz::Entrada> lidas =
        ArquivoKv1dbz::conferir(temporario.caminho(), m_progresso.etapa(60, 100));
    if (lidas.size() != 1 || lidas.first().nome != gravada.nome || lidas.first().tamanho != gravada.tamanho
        || lidas.first().sha256 != gravada.sha256)
        throw EUserException(QStringLiteral("O backup gravado em \"%1\" não confere com o banco de dados; o "
                                            "arquivo não foi gravado. Verifique o disco e tente de novo.")
                                 .arg(QDir::toNativeSeparators(arquivo)));
    temporario.colocar();
    m_progresso.informar(100);
    return gravada;
}
