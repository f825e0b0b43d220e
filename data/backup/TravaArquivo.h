#pragma once

#include <QString>

// Exclusive use of a database file while it is copied or replaced. The
// embedded engine holds the same kind of lock on every file it has open, so
// taking it fails while any program (this one included, through another
// connection) uses the database, and keeps the engine out until released.
class TravaArquivo {
public:
    // Raises EUserException when the file cannot be opened or is in use.
    explicit TravaArquivo(const QString& arquivo);
    ~TravaArquivo();
    TravaArquivo(const TravaArquivo&) = delete;
    TravaArquivo& operator=(const TravaArquivo&) = delete;

private:
    int m_fd = -1;
};
