#pragma once

#include "data/firebird/FbConnection.h"

#include <QString>

#include <functional>

namespace fb {

// The engine's backup service, what gbak does, run by the engine that holds
// the database: a server's database is backed up online, as one consistent
// snapshot, while others work on it. The backup travels over the service
// connection, so the file is on this computer whether the database is on a
// server or a local file. Failures raise fb::Error in Portuguese, the
// engine's own text in detalhes().
class ServicoBackup {
public:
    // Bytes received or sent so far.
    using Progresso = std::function<void(qint64 bytes)>;

    // Writes the backup of `banco` into the local file `fbk` (created or emptied).
    static void copiar(const ConnectionParams& banco, const QString& fbk, const Progresso& progresso = {});
    // Creates the database `banco`, which must not exist yet, from the local backup file `fbk`.
    static void restaurar(const QString& fbk, const ConnectionParams& banco, const Progresso& progresso = {});
};

}  // namespace fb
