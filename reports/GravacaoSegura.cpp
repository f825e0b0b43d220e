/*
 * Writes go to the final name plus ".tmp". confirmar swaps that file in; the destructor deletes it
 * unless confirmar succeeded.
 */
#include "reports/GravacaoSegura.h"

#include "data/EUserException.h"

#include <QFile>

GravacaoSegura::GravacaoSegura(QString arquivo)
    : m_arquivo(std::move(arquivo)), m_temporario(m_arquivo + QStringLiteral(".tmp"))
{
    // A temporary left over from an earlier run must not pass for this write.
    QFile::remove(m_temporario);
}

GravacaoSegura::~GravacaoSegura()
{
    if (!m_confirmado)
        QFile::remove(m_temporario);
}

QString GravacaoSegura::mensagemErro(const QString& arquivo, const QString& detalhe)
{
    const QString texto = QStringLiteral("Não foi possível gravar o arquivo \"%1\"").arg(arquivo);
    return detalhe.isEmpty() ? texto + QLatin1Char('.') : texto + QStringLiteral(": ") + detalhe;
}

void GravacaoSegura::confirmar()
{
    if (!QFile::exists(m_temporario))
        throw EUserException(mensagemErro(m_arquivo));
    // QFile::rename does not overwrite an existing file, so the old one goes first.
    QFile::remove(m_arquivo);
    if (!QFile::rename(m_temporario, m_arquivo))
        throw EUserException(mensagemErro(m_arquivo));
    m_confirmado = true;
}
