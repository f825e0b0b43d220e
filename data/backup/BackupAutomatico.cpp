/*
 * Writes a backup of a local database when the window closes, at most one a day, and prunes older
 * automatic backups. executar recognises automatic backups by a pattern on their names, returns
 * when one dated today exists, writes a new one with BackupBanco, then deletes the oldest until
 * Manter remain. aoFechar wraps this for the close: it logs results to backup.log and uses a
 * TConfig flag so that a repeated failure is told only once.
 */
#include "data/backup/BackupAutomatico.h"

#include "data/Interacao.h"
#include "data/Pastas.h"
#include "data/RelatoErro.h"
#include "data/TConfig.h"
#include "data/Tdtm.h"
#include "data/backup/ArquivoKv1dbz.h"
#include "data/backup/BackupBanco.h"
#include "data/firebird/FbConnection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>

#include <exception>

namespace {

// Appends one line per event, with newlines flattened so that a message stays on one line. Nothing
// is logged if the file cannot be opened.
void registrar(const QString& texto)
{
    QFile log(Pastas::DirLog() + QStringLiteral("backup.log"));
    if (!log.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return;
    QTextStream(&log) << QDateTime::currentDateTime().toString(Qt::ISODate) << QLatin1Char(' ')
                      << QString(texto).replace(QLatin1Char('\n'), QLatin1Char(' ')) << '\n';
}

}  // namespace

// The trailing slash lets a file name be appended directly.
BackupAutomatico::BackupAutomatico(Tdtm& dtm, QString pasta) : m_dtm(dtm), m_pasta(std::move(pasta))
{
    if (!m_pasta.endsWith(QLatin1Char('/')))
        m_pasta += QLatin1Char('/');
}

// For example, database "/dados/Kavenor.fdb" gives "Kavenor auto ".
QString BackupAutomatico::prefixo() const
{
    return QFileInfo(m_dtm.arquivoBanco()).completeBaseName() + QStringLiteral(" auto ");
}

QStringList BackupAutomatico::existentes() const
{
    // Eight digits, a space, four digits, then the extension. The prefix is escaped so that dots
    // or brackets in the database name match literally. Backups named by NomeSugerido lack " auto
    // " and never match.
    const QRegularExpression nome(
        QStringLiteral("^%1\\d{8} \\d{4}\\.%2$")
            .arg(QRegularExpression::escape(prefixo()), QLatin1String(ArquivoKv1dbz::Extensao)));
    QStringList lista;
    // Sorted by name; with a common prefix, that is timestamp order.
    for (const QString& arquivo : QDir(m_pasta).entryList(QDir::Files, QDir::Name))
        if (nome.match(arquivo).hasMatch())
            lista << m_pasta + arquivo;
    return lista;  // the time stamp in the name sorts them
}

QString BackupAutomatico::executar(const QDateTime& agora)
{
    // Any automatic backup dated today counts, whatever its time.
    const QString hoje = prefixo() + agora.toString(QStringLiteral("yyyyMMdd "));
    for (const QString& arquivo : existentes())
        if (QFileInfo(arquivo).fileName().startsWith(hoje))
            return QString();

    const QString novo = m_pasta + prefixo() + agora.toString(QStringLiteral("yyyyMMdd HHmm")) + QLatin1Char('.')
                         + QLatin1String(ArquivoKv1dbz::Extensao);
    BackupBanco(m_dtm).gravar(novo);

    // Listed again after writing so the new file is counted. The oldest are removed first, and a
    // failed removal is ignored. If gravar raises, this line is never reached.
    QStringList lista = existentes();
    while (lista.size() > Manter)
        QFile::remove(lista.takeFirst());
    return novo;
}

void BackupAutomatico::aoFechar(Tdtm& dtm, Interacao& interacao)
{
    if (!TConfig::BackupAutomatico())
        return;
    QString erro;
    try {
        const QString banco = dtm.arquivoBanco();
        // Nothing to keep: no database was ever there, or it lives on a server.
        if (!fb::ConnectionParams::local(banco) || !QFileInfo(banco).isFile())
            return;
        dtm.desconectar();  // the program is ending: no need to connect again
        const QString gravado = BackupAutomatico(dtm, dtm.dirBackup()).executar();
        if (!gravado.isEmpty())
            registrar(QStringLiteral("Backup automático gravado em \"%1\".").arg(QDir::toNativeSeparators(gravado)));
        // A success clears the flag, so the next failure is told again.
        TConfig::setFalhaBackupAutomatico(false);
        return;
    } catch (...) {
        // Only the text is kept here; it is logged and told outside the catch.
        erro = RelatoErro::de(std::current_exception()).texto();
    }
    registrar(erro);
    // The warning and the flag have their own catch, so nothing escapes while the window closes.
    try {
        // The same failure every day is told once, not at every close.
        if (!TConfig::FalhaBackupAutomatico())
            interacao.avisar(QStringLiteral("O backup automático do banco de dados falhou:\n%1\nO motivo está "
                                            "registrado em \"%2\".")
                                 .arg(erro, QDir::toNativeSeparators(Pastas::DirLog() + QStringLiteral("backup.log"))));
        TConfig::setFalhaBackupAutomatico(true);
    } catch (...) {
    }
}
