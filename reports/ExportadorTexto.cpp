/*
 * Splits each page into printed lines through LinhasTexto and writes them all as one UTF-8 file
 * through an ArquivoTemporario. The two public exports differ only in the line builder they hand
 * to gravar: linhasTexto joins a line's texts with tabs, while linhasGrade places each text on a
 * character grid of LarguraColuna millimetres per column.
 */
#include "reports/ExportadorTexto.h"

#include "data/EUserException.h"
#include "data/backup/ArquivoTemporario.h"
#include "reports/LinhasTexto.h"

#include <QIODevice>
#include <cmath>
#include <functional>

namespace {

void gravar(const DocumentoRelatorio& doc, const QString& arquivo,
            const std::function<QStringList(const PaginaRelatorio&)>& linhas)
{
    ArquivoTemporario saida(arquivo, ArquivoTemporario::Acesso::Documento);
    QStringList paginas;
    for (const PaginaRelatorio& p : doc.paginas)
        paginas << linhas(p).join(QLatin1Char('\n')) + QLatin1Char('\n');
    saida.dispositivo().write(paginas.join(QLatin1Char('\f')).toUtf8());
    // colocar is reached only after the whole write, so an exception from a line builder never
    // gets that far.
    saida.colocar();
}

int coluna(double mm)
{
    // Rounds to the nearest column, halves away from zero: 5 mm / 2.0 = 2.5 gives column 3.
    return static_cast<int>(std::lround(mm / ExportadorTexto::LarguraColuna));
}

}  // namespace

QStringList ExportadorTexto::linhasTexto(const PaginaRelatorio& pagina)
{
    QStringList resultado;
    for (const LinhasTexto::Linha& l : LinhasTexto::linhas(pagina)) {
        QStringList textos;
        for (const ItemRelatorio* item : l)
            textos << item->texto.simplified();
        resultado << textos.join(QLatin1Char('\t'));
    }
    return resultado;
}

QStringList ExportadorTexto::linhasGrade(const PaginaRelatorio& pagina)
{
    QStringList resultado;
    for (const LinhasTexto::Linha& l : LinhasTexto::linhas(pagina)) {
        QString linha;
        for (const ItemRelatorio* item : l) {
            const QString texto = item->texto.simplified();
            const QRectF& r = item->retangulo;
            int inicio = coluna(r.left());
            // A right-aligned text ends at its right edge's column: right edge 40 mm is column 20,
            // so "123" starts at 17.
            if (item->alinhamento & Qt::AlignRight)
                inicio = coluna(r.right()) - texto.size();
            else if (item->alinhamento & Qt::AlignHCenter)
                inicio = coluna(r.center().x()) - texto.size() / 2;
            // Never over a text already there: a long one pushes the next along.
            const int ocupado = linha.trimmed().isEmpty() ? 0 : static_cast<int>(linha.size()) + 1;
            // A line already holding "abc" (size 3) makes the next text start at 4 or later, one
            // space apart; the 0 catches texts wider than their column.
            inicio = std::max({inicio, ocupado, 0});
            // Pads with spaces up to the start column; the line is never shortened, because inicio
            // is at least its size plus one.
            linha = linha.leftJustified(inicio, QLatin1Char(' ')) + texto;
        }
        resultado << linha;
    }
    return resultado;
}

void ExportadorTexto::exportarTexto(const DocumentoRelatorio& doc, const QString& arquivo)
{
    gravar(doc, arquivo, &ExportadorTexto::linhasTexto);
}

void ExportadorTexto::exportarRelatorioTexto(const DocumentoRelatorio& doc, const QString& arquivo)
{
    gravar(doc, arquivo, &ExportadorTexto::linhasGrade);
}
