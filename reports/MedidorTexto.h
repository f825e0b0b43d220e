#pragma once

#include "reports/FonteRelatorio.h"

#include <QString>
#include <QStringList>

// Sizes of report texts in millimetres, measured on one fixed-resolution
// surface so that a layout does not depend on the screen it was made on.
class MedidorTexto {
public:
    // A one-line text fitted into a width.
    struct Ajuste {
        FonteRelatorio fonte;
        QString texto;
        bool encurtado = false;
    };

    // Height of one line of the font.
    static double alturaLinha(const FonteRelatorio& fonte);
    static double largura(const QString& texto, const FonteRelatorio& fonte);
    // The lines of the text wrapped inside `largura`: at word boundaries,
    // inside a word only when the word alone is wider (an e-mail, a code);
    // the text's own line breaks are kept.
    static QStringList quebrar(const QString& texto, const FonteRelatorio& fonte, double largura);
    // A text wrapped in its box as it is printed: in the font
    // `fontePalavras` gives, its lines, and their height, at least one line
    // of `fonte` (a smaller font keeps the rows even).
    struct Quebra {
        FonteRelatorio fonte;
        QStringList linhas;
        double altura = 0;
    };
    static Quebra quebrarAjustado(const QString& texto, const FonteRelatorio& fonte, double largura);
    static double alturaQuebrada(const QString& texto, const FonteRelatorio& fonte, double largura)
    {
        return quebrarAjustado(texto, fonte, largura).altura;
    }
    // A text that must stay on one line: as it is when it fits, else in a
    // smaller font down to a floor still easy to read, and only then ended
    // with "…".
    static Ajuste numaLinha(const QString& texto, const FonteRelatorio& fonte, double largura);
    // The font for a text to wrap in: smaller, down to the same floor, when
    // its longest word would not fit on a line, so that words break inside
    // only when nothing else will do.
    static FonteRelatorio fontePalavras(const QString& texto, const FonteRelatorio& fonte, double largura);
    // The smallest size a text of `pontos` may shrink to.
    static double pisoPontos(double pontos);

private:
    // The largest size down to the floor at which the text fits; the floor
    // when none does.
    static FonteRelatorio reduzir(const QString& texto, const FonteRelatorio& fonte, double largura);
};
