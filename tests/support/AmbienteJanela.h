#pragma once

#include "tests/support/AmbienteBanco.h"

#include "app/gui/TfrmMenu.h"
#include "ui/TratadorErros.h"

#include <QStringList>

#include <memory>

// A database environment with the main window on it; errors the windows
// would show in a message box are collected instead.
struct AmbienteJanela : AmbienteBanco {
    std::unique_ptr<TfrmMenu> frm;
    QStringList erros;

    void iniciar()
    {
        AmbienteBanco::iniciar();
        frm = std::make_unique<TfrmMenu>(*dtm);
        TratadorErros::setApresentador([this](const TratadorErros::Relato& r) { erros << r.mensagem; });
    }

    void encerrar()
    {
        TratadorErros::setApresentador({});
        frm.reset();
        AmbienteBanco::encerrar();
    }
};
