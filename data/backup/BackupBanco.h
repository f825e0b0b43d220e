#pragma once

#include "data/backup/ArquivoKv1dbz.h"
#include "data/backup/ProgressoPercentual.h"

#include <QDateTime>
#include <QString>

class Tdtm;

// The backup of the data module's database into a ".kv1dbz" archive. The
// archive is written beside its destination under a hidden name, read back
// and compared with the database (size and SHA-256), and only then takes the
// destination's name: a failed backup leaves an older file of that name as
// it was. The connection to a local file is closed while the file is read, so
// the engine writes nothing meanwhile, and opened again afterwards if it was
// open. A server's database is backed up by the server's backup service,
// online, and archived the same way.
class BackupBanco {
public:
    explicit BackupBanco(Tdtm& dtm, ProgressoPercentual::Funcao progresso = {});

    // "<database name without extension> yyyymmdd hhnn.kv1dbz".
    static QString NomeSugerido(const QString& banco, const QDateTime& quando = QDateTime::currentDateTime());

    // Raises EUserException with the reason; returns the entry stored.
    ArquivoKv1dbz::Entrada gravar(const QString& arquivo);

    // What writes the archive and says what it stored: ArquivoKv1dbz::gravar,
    // unless a test puts a faulty writer in its place to see the check work.
    using Gravador = std::function<ArquivoKv1dbz::Entrada(ArquivoTemporario& destino, const QString& origem,
                                                          const ProgressoBytes& progresso)>;
    void setGravador(Gravador gravador) { m_gravador = std::move(gravador); }

private:
    ArquivoKv1dbz::Entrada gravarDoServidor(const QString& banco, const QString& arquivo);
    qint64 tamanhoNoServidor() const;
    // `banco`, a database file no one writes meanwhile, into the archive; the
    // progress runs from `inicio` to 100.
    ArquivoKv1dbz::Entrada arquivar(const QString& banco, const QString& arquivo, int inicio);

    Tdtm& m_dtm;
    ProgressoPercentual m_progresso;
    Gravador m_gravador;
};
