#pragma once

#include "data/Pastas.h"

#include <QCoreApplication>
#include <QFile>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

// A home of its own in a temporary folder and the program's folders in it,
// so that no test reads or writes the real ones.
struct PastasTeste {
    QTemporaryDir home;

    // `args` are the command-line arguments after the program's name.
    void preparar(const QStringList& args = {})
    {
        qputenv("HOME", QFile::encodeName(home.path()));
        // Programs the tests start do not run in Qt's test mode.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(".config")));
        qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath(".local/share")));
        QStandardPaths::setTestModeEnabled(true);
        Pastas::Inicializar(QStringList{QCoreApplication::applicationFilePath()} + args);
    }
};
