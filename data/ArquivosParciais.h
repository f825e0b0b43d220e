#pragma once

#include <QString>

// What a process writes under a hidden name before it takes its final one (a
// backup, a restored database, a report) and the hidden folders it fills for
// a moment. A process stopped by a signal removes them on its way out. One
// killed outright cannot: they stay listed in its folder of DirTempProcesso,
// and the next start removes them when it removes that folder.
//
// Only hidden names (a leading ".") are ever removed from such a list.
namespace ArquivosParciais {

void registrar(const QString& caminho);
void liberar(const QString& caminho);

// Registered for as long as it lives, or until soltar().
class Registro {
public:
    Registro() = default;
    explicit Registro(const QString& caminho) : m_caminho(caminho) { registrar(m_caminho); }
    ~Registro() { soltar(); }
    Registro(const Registro&) = delete;
    Registro& operator=(const Registro&) = delete;
    void soltar()
    {
        if (!m_caminho.isEmpty())
            liberar(m_caminho);
        m_caminho.clear();
    }

private:
    QString m_caminho;
};

// On a signal, from any thread: removes every one still registered. Called
// again just before the process ends, for what the running code made
// meanwhile; the next start removes what came after.
void removerTodos();

// The leftovers listed in `pastaDoProcesso`, the folder of a process that no
// longer exists.
void removerDeixados(const QString& pastaDoProcesso);

}  // namespace ArquivosParciais
