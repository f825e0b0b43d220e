/*
 * Reads back an .xlsx workbook: the constructor takes the parts it needs out of the zip with
 * libarchive and parses each with QXmlStreamReader. Shared strings are read first, since cells of
 * type s hold only an index into them. Then come the first sheet's name, the styles, the cells of
 * sheet1.xml and the comments of comments1.xml. Styles are flattened into one list in cellXfs
 * order, so a cell's style number points straight at its font, fill, border, number format and
 * alignment. A part missing from the archive reads as empty and leaves its maps empty.
 */
#include "tests/support/LeitorXlsx.h"

#include <QFile>
#include <QXmlStreamReader>

#include <archive.h>
#include <archive_entry.h>

#include <cmath>

namespace {

QString atributo(const QXmlStreamReader& x, const char* nome)
{
    return x.attributes().value(QLatin1String(nome)).toString();
}

}  // namespace

// Copies the first entry whose path equals nome exactly; a file that cannot be opened, or a
// missing entry, gives an empty array.
QByteArray LeitorXlsx::parte(const QString& arquivo, const QString& nome)
{
    archive* a = archive_read_new();
    archive_read_support_format_zip(a);
    QByteArray dados;
    if (archive_read_open_filename(a, QFile::encodeName(arquivo).constData(), 10240) == ARCHIVE_OK) {
        archive_entry* e = nullptr;
        while (archive_read_next_header(a, &e) == ARCHIVE_OK) {
            if (QString::fromUtf8(archive_entry_pathname(e)) != nome)
                continue;
            char buf[8192];
            la_ssize_t n;
            // archive_read_data returns 0 at the end of the entry and a negative value on error;
            // both end the loop.
            while ((n = archive_read_data(a, buf, sizeof buf)) > 0)
                dados.append(buf, n);
            break;
        }
    }
    archive_read_free(a);
    return dados;
}

// Bijective base 26 with no zero digit: coluna 28 gives (28-1)%26=1, "B", then c=27/26=1 gives
// "A", so "AB"; coluna 26 gives "Z" and c=0 ends the loop.
QString LeitorXlsx::ref(int linha, int coluna)
{
    QString letras;
    for (int c = coluna; c > 0; c = (c - 1) / 26)
        letras.prepend(QChar(u'A' + (c - 1) % 26));
    return letras + QString::number(linha);
}

LeitorXlsx::LeitorXlsx(const QString& arquivo)
{
    QStringList compartilhados;
    // The list index is the shared-string number; IncludeChildElements joins the text of the
    // rich-text runs inside one si.
    QXmlStreamReader ss(parte(arquivo, QStringLiteral("xl/sharedStrings.xml")));
    while (!ss.atEnd())
        if (ss.readNext() == QXmlStreamReader::StartElement && ss.name() == QLatin1String("si"))
            compartilhados << ss.readElementText(QXmlStreamReader::IncludeChildElements);
    QXmlStreamReader wb(parte(arquivo, QStringLiteral("xl/workbook.xml")));
    // The loop stops at the first sheet element, so only the first sheet's name is kept.
    while (!wb.atEnd() && m_folha.isEmpty())
        if (wb.readNext() == QXmlStreamReader::StartElement && wb.name() == QLatin1String("sheet"))
            m_folha = atributo(wb, "name");
    lerEstilos(parte(arquivo, QStringLiteral("xl/styles.xml")));
    lerFolha(parte(arquivo, QStringLiteral("xl/worksheets/sheet1.xml")), compartilhados);
    lerComentarios(parte(arquivo, QStringLiteral("xl/comments1.xml")));
}

