/*
 * Puts an edit mask's literals back into a text stored without them, for display.
 */
#include "data/dataset/MascaraTexto.h"

#include <QStringList>

namespace ds {

QString AplicarMascara(const QString& mascara, const QString& texto)
{
    const QStringList partes = mascara.split(u';');
    const QString m = partes.value(0);
    const bool guardaLiterais = partes.size() < 2 || partes.at(1).trimmed() != QStringLiteral("0");
    // Only a mask whose second part is "0" stores text without its literals. Any other mask, an
    // empty mask or an empty text returns the text unchanged.
    if (m.isEmpty() || guardaLiterais || texto.isEmpty())
        return texto;
    const QChar branco = partes.size() >= 3 && !partes.at(2).isEmpty() ? partes.at(2).at(0) : QChar(u' ');
    static const QString posicoes = QStringLiteral("09#LlAaCc");
    QString r;
    qsizetype k = 0;
    for (qsizetype i = 0; i < m.size(); ++i) {
        const QChar c = m.at(i);
        if (c == u'!' || c == u'>' || c == u'<')
            continue;
        if (c == u'\\' && i + 1 < m.size()) {
            r += m.at(++i);
        } else if (posicoes.contains(c)) {
            r += k < texto.size() ? texto.at(k++) : branco;
        } else if (c == u'_') {
            r += u' ';
        } else {
            r += c;
        }
    }
    // The mask "00.000;0; " shows "12345" as "12.345" and pads "123" to "12.3  ". "1234567" has
    // characters left over, so it is returned as it stands.
    return k < texto.size() ? texto : r;
}

}  // namespace ds
