#pragma once

#include <QString>

#include <optional>

// A database as the settings, the command line and the windows name it: a
// file of this machine ("/pasta/Kavenor.fdb") or a Firebird server's
// ("servidor:/pasta/Kavenor.fdb", "servidor/3050:/pasta/Kavenor.fdb"). The
// text is parsed here and nowhere else.
class EnderecoBanco {
public:
    explicit EnderecoBanco(const QString& texto);

    const QString& texto() const { return m_texto; }
    // A file of this machine, opened by the embedded engine.
    bool local() const { return m_local; }
    // "servidor" or "servidor/porta"; empty for a local file.
    const QString& servidor() const { return m_servidor; }
    // The server's name without the port.
    QString host() const;
    std::optional<int> porta() const;
    // The file: on the server for a server's database.
    const QString& caminho() const { return m_caminho; }

    // Why the text names neither a file nor a server's database (a missing
    // host, path or port number), in Portuguese; empty when it is usable.
    QString problema() const;

    // The same place (this machine or that server) with another file.
    EnderecoBanco comCaminho(const QString& caminho) const;
    // Where the engine's backup service of that place answers.
    QString gerenciadorDeServicos() const;

private:
    QString m_texto;
    QString m_servidor;
    QString m_caminho;
    bool m_local = true;
};
