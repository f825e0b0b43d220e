#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

class Interacao;
class Tdtm;

// The backup written when the window program closes: at most one a day per
// database, into the backup folder, named "<database> auto yyyymmdd hhnn.kv1dbz";
// only the newest Manter of them are kept (the user's own backups are never
// removed).
class BackupAutomatico {
public:
    static constexpr int Manter = 10;

    BackupAutomatico(Tdtm& dtm, QString pasta);

    // Writes today's backup unless there is one; then removes the oldest
    // beyond Manter. Returns the file written, empty when none was due.
    // Raises EUserException when the backup fails (nothing is removed then).
    QString executar(const QDateTime& agora = QDateTime::currentDateTime());

    // The automatic backups of the database in the folder, oldest first.
    QStringList existentes() const;

    // What the main window runs as it closes, when the setting is on. Never
    // raises: a failure goes to DirLog "backup.log" and is told through
    // `interacao` unless the previous attempt failed too.
    static void aoFechar(Tdtm& dtm, Interacao& interacao);

private:
    QString prefixo() const;

    Tdtm& m_dtm;
    QString m_pasta;
};
