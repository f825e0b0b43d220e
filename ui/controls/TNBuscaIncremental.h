#pragma once

#include <QString>
#include <QStringList>

// Type-ahead in a list: typed characters add up to a prefix that picks the
// first item beginning with it; a pause longer than two seconds starts a
// new prefix. Times come from the caller so the rule stays testable.
class TNBuscaIncremental {
public:
    static constexpr qint64 PausaMs = 2000;
    static constexpr int TamanhoMaximo = 32;

    // Adds the character typed at `agoraMs`; returns the row of the first
    // item beginning with the prefix (ignoring case), or -1.
    int digitar(const QStringList& itens, QChar c, qint64 agoraMs);
    void reiniciar() { m_texto.clear(); }
    const QString& texto() const { return m_texto; }

private:
    QString m_texto;
    qint64 m_ultimo = 0;
};
