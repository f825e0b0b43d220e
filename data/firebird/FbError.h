#pragma once

#include <QString>
#include <stdexcept>
#include <vector>

namespace Firebird {
class IStatus;
}

namespace fb {

// An error of the database engine or of this access layer. The engine's own
// text travels with it (the data dictionary finds constraint names in it);
// for the failures a user can act on (damaged or truncated file, no
// permission to write, full disk, a character outside the database's
// character set) message() is a Portuguese sentence that says what to do and
// the engine's text moves to detalhes().
class Error : public std::runtime_error {
public:
    explicit Error(const QString& message, long gdsCode = 0, int sqlCode = 0, std::vector<long> codes = {});

    static Error fromStatus(Firebird::IStatus* status);
    // A write that found its row changed by someone else, told like the
    // engine's update conflict so that callers treat both alike.
    static Error alteradoPorOutro(const QString& message);

    // What the user reads.
    const QString& message() const { return m_message; }
    // The engine's text when message() replaces it; empty otherwise.
    const QString& detalhes() const { return m_detalhes; }
    // The engine's text in every case.
    const QString& textoDoMotor() const { return m_detalhes.isEmpty() ? m_message : m_detalhes; }
    // The same error told in other words; the engine's text goes to detalhes().
    Error comMensagem(const QString& mensagem) const;

    long gdsCode() const { return m_gdsCode; }
    int sqlCode() const { return m_sqlCode; }
    const std::vector<long>& codes() const { return m_codes; }
    bool hasCode(long gds) const;
    // Refused because of another user's concurrent work (a row changed or
    // locked meanwhile, a deadlock): nothing of the statement was written, and
    // doing the whole work again may succeed.
    bool conflitoDeConcorrencia() const;
    // The row was changed by another user since it was read.
    bool registroAlteradoPorOutro() const;
    // The server cannot be reached any more (stopped, network down).
    bool conexaoPerdida() const;
    // Operating-system error numbers (errno) the engine reported.
    const std::vector<long>& osCodes() const { return m_osCodes; }
    bool hasOsCode(long numero) const;

private:
    QString m_message;
    QString m_detalhes;
    long m_gdsCode;
    int m_sqlCode;
    std::vector<long> m_codes;
    std::vector<long> m_osCodes;
};

}  // namespace fb
