#pragma once

#include <QString>

#include <exception>
#include <functional>

class QWidget;

// How a control tells the user that a value was refused: through its own
// handler when it has one (tests), otherwise as an error message box.
using TratadorErroControle = std::function<void(const QString& mensagem)>;
void MostrarErroControle(QWidget* controle, const QString& mensagem, const TratadorErroControle& tratador);

// Runs `acao` for a control; an error it raises is shown as above, a
// declined confirmation (ds::Abort) silently. False when it raised.
bool ExecutarNoControle(QWidget* controle, const TratadorErroControle& tratador, const std::function<void()>& acao);

// The text to show for an error raised while writing a value.
QString MensagemErroControle(const std::exception& e);
