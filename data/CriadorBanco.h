#pragma once

#include "data/firebird/FbConnection.h"

#include <QStringList>

// Makes a database file of the current structure from the scripts the
// program carries, optionally with the demo data set.
class CriadorBanco {
public:
    // Throws fb::Error; a failed creation leaves no file behind. A local file
    // is built under arquivoEmConstrucao() and takes its name only when complete.
    static void criar(const fb::ConnectionParams& params, bool comDemo);

    // Where a local database is built: a hidden file beside it.
    static QString arquivoEmConstrucao(const QString& arquivo);

    // Resource paths of the scripts of one folder (":/db/schema", ":/db/demo"), in running order.
    static QStringList scripts(const QString& pasta);
};
