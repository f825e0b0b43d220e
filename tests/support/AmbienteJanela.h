#pragma once

#include "tests/support/AmbienteBanco.h"

#include "tests/support/JanelaModalTeste.h"

#include "app/gui/TfrmMenu.h"
#include "ui/TratadorErros.h"
#include "ui/framework/TNdlgLista.h"

#include <QAction>
#include <QStringList>
#include <QtTest>

#include <functional>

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

    // Runs the main window's command and plays the user in the list it opens.
    void naLista(const char* comando, const std::function<void(TNdlgLista&)>& usuario)
    {
        bool abriu = false;
        quandoModal([&](QWidget* w) {
            auto* l = qobject_cast<TNdlgLista*>(w);
            QVERIFY(l);
            abriu = true;
            usuario(*l);
            l->close();
        });
        frm->acao(QLatin1String(comando))->trigger();
        QVERIFY(abriu);
    }

    void encerrar()
    {
        TratadorErros::setApresentador({});
        frm.reset();
        AmbienteBanco::encerrar();
    }
};
