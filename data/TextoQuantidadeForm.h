#pragma once

#include <QString>

// A formulation's total quantity (FORM_QT) as the window shows it and the
// reports print it: a blend's in percent, a fertilisation's stored
// kilograms in tonnes. tipo: 0 Fórmula, 1 Adubação.
QString TextoQuantidadeForm(double valor, int tipo);
