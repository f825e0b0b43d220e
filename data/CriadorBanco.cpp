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

void CriadorBanco::criar(const fb::ConnectionParams& params, bool comDemo)
{
    QStringList arquivos = scripts(QStringLiteral(":/db/schema"));
    if (arquivos.isEmpty())
        throw fb::Error(QStringLiteral("Os scripts do banco de dados não estão no programa."));
    if (comDemo)
        arquivos += scripts(QStringLiteral(":/db/demo"));

    const QString pasta = QFileInfo(params.database).absolutePath();
    if (!params.database.contains(u':'))
        QDir().mkpath(pasta);

    fb::Connection::createDatabase(params);
    try {
        fb::Connection con;
        con.open(params);
        for (const QString& arquivo : arquivos) {
            QFile f(arquivo);
            if (!f.open(QIODevice::ReadOnly))
                throw fb::Error(QStringLiteral("Não foi possível ler o script %1.").arg(arquivo));
            fb::ScriptSql::executar(con, QString::fromUtf8(f.readAll()), QFileInfo(arquivo).fileName());
        }
    } catch (...) {
        if (!params.database.contains(u':'))
            QFile::remove(params.database);
        throw;
    }
}
