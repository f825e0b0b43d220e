#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

// Opening a local file in the program the desktop associates with it. The
// desktop's opener is run and watched, so that "nothing opened it" (no
// browser installed, say) is known and can be told to the user instead of
// passing in silence. The object removes itself once the outcome is known.
class AberturaExterna : public QObject {
    Q_OBJECT

public:
    static AberturaExterna* abrir(const QString& arquivo, QObject* dono);
    // Runs one of the desktop's helpers (no shell between); opened means it
    // ended with success.
    static AberturaExterna* executar(const QString& programa, const QStringList& argumentos, QObject* dono);
    // A file the user has just written: when nothing opens it, a warning
    // through the data module's questions says where it was saved.
    static void abrirArquivoGravado(const QString& arquivo);

signals:
    // Always emitted, after abrir() has returned.
    void concluida(bool aberto);

private:
    explicit AberturaExterna(QObject* dono);
    void iniciar(const QString& programa, const QStringList& argumentos);
    void concluir(bool aberto);
};
