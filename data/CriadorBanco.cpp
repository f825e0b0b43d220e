#include "data/CriadorBanco.h"

#include "data/firebird/FbError.h"
#include "data/firebird/ScriptSql.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QStringList CriadorBanco::scripts(const QString& pasta)
{
    QStringList r;
    const QDir dir(pasta);
    for (const QString& nome : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
        r << dir.filePath(nome);
    return r;
}

QString CriadorBanco::arquivoEmConstrucao(const QString& arquivo)
{
    const QFileInfo info(arquivo);
    return info.absoluteDir().filePath(QStringLiteral(".") + info.fileName() + QStringLiteral(".criando"));
}

void CriadorBanco::criar(const fb::ConnectionParams& params, bool comDemo)
{
    QStringList arquivos = scripts(QStringLiteral(":/db/schema"));
    if (arquivos.isEmpty())
        throw fb::Error(QStringLiteral("Os scripts do banco de dados não estão no programa."));
    if (comDemo)
        arquivos += scripts(QStringLiteral(":/db/demo"));

    // A server's file cannot be renamed from here: it is built in place.
    const bool local = params.local();
    fb::ConnectionParams construcao = params;
    if (local) {
        params.exigirArquivoNovo();
        QDir().mkpath(QFileInfo(params.database).absolutePath());
        // Only the file under its own name is ever opened, so an interrupted
        // creation leaves nothing that passes for a database; its leftover is
        // replaced by the next creation.
        construcao.database = arquivoEmConstrucao(params.database);
        QFile::remove(construcao.database);
    }

    fb::Connection::createDatabase(construcao);
    try {
        {
            fb::Connection con;
            con.open(construcao);
            for (const QString& arquivo : arquivos) {
                QFile f(arquivo);
                if (!f.open(QIODevice::ReadOnly))
                    throw fb::Error(QStringLiteral("Não foi possível ler o script %1.").arg(arquivo));
                fb::ScriptSql::executar(con, QString::fromUtf8(f.readAll()), QFileInfo(arquivo).fileName());
            }
        }
        // rename() never replaces a file that appeared meanwhile.
        if (local && !QFile::rename(construcao.database, params.database))
            throw fb::Error(QStringLiteral("Não foi possível gravar o banco de dados em \"%1\".").arg(params.database));
    } catch (...) {
        if (local)
            QFile::remove(construcao.database);
        throw;
    }
}
