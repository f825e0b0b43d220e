#pragma once

#include "data/firebird/FbConnection.h"

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A private Firebird server for the multi-user tests: its own root folder
// (configuration, security database, lock files), a free port on 127.0.0.1,
// started by the constructor and stopped by the destructor. No system
// service is involved. Without the server binary (see scripts/setup-deps.sh)
// the tests skip; a binary that does not start is a failure (erro()).
class ServidorFirebirdTeste {
public:
    static constexpr const char* Usuario = "SYSDBA";
    static constexpr const char* Senha = "srv-teste";

    ServidorFirebirdTeste();
    ~ServidorFirebirdTeste();
    ServidorFirebirdTeste(const ServidorFirebirdTeste&) = delete;
    ServidorFirebirdTeste& operator=(const ServidorFirebirdTeste&) = delete;

    // The server binary the build found; empty when there is none.
    static QString binario();
    static bool instalado() { return !binario().isEmpty(); }

    bool ativo() const { return m_processo.state() == QProcess::Running && m_erro.isEmpty(); }
    // Why the server is not running (empty while it runs).
    const QString& erro() const { return m_erro; }
    int porta() const { return m_porta; }

    // A folder for database files the server opens.
    QString pasta() const { return m_dados.path(); }
    // "localhost/port:/abs/path" of a file in pasta().
    QString caminho(const QString& arquivo) const;
    fb::ConnectionParams params(const QString& arquivo) const;
    // Puts a copy of a fresh test database in pasta() under `arquivo`; returns
    // its server path.
    QString copiarBancoTeste(const QString& arquivo, bool comDemo = true) const;

    // SIGTERM and wait; SIGKILL when it does not end.
    void parar();
    // Ends the server at once, as a crash or a pulled cable would.
    void derrubar();

private:
    bool iniciar();
    bool esperarPorta(int ms) const;

    QTemporaryDir m_raiz;
    QTemporaryDir m_dados;
    QProcess m_processo;
    QString m_erro;
    int m_porta = 0;
};

// Skips the test when the build found no server binary; fails when it did
// but the server would not start.
#define EXIGIR_SERVIDOR(servidor)                                                                                      \
    do {                                                                                                               \
        if (!ServidorFirebirdTeste::instalado())                                                                       \
            QSKIP("Servidor Firebird ausente (scripts/setup-deps.sh o prepara em .deps/).");                           \
        QVERIFY2((servidor).ativo(), qPrintable((servidor).erro()));                                                   \
    } while (false)
