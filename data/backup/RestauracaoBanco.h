#pragma once

#include "data/backup/ArquivoKv1dbz.h"
#include "data/backup/ProgressoPercentual.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

class ArquivoTemporario;
class Tdtm;

// Brings a database back from a ".kv1dbz" archive. The entry is extracted
// beside the destination under a hidden name and opened with the engine: it
// must be a database of this program at the version the program accepts.
// Only then is a file already at the destination renamed into the backup
// folder and the new one renamed into its place; when either rename fails the
// old file stays (or is put back) where it was. The data module's connection
// is closed for the exchange and opened again afterwards, also on failure,
// when it was open or the destination is the database it opens. On a
// Firebird server the backup becomes a new database, through the server's
// backup service; an existing one there is never replaced.
class RestauracaoBanco {
public:
    RestauracaoBanco(Tdtm& dtm, QString arquivo, ProgressoPercentual::Funcao progresso = {});

    // The databases the archive holds (its entries named "*.fdb"), as names
    // without folders. Raises EUserException when it is no readable backup.
    QStringList bancos() const;

    // Restores entry `entrada` to `destino`, a file or a server's database. An
    // existing file is replaced only with `substituir`, after being renamed
    // into `pastaBackup`.
    // Returns where the old file went, empty when there was none.
    QString restaurar(const QString& entrada, const QString& destino, bool substituir, const QString& pastaBackup);

    // pastaBackup + name without extension + "_yyyymmdd_hhnn" + extension;
    // "_2", "_3"… before the extension when that name is taken.
    static QString NomeBackupDB(const QString& banco, const QString& pastaBackup,
                                const QDateTime& quando = QDateTime::currentDateTime());

private:
    QString restaurarNoServidor(const QString& entrada, const QString& destino);
    QString msgNaoEBanco() const;
    // What the entry must be before its bytes go on their way to `destino`.
    ArquivoKv1dbz::Conferencia conferencia(const QString& destino) const;
    void conferirBanco(const QString& extraido) const;
    QString trocar(ArquivoTemporario& novo, const QString& destino, const QString& pastaBackup);

    Tdtm& m_dtm;
    QString m_arquivo;
    mutable ProgressoPercentual m_progresso;
};
