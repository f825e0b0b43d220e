#pragma once

#include "tests/support/PastasTeste.h"

#include "data/Pastas.h"
#include "data/TConfig.h"

#include <QFile>
#include <QLocale>
#include <QStringList>

// For tests that read and write the settings: the program's folders in a
// home of its own, pt_BR, and passwords kept in the settings file, as there
// is no keyring to reach.
struct ConfigTeste : PastasTeste {
    void iniciar()
    {
        preparar();
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        TConfig::setUsarChaveiro(false);
    }

    // Starts again from no settings file; returns what reading the settings reported.
    static QStringList semArquivo()
    {
        QFile::remove(Pastas::ArqIni());
        return TConfig::Ler();
    }
};
