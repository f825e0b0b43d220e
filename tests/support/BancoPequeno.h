#pragma once

#include "tests/support/BancoTeste.h"
#include "tests/support/FixtureSql.h"

#include "data/firebird/FbConnection.h"
#include "data/firebird/FbQuery.h"
#include "data/firebird/FbTransaction.h"

#include <QStringList>
#include <QVariant>

#include <memory>

// For tests of the data layer: a fresh empty database with the small fixture
// on it, reached through a plain connection.
class BancoPequeno {
protected:
    std::unique_ptr<BancoTeste> m_banco;
    std::unique_ptr<fb::Connection> m_con;

    // `extras` run after the fixture, in the same transaction.
    void abrirBanco(const QStringList& extras)
    {
        m_banco = std::make_unique<BancoTeste>(false);
        m_con = std::make_unique<fb::Connection>();
        m_con->open(m_banco->params());
        executarSql(*m_con, fixturePequena() + extras);
    }

    void fecharBanco()
    {
        m_con.reset();
        m_banco.reset();
    }

    // In a transaction of its own, so what another one left pending is not seen.
    QVariant valor(const QString& sql)
    {
        fb::Transaction tr(*m_con);
        fb::Query q(tr, sql);
        q.open();
        return q.next() ? q.value(0) : QVariant();
    }

    int quantos(const QString& sql) { return int(contar(*m_con, sql)); }
};