void LeitorXlsx::lerEstilos(const QByteArray& xml)
{
    // Formats Excel knows by number are written without their code.
    QMap<int, QString> formatos{{2, QStringLiteral("0.00")},
                                {4, QStringLiteral("#,##0.00")},
                                {9, QStringLiteral("0%")},
                                {10, QStringLiteral("0.00%")}};
    QList<Estilo> fontes, fundos, bordas;  // each fills its own part of a style
    QList<Estilo>* lista = nullptr;
    bool emXfs = false;
    QXmlStreamReader x(xml);
    while (!x.atEnd()) {
        const auto t = x.readNext();
        const auto n = x.name();
        // Leaving fonts, fills or borders clears lista, so later elements of the same names
        // outside those sections no longer change the last entry.
        if (t == QXmlStreamReader::EndElement) {
            if (n == QLatin1String("cellXfs"))
                emXfs = false;
            if (n == QLatin1String("fonts") || n == QLatin1String("fills") || n == QLatin1String("borders"))
                lista = nullptr;
            continue;
        }
        if (t != QXmlStreamReader::StartElement)
            continue;
        // Each font, fill or border element appends a default Estilo that its children then fill,
        // so list positions match the fontId, fillId and borderId the xf elements use.
        if (n == QLatin1String("numFmt"))
            formatos.insert(atributo(x, "numFmtId").toInt(), atributo(x, "formatCode"));
        else if (n == QLatin1String("fonts"))
            lista = &fontes;
        else if (n == QLatin1String("fills"))
            lista = &fundos;
        else if (n == QLatin1String("borders"))
            lista = &bordas;
        else if (n == QLatin1String("cellXfs"))
            emXfs = true;
        else if (lista && (n == QLatin1String("font") || n == QLatin1String("fill") || n == QLatin1String("border")))
            lista->append(Estilo());
        else if (lista == &fontes && !fontes.isEmpty()) {
            if (n == QLatin1String("b"))
                fontes.last().negrito = true;
            else if (n == QLatin1String("sz"))
                fontes.last().pontos = atributo(x, "val").toDouble();
            else if (n == QLatin1String("color"))
                fontes.last().corFonte = atributo(x, "rgb");
        } else if (lista == &fundos && !fundos.isEmpty() && n == QLatin1String("fgColor")) {
            fundos.last().fundo = atributo(x, "rgb");
        } else if (lista == &bordas && !bordas.isEmpty()) {
            Estilo& b = bordas.last();
            // Only thin edges count; any other style, or none, leaves that side false.
            if (atributo(x, "style") == QLatin1String("thin")) {
                if (n == QLatin1String("top"))
                    b.cima = true;
                else if (n == QLatin1String("bottom"))
                    b.baixo = true;
                else if (n == QLatin1String("left"))
                    b.esquerda = true;
                else if (n == QLatin1String("right"))
                    b.direita = true;
            }
        } else if (emXfs && n == QLatin1String("xf")) {
            // QList::value gives a default Estilo for an id out of range, so a missing font, fill
            // or border means no bold, colour or borders. The font is the base, and the fill and
            // border fields are copied over it.
            Estilo e = fontes.value(atributo(x, "fontId").toInt());
            const Estilo fundo = fundos.value(atributo(x, "fillId").toInt());
            const Estilo borda = bordas.value(atributo(x, "borderId").toInt());
            e.fundo = fundo.fundo;
            e.cima = borda.cima;
            e.baixo = borda.baixo;
            e.esquerda = borda.esquerda;
            e.direita = borda.direita;
            // Built-in formats not in the table, and unknown ids, give an empty string.
            e.formatoNumero = formatos.value(atributo(x, "numFmtId").toInt());
            m_estilos.append(e);
        } else if (emXfs && n == QLatin1String("alignment") && !m_estilos.isEmpty()) {
            // An alignment element belongs to the xf just appended, so it goes on the last style.
            m_estilos.last().horizontal = atributo(x, "horizontal");
            m_estilos.last().quebrar = atributo(x, "wrapText") == QLatin1String("1");
        }
    }
}

// Cells are kept by reference, such as "B3", and their text row by row in m_linhas. A cell with no
// value adds nothing to m_linhas, so later values in that row move one place left.
void LeitorXlsx::lerFolha(const QByteArray& xml, const QStringList& compartilhados)
{
    QXmlStreamReader x(xml);
    QString refAtual, tipo;
    int estilo = 0;
    while (!x.atEnd()) {
        if (x.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto n = x.name();
        if (n == QLatin1String("col")) {
            // A col element covers columns min to max inclusive, all with the same width.
            for (int c = atributo(x, "min").toInt(); c <= atributo(x, "max").toInt(); ++c)
                m_larguras.insert(c, atributo(x, "width").toDouble());
        } else if (n == QLatin1String("row")) {
            m_linhas.append(QStringList());
            // Only rows with an explicit height get an entry, keyed by the r attribute rather than
            // by position.
            if (!atributo(x, "ht").isEmpty())
                m_alturas.insert(atributo(x, "r").toInt(), atributo(x, "ht").toDouble());
        } else if (n == QLatin1String("c")) {
            refAtual = atributo(x, "r");
            tipo = atributo(x, "t");
            estilo = atributo(x, "s").toInt();
            Celula c;
            c.estilo = estilo;
            m_celulas.insert(refAtual, c);  // a blank keeps its style
        } else if (n == QLatin1String("v")) {
            const QString v = x.readElementText();
            // A v element belongs to the last c element seen, so refAtual and tipo carry over from
            // it.
            Celula& c = m_celulas[refAtual];
            // Type s is a shared-string index, and an index out of range gives an empty string.
            // Any other type is read as a number, with its text rebuilt from the double, so "1.50"
            // becomes "1.5".
            if (tipo == QLatin1String("s")) {
                c.texto = compartilhados.value(v.toInt());
            } else {
                c.numero = true;
                c.valor = v.toDouble();
                c.texto = QString::number(c.valor);
            }
            if (!m_linhas.isEmpty())
                m_linhas.last() << c.texto;
        } else if (n == QLatin1String("mergeCell")) {
            m_mesclas << atributo(x, "ref");
        }
    }
}

void LeitorXlsx::lerComentarios(const QByteArray& xml)
{
    QXmlStreamReader x(xml);
    while (!x.atEnd()) {
        if (x.readNext() == QXmlStreamReader::StartElement && x.name() == QLatin1String("comment")) {
            const QString r = atributo(x, "ref");
            // Rich-text runs are joined into one string, and CR LF line ends are kept as LF alone.
            QString texto = x.readElementText(QXmlStreamReader::IncludeChildElements);
            texto.remove(QLatin1Char('\r'));
            m_comentarios.insert(r, texto);
        }
    }
}

int LeitorXlsx::larguraPixels(int coluna) const
{
    // Widths are stored in characters of the default font, 7 pixels each
    // with the padding included (12 pixels per character below one).
    const double w = m_larguras.value(coluna);
    // Width 10 gives 70 pixels and width 0.5 gives 6; a column with no width reads as 0.
    return w <= 0 ? 0 : static_cast<int>(std::lround(w < 1 ? w * 12 : w * 7));
}

int LeitorXlsx::alturaPixels(int linha) const
{
    // Heights are in points, at 4/3 pixels each: 15 points give 20 pixels, and a row with no
    // height gives 0.
    return static_cast<int>(std::lround(m_alturas.value(linha) * 4.0 / 3.0));
}
