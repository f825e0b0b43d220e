#pragma once

#include "data/firebird/EnderecoBanco.h"

#include <QString>

#include <functional>
#include <memory>

namespace Firebird {
class IAttachment;
}

namespace fb {

class Transaction;
class StatementCache;

// The engine takes over SIGINT and SIGTERM once loaded. By default one of
// them ends the program at once (exit code 130), as an interrupted command
// does. A program that stops by itself on these signals says so, and the
// engine then leaves them alone.
void leaveStopSignalsToProgram();

// Rolls back whatever is under way, closes every database and stops the
// engine: the last thing a program ending on a signal does with it.
void shutdownEngine();

// What the user reads when another program has the database file open.
QString mensagemEmUso(const QString& database);

struct ConnectionParams {
    // A plain path opens the file with the embedded engine; "host:/path"
    // reaches a Firebird server.
    QString database;
    QString user = QStringLiteral("SYSDBA");
    QString password;
    QString charset = QStringLiteral("UTF8");
    // How long a server may take to answer the connection; 0 leaves the
    // engine's own limit (three minutes).
    int segundosParaConectar = 0;
    // For a database not yet trusted (one restored from a backup): its
    // database triggers, ON CONNECT among them, are not run.
    bool semGatilhosDoBanco = false;

    // A file of this machine ("host:/path" or "host/port:path" reach a server;
    // a Windows drive letter is not used here).
    bool local() const { return local(database); }
    static bool local(const QString& database) { return EnderecoBanco(database).local(); }
    // Raises fb::Error when a local file of that name exists already.
    void exigirArquivoNovo() const;
    // Why `database` names neither a file nor a server's database (a missing
    // host, path or port number), in Portuguese; empty when it is usable.
    QString problemaNoCaminho() const;
};

// One attachment to a database. Closing (or destroying) detaches; statements
// and transactions must not outlive it.
class Connection {
public:
    using Trace = std::function<void(const QString&)>;

    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Throws fb::Error; the usual failures (missing file, not a database,
    // file in use by another program) carry a Portuguese message.
    void open(const ConnectionParams& params);
    void close();
    bool isOpen() const { return m_att != nullptr; }
    const QString& database() const { return m_params.database; }

    // Whether the database exists: a local file is looked up, a server is
    // asked. Raises fb::Error when the server cannot tell (unreachable, login
    // refused).
    static bool existe(const ConnectionParams& params);

    // Creates an empty database file (dialect 3) and leaves it closed.
    static void createDatabase(const ConnectionParams& params,
                               const QString& defaultCharset = QStringLiteral("WIN1252"), int pageSize = 16384);

    void setTrace(Trace trace) { m_trace = std::move(trace); }
    bool tracing() const { return static_cast<bool>(m_trace); }
    void trace(const QString& text) const
    {
        if (m_trace)
            m_trace(text);
    }

    Firebird::IAttachment* handle() const;

    // Prepared statements kept for reuse (freed before the connection detaches),
    // and a number that changes at every open so old statements are not reused.
    StatementCache& statementCache() { return *m_cache; }
    quint64 generation() const { return m_geracao; }

    // The transaction of the outermost open TransactionScope, or none.
    Transaction* ambient() const { return m_ambient; }
    // Runs f in the ambient transaction, or in one of its own that is
    // committed when f returns (and rolled back when it throws).
    void run(const std::function<void(Transaction&)>& f);

private:
    friend class TransactionScope;
    Transaction* m_ambient = nullptr;
    std::unique_ptr<StatementCache> m_cache;
    quint64 m_geracao = 0;
    int m_savepoints = 0;
    ConnectionParams m_params;
    Firebird::IAttachment* m_att = nullptr;
    Trace m_trace;
};

}  // namespace fb
