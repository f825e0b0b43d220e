#pragma once

#include "tests/support/BancoTeste.h"

#include "data/Interacao.h"
#include "data/Pastas.h"
#include "data/Tdtm.h"

#include <QCoreApplication>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>

// What a window test needs: a home of its own, the program's folders, a
// fresh demo database and the data module on it, with scripted answers.
struct AmbienteBanco {
    QTemporaryDir home;
    std::unique_ptr<BancoTeste> banco;
    InteracaoSilenciosa interacao{Interacao::Resposta::Sim};
    std::unique_ptr<Tdtm> dtm;

    void iniciar()
    {
        qputenv("HOME", QFile::encodeName(home.path()));
        QStandardPaths::setTestModeEnabled(true);
        Pastas::Inicializar({QCoreApplication::applicationFilePath()});
        banco = std::make_unique<BancoTeste>(true);
        dtm = std::make_unique<Tdtm>(interacao);
        dtm->setDatabaseForcado(banco->arquivo());
        dtm->conectar();
    }

    void encerrar()
    {
        dtm.reset();
        banco.reset();
    }
};
