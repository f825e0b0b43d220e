#pragma once

#include "data/DestinoGravacao.h"

#include <QString>

#include <memory>

class EUserException;
class QFile;
class QIODevice;

namespace ArquivosParciais {
class Registro;
}

// A hidden file beside `final`, for writing what replaces it: every file the
// program writes goes this way. It is removed when the object goes unless
// colocar() put it in its place, so a failure leaves the final file as it
// was and no leftover behind. The destination is checked (DestinoGravacao)
// when the file is created and again just before it takes the name.
class ArquivoTemporario {
public:
    enum class Acesso {
        Documento,  // a report: the old file's permissions, or a new file's
        SoDono,  // a backup or a database: readable by its owner only
    };

    // Creates the file, empty (EUserException).
    explicit ArquivoTemporario(const QString& final, Acesso acesso = Acesso::SoDono,
                               DestinoGravacao::Tipo tipo = DestinoGravacao::Tipo::Arquivo);
    ~ArquivoTemporario();
    ArquivoTemporario(const ArquivoTemporario&) = delete;
    ArquivoTemporario& operator=(const ArquivoTemporario&) = delete;

    const QString& caminho() const { return m_caminho; }
    const QString& final() const { return m_final; }
    // The file open for writing, for a writer that takes a device; colocar()
    // closes it.
    QIODevice& dispositivo();
    // What was written reaches the file, for a reader before colocar().
    void descarregar();
    // Writes it to disk and renames it over the final file in one step: the
    // final name holds either the old content or the new, never a part.
    void colocar();

    // The error of a write that failed, naming the final file: "disco cheio"
    // when the disk is full, whatever the writer said; `codigo` is errno, or 0.
    EUserException falha(int codigo = 0) const;
    static QString mensagemErro(const QString& final, const QString& detalhe = {});

private:
    QString m_final;
    QString m_caminho;
    DestinoGravacao::Tipo m_tipo;
    std::unique_ptr<QFile> m_arquivo;
    std::unique_ptr<ArquivosParciais::Registro> m_parcial;
    bool m_colocado = false;
};
