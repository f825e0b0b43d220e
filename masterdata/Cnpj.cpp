/*
 * Checks a CNPJ text. Digits are kept and spaces, dots, slashes and hyphens are skipped; any other
 * character fails. Fourteen digits that are not all equal are required, and the last two must
 * match check digits computed modulo 11.
 */
#include "masterdata/Cnpj.h"

namespace {

// Weighs the first n digits and returns the digit expected at position n. Example: a sum of 100
// leaves remainder 1, giving 0; a sum of 103 leaves 4, giving 7.
int digitoVerificador(const QString& digitos, int n)
{
    // Weights run 2..9 from the right, starting over after 9.
    int soma = 0;
    int peso = 2;
    for (int i = n - 1; i >= 0; --i) {
        soma += digitos.at(i).digitValue() * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    return resto < 2 ? 0 : 11 - resto;
}

}  // namespace

bool Cnpj::valido(const QString& texto)
{
    QString digitos;
    for (const QChar c : texto) {
        if (c >= u'0' && c <= u'9')
            digitos += c;
        else if (!c.isSpace() && c != u'.' && c != u'/' && c != u'-')
            return false;
    }
    // Without digits, only blank text passes; punctuation alone, such as "./-", fails.
    if (digitos.isEmpty())
        return texto.trimmed().isEmpty();
    if (digitos.size() != 14)
        return false;
    // Fourteen equal digits pass the arithmetic but are no company's number.
    if (digitos.count(digitos.at(0)) == 14)
        return false;
    // The second check digit is computed over thirteen digits, so it also covers the first check
    // digit.
    return digitoVerificador(digitos, 12) == digitos.at(12).digitValue()
           && digitoVerificador(digitos, 13) == digitos.at(13).digitValue();
}

QString Cnpj::aviso(const QString& texto)
{
    return valido(texto) ? QString()
                         : QStringLiteral("CNPJ inválido: confira os 14 dígitos (os dois últimos não conferem com "
                                          "os demais). O valor é gravado assim mesmo.");
}
