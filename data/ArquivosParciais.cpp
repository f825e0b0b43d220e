#include "data/ArquivosParciais.h"

#include "data/EUserException.h"
#include "data/Pastas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

#include <mutex>

namespace {

std::mutex g_mutex;
QStringList g_caminhos;

const QString NomeLista = QStringLiteral("parciais");

bool oculto(const QString& caminho)
{
    return QFileInfo(caminho).fileName().startsWith(QLatin1Char('.'));
}

// A symbolic link is removed, never followed.
void remover(const QString& caminho)
{
    const QFileInfo info(caminho);
    if (!oculto(caminho) || (!info.exists() && !info.isSymLink()))
        return;
    if (info.isDir() && !info.isSymLink())
        QDir(caminho).removeRecursively();
    else
        QFile::remove(caminho);
}

// The list on disk follows the one in memory. Best effort: without a folder
// of its own the process still removes its files on a signal.
void gravarLista()
{
    try {
        QSaveFile lista(Pastas::DirTempProcesso() + NomeLista);
        if (!lista.open(QIODevice::WriteOnly))
            return;
        for (const QString& caminho : std::as_const(g_caminhos))
            lista.write(QFile::encodeName(caminho) + '\n');
        lista.commit();
    } catch (const EUserException&) {
    }
}

}  // namespace

void ArquivosParciais::registrar(const QString& caminho)
{
    const std::lock_guard trava(g_mutex);
    g_caminhos << QFileInfo(caminho).absoluteFilePath();
    gravarLista();
}

void ArquivosParciais::liberar(const QString& caminho)
{
    const std::lock_guard trava(g_mutex);
    if (g_caminhos.removeOne(QFileInfo(caminho).absoluteFilePath()))
        gravarLista();
}

// The list stays as it is, on disk too: the program's other threads run on
// until the process ends, and may make one of them again.
void ArquivosParciais::removerTodos()
{
    const std::lock_guard trava(g_mutex);
    for (const QString& caminho : std::as_const(g_caminhos))
        remover(caminho);
}

void ArquivosParciais::removerDeixados(const QString& pastaDoProcesso)
{
    QFile lista(QDir(pastaDoProcesso).filePath(NomeLista));
    if (!lista.open(QIODevice::ReadOnly))
        return;
    for (const QByteArray& linha : lista.readAll().split('\n'))
        if (!linha.isEmpty())
            remover(QFile::decodeName(linha));
}
