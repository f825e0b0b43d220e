/*
 * Accumulates type-ahead characters and scans the items in order for the first case-insensitive
 * prefix match.
 */
#include "ui/controls/TNBuscaIncremental.h"

int TNBuscaIncremental::digitar(const QStringList& itens, QChar c, qint64 agoraMs)
{
    // A gap over 2000 ms starts afresh: 'a' at 0 and 'b' at 1500 give "ab", then 'c' at 4000 gives
    // "c".
    if (agoraMs - m_ultimo > PausaMs)
        m_texto.clear();
    m_ultimo = agoraMs;
    if (m_texto.size() < TamanhoMaximo)
        m_texto += c;
    for (int i = 0; i < itens.size(); ++i) {
        if (itens.at(i).startsWith(m_texto, Qt::CaseInsensitive))
            return i;
    }
    return -1;
}
