#pragma once

#include <QColor>
#include <QString>

// Colours are stored as the integers the program always kept: red in the
// low byte, green in the middle byte, blue in the high byte.

// "$" and six hexadecimal digits: 255 (pure red) is "$0000FF".
QString TextoCor(qint64 valor);
// An integer; a leading "$" (or "0x") means hexadecimal. Anything else is
// refused with EUserException "'abc' não é um valor inteiro válido.".
qint64 CorDoTexto(const QString& texto);

QColor CorQt(qint64 valor);
qint64 ValorCor(const QColor& cor);
