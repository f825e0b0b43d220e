#pragma once

#include <QString>

// A file written under a temporary name beside its final one and put in its
// place only once complete: a failed export leaves the old file as it was.
class GravacaoSegura {
public:
    explicit GravacaoSegura(QString arquivo);
    ~GravacaoSegura();
    GravacaoSegura(const GravacaoSegura&) = delete;
    GravacaoSegura& operator=(const GravacaoSegura&) = delete;

    const QString& temporario() const { return m_temporario; }
    // Replaces the final file with the temporary one (EUserException on failure).
    void confirmar();
    // The message of a file that could not be written.
    static QString mensagemErro(const QString& arquivo, const QString& detalhe = {});

private:
    QString m_arquivo;
    QString m_temporario;
    bool m_confirmado = false;
};
