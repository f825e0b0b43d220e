#pragma once

#include <QString>
#include <stdexcept>
#include <vector>

namespace Firebird { class IStatus; }

namespace fb {

// An error of the database engine or of this access layer. Keeps the
// engine's own message text (the data dictionary finds constraint names in
// it) and its codes.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& message, long gdsCode = 0, int sqlCode = 0, std::vector<long> codes = {});

    static Error fromStatus(Firebird::IStatus* status);

    const QString& message() const { return m_message; }
    long gdsCode() const { return m_gdsCode; }
    int sqlCode() const { return m_sqlCode; }
    const std::vector<long>& codes() const { return m_codes; }
    bool hasCode(long gds) const;

private:
    QString m_message;
    long m_gdsCode;
    int m_sqlCode;
    std::vector<long> m_codes;
};

}  // namespace fb
