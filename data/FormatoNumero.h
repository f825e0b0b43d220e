#pragma once

#include <QLocale>
#include <QString>

#include <vector>

// A float pattern in the style the program's display formats are written in
// ("#,###,##0.00", "0.0000", "0.00 %", "R$ #,##0.00", '0.0 "mg/Kg"').
// Parsed once, so a field can keep its format and render many values.
//
// Understood:
//  - "0" digit that is always shown, "#" digit shown only when significant;
//  - "." the decimal point (the locale's separator is written);
//  - "," anywhere among the digits: group the integer part with the locale's
//    thousands separator;
//  - text before and after the digits is copied as it stands, quoted text
//    ("..." or '...') included; "%" is plain text and never scales the value;
//  - up to three sections "positive;negative;zero": the negative section
//    shows the absolute value, the zero section is used when the value
//    rounds to zero; an empty or missing section falls back to the first.
// Not understood: scientific notation and text placed between digits
// (it is dropped). An empty pattern gives the locale's general format.
// Rounding is half away from zero on the shortest decimal form of the value,
// so 2.675 with two decimals is 2.68, as the user reads it.
class FormatoNumero {
public:
    explicit FormatoNumero(const QString& padrao);

    QString formatar(double valor, const QLocale& locale = QLocale()) const;

    const QString& padrao() const { return m_padrao; }

private:
    struct Secao {
        QString prefixo;
        QString sufixo;
        bool vazia = true;
        bool temDigitos = false;
        bool agrupar = false;
        int minInteiros = 0;
        int minDecimais = 0;
        int maxDecimais = 0;
    };

    static Secao lerSecao(const QString& texto);
    static QString formatarSecao(const Secao& secao, const QString& inteiros, const QString& decimais, bool negativo,
                                 const QLocale& locale);

    QString m_padrao;
    std::vector<Secao> m_secoes;
};
