#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

class ArquivoTemporario;

// How far a long file operation has come: bytes done of the bytes to do.
using ProgressoBytes = std::function<void(qint64 feito, qint64 total)>;

// A database backup archive (".kv1dbz"): 7-Zip with PPMd compression, the
// database stored under its file name without folders. Every failure raises
// EUserException naming the archive.
class ArquivoKv1dbz {
public:
    static constexpr const char* Extensao = "kv1dbz";

    struct Entrada {
        QString nome;
        qint64 tamanho = 0;
        QByteArray sha256;
    };

    // Writes `origem` as the archive's only entry; returns what was stored.
    static Entrada gravar(const QString& arquivo, const QString& origem, const ProgressoBytes& progresso = {});
    // The same into a file not yet in its place: its failures name the final file.
    static Entrada gravar(ArquivoTemporario& destino, const QString& origem, const ProgressoBytes& progresso = {});
    // Reads every entry through (the format checks each one's CRC on the way).
    static QVector<Entrada> conferir(const QString& arquivo, const ProgressoBytes& progresso = {});
    // The names of the entries, from the archive's headers.
    static QStringList nomes(const QString& arquivo);
    // What the caller checks of an entry before its bytes are written; each
    // raises EUserException to refuse it.
    struct Conferencia {
        // The size the header declares (before anything is read), then the
        // bytes read so far, block by block: a header may lie.
        std::function<void(qint64 tamanho)> tamanho;
        // The first block, before it is written.
        std::function<void(QByteArrayView inicio)> inicio;
    };
    // Writes the content of entry `nome` into `destino`, which the caller
    // puts in its place.
    static Entrada extrair(const QString& arquivo, const QString& nome, ArquivoTemporario& destino,
                           const ProgressoBytes& progresso = {}, const Conferencia& conferencia = {});

    static QString msgIlegivel(const QString& arquivo, const QString& detalhe = {});
};
