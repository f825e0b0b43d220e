#pragma once

#include <QString>

// A hidden file beside `final`, for writing what replaces it. It is removed
// when the object goes unless colocar() put it in its place, so a failure
// leaves the final file as it was and no leftover behind.
class ArquivoTemporario {
public:
    // Creates the file, empty and readable by its owner only (EUserException).
    explicit ArquivoTemporario(const QString& final);
    ~ArquivoTemporario();
    ArquivoTemporario(const ArquivoTemporario&) = delete;
    ArquivoTemporario& operator=(const ArquivoTemporario&) = delete;

    const QString& caminho() const { return m_caminho; }
    // Writes it to disk and renames it over the final file in one step: the
    // final name holds either the old content or the new, never a part.
    void colocar();

private:
    QString m_final;
    QString m_caminho;
    bool m_colocado = false;
};
