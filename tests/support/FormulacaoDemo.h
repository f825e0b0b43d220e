#pragma once

#include "tests/support/AmbienteBanco.h"
#include "tests/support/FixtureSql.h"

#include "data/TConfig.h"
#include "formulation/TfchForm.h"

#include <QStringList>
#include <QVariant>

#include <functional>

// For tests of the formulation record: a fresh demo database for each test
// function, and short ways to read and change it and to edit a formulation.
class FormulacaoDemo {
protected:
    AmbienteBanco m_amb;

    void novoBanco()
    {
        m_amb.novoBanco();
        TConfig::setCotDolar(5.0);  // the demo formulations' rate
    }

    qlonglong contar(const QString& sql) { return ::contar(m_amb.dtm->sqlCon(), sql); }
    void sql(const QStringList& comandos) { executarSql(m_amb.dtm->sqlCon(), comandos); }

    QVariant valor(const QString& texto) { return valorSql(m_amb.dtm->sqlCon(), texto); }
    double num(const QString& texto) { return valor(texto).toDouble(); }

    // Runs f on formulation `id` opened hidden for editing; what it leaves pending is posted.
    TCadRet editar(int id, const std::function<void(TfchForm&)>& f)
    {
        return TfchFormTipo::instancia().execPropProc(faEdt, QStringLiteral("Form_Id"), id, QString(), QVariant(),
                                                      QString(), nullptr,
                                                      [&](TNBaseFicha& b) { f(static_cast<TfchForm&>(b)); });
    }
};
