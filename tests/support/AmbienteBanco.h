#pragma once

#include "tests/support/BancoTeste.h"
#include "tests/support/FixtureSql.h"
#include "tests/support/PastasTeste.h"

#include "data/Interacao.h"
#include "data/Tdtm.h"

#include <QStringList>

#include <memory>

// What a window test needs: a home of its own, the program's folders, a
// fresh database and the data module on it, with scripted answers.
struct AmbienteBanco : PastasTeste {
    std::unique_ptr<BancoTeste> banco;
    InteracaoSilenciosa interacao{Interacao::Resposta::Sim};
    std::unique_ptr<Tdtm> dtm;

    // Everything at once, on the demo database, connected.
    void iniciar()
    {
        preparar();
        novoBanco();
        dtm->conectar();
    }

    // Replaces the database and the data module: the demo database, or an
    // empty one with `comandos` run on it before anything else connects.
    // The answers start over.
    void novoBanco(bool comDemo = true, Interacao::Resposta resposta = Interacao::Resposta::Sim,
                   const QStringList& comandos = {})
    {
        encerrar();
        interacao = InteracaoSilenciosa(resposta);
        banco = std::make_unique<BancoTeste>(comDemo);
        if (!comandos.isEmpty()) {
            fb::Connection con;
            con.open(banco->params());
            executarSql(con, comandos);
        }
        novoDtm();
    }

    // A new data module on the same database; it connects when first used.
    void novoDtm()
    {
        dtm.reset();
        dtm = std::make_unique<Tdtm>(interacao);
        dtm->setDatabaseForcado(banco->arquivo());
    }

    void encerrar()
    {
        dtm.reset();
        banco.reset();
    }
};
