#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// Reads back the first sheet of an .xlsx workbook as the tests need it:
// cell values, the style of each cell, merged ranges, comments, column
// widths and row heights. Cells are named as in the workbook ("A1").
class LeitorXlsx {
public:
    struct Estilo {
        QString formatoNumero;  // empty for the general format
        bool negrito = false;
        double pontos = 0;
        QString corFonte;  // "FFRRGGBB", empty for the default
        QString fundo;  // "FFRRGGBB" of a solid fill, empty for none
        bool cima = false, baixo = false, esquerda = false, direita = false;  // thin borders
        QString horizontal;  // "center", "left"... empty for the default
        bool quebrar = false;
    };
    struct Celula {
        QString texto;  // strings as they are, numbers as QString::number
        bool numero = false;
        double valor = 0;
        int estilo = 0;
    };

    explicit LeitorXlsx(const QString& arquivo);

    // One part of a zip package (docx, xlsx); empty when missing.
    static QByteArray parte(const QString& arquivo, const QString& nome);

    bool contem(const QString& ref) const { return m_celulas.contains(ref); }
    Celula celula(const QString& ref) const { return m_celulas.value(ref); }
    QString texto(const QString& ref) const { return m_celulas.value(ref).texto; }
    Estilo estilo(const QString& ref) const { return m_estilos.value(m_celulas.value(ref).estilo); }
    // Comment text with line breaks as "\n".
    QString comentario(const QString& ref) const { return m_comentarios.value(ref); }
    int comentarios() const { return static_cast<int>(m_comentarios.size()); }
    const QStringList& mesclas() const { return m_mesclas; }
    // Width of a column (from 1) in pixels, 0 when not set.
    int larguraPixels(int coluna) const;
    // Height of a row (from 1) in pixels, 0 when not set.
    int alturaPixels(int linha) const;
    QString nomeFolha() const { return m_folha; }
    // Rows in order, each the texts of its cells (empty cells left out).
    const QList<QStringList>& linhas() const { return m_linhas; }

    // "A1" for row 1 and column 1.
    static QString ref(int linha, int coluna);

private:
    void lerEstilos(const QByteArray& xml);
    void lerFolha(const QByteArray& xml, const QStringList& compartilhados);
    void lerComentarios(const QByteArray& xml);

    QMap<QString, Celula> m_celulas;
    QList<Estilo> m_estilos;
    QMap<QString, QString> m_comentarios;
    QStringList m_mesclas;
    QMap<int, double> m_larguras;
    QMap<int, double> m_alturas;
    QList<QStringList> m_linhas;
    QString m_folha;
};
