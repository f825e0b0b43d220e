#pragma once

#include <QString>

#include <stdexcept>

// An error the user caused and can correct (a duplicate name, an invalid
// rate). It carries a ready Portuguese message that is shown as it stands,
// without an error report.
class EUserException : public std::runtime_error {
public:
    explicit EUserException(const QString& mensagem)
        : std::runtime_error(mensagem.toStdString())  // what() is UTF-8
          ,
          m_mensagem(mensagem)
    {
    }

    const QString& mensagem() const noexcept { return m_mensagem; }

private:
    QString m_mensagem;
};
