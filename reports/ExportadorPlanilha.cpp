/*
 * Writes a laid-out report to an .xlsx workbook, on one sheet named after the title, in two ways.
 * exportarDados keeps only data items and writes one row per line of each band, with numeric
 * values stored as numbers. exportarRelatorio keeps the layout. Each distinct left edge, in whole
 * millimetres across all pages, becomes a column, and each line of a page becomes a row. One cell
 * format is made per font size and weight.
 */
#include "reports/ExportadorPlanilha.h"

#include "reports/LinhasTexto.h"
#include "reports/LivroXlsx.h"

#include <cmath>
#include <functional>
#include <map>
#include <set>

namespace {

void escreverTexto(lxw_worksheet* folha, int linha, int coluna, const ItemRelatorio& item, lxw_format* formato)
{
    worksheet_write_string(folha, linha, coluna, item.texto.toUtf8().constData(), formato);
}

// The value itself when the data gave a number, else the text as printed.
void escreverValor(lxw_worksheet* folha, int linha, int coluna, const ItemRelatorio& item)
{
    bool numero = false;
    const double v = item.valor.toDouble(&numero);
    // isValid is checked too, so an empty value goes out as its printed text. A non-finite number
    // such as infinity is also written as text.
    if (numero && item.valor.isValid() && std::isfinite(v))
        worksheet_write_number(folha, linha, coluna, v, nullptr);
    else
        escreverTexto(folha, linha, coluna, item, nullptr);
}

QString nomeFolha(const DocumentoRelatorio& doc)
{
    QString nome = doc.titulo;
    // Characters a sheet name may not hold are dropped; a title that ends up empty gives
    // "Relatório".
    for (const QChar c : QStringLiteral("[]:*?/\\"))
        nome.remove(c);
    return nome.isEmpty() ? QStringLiteral("Relatório") : nome;
}

}  // namespace

void ExportadorPlanilha::exportarDados(const DocumentoRelatorio& doc, const QString& arquivo)
{
    GravarLivroXlsx(arquivo, nomeFolha(doc), [&](lxw_workbook*, lxw_worksheet* folha) {
        // Starts at -1 so the first line lands on row 0.
        int linha = -1;
        for (const PaginaRelatorio& p : doc.paginas) {
            // A row per line of a band, in reading order: a band of several
            // lines (a header) reads line by line, left to right.
            std::map<int, LinhasTexto::Linha> porBanda;
            // The map orders the page's data items by band number, one entry per band.
            for (const ItemRelatorio& item : p.itens)
                if (item.dado)
                    porBanda[item.banda].push_back(&item);
            for (auto& [banda, itens] : porBanda)
                for (const LinhasTexto::Linha& l : LinhasTexto::agrupar(std::move(itens))) {
                    ++linha;
                    int coluna = 0;
                    for (const ItemRelatorio* item : l)
                        escreverValor(folha, linha, coluna++, *item);
                }
        }
    });
}

void ExportadorPlanilha::exportarRelatorio(const DocumentoRelatorio& doc, const QString& arquivo)
{
    GravarLivroXlsx(arquivo, nomeFolha(doc), [&](lxw_workbook* livro, lxw_worksheet* folha) {
        std::set<long> bordas;  // left edges, whole millimetres
        auto borda = [](const ItemRelatorio* i) { return std::lround(i->retangulo.left()); };
        std::vector<std::vector<LinhasTexto::Linha>> paginas;
        for (const PaginaRelatorio& p : doc.paginas) {
            paginas.push_back(LinhasTexto::linhas(p));
            for (const LinhasTexto::Linha& l : paginas.back())
                for (const ItemRelatorio* item : l)
                    bordas.insert(borda(item));
        }
        const std::vector<long> colunas(bordas.begin(), bordas.end());
        for (std::size_t c = 0; c < colunas.size(); ++c) {
            // Each column is as wide as the gap in millimetres to the next edge, halved, and at
            // least 2; the last column is taken as 30 mm. Edges at 0, 40 and 100 give widths 20,
            // 30 and 15.
            const double largura = c + 1 < colunas.size() ? colunas[c + 1] - colunas[c] : 30.0;
            worksheet_set_column(folha, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c),
                                 std::max(2.0, largura / 2.0), nullptr);
        }
        std::map<std::pair<int, bool>, lxw_format*> formatos;
        auto formato = [&](const FonteRelatorio& f) {
            // Formats are keyed by half points and weight. 8.5 pt bold becomes (17, true), so
            // every item in that font shares one format.
            const std::pair<int, bool> chave{static_cast<int>(std::lround(f.pontos * 2)), f.negrito};
            auto it = formatos.find(chave);
            if (it == formatos.end()) {
                lxw_format* novo = workbook_add_format(livro);
                format_set_font_name(novo, "Arial");
                format_set_font_size(novo, f.pontos);
                if (f.negrito)
                    format_set_bold(novo);
                it = formatos.emplace(chave, novo).first;
            }
            return it->second;
        };
        int linha = 0;
        for (const auto& pagina : paginas) {
            for (const LinhasTexto::Linha& l : pagina) {
                int ultima = -1;
                for (const ItemRelatorio* item : l) {
                    // Every item's edge is in colunas, so lower_bound lands on that edge's own
                    // column.
                    const auto pos = std::lower_bound(colunas.begin(), colunas.end(), borda(item));
                    // Two texts starting in one column: the second takes the next free cell.
                    const int coluna = std::max(static_cast<int>(pos - colunas.begin()), ultima + 1);
                    escreverTexto(folha, linha, coluna, *item, formato(item->fonte));
                    ultima = coluna;
                }
                ++linha;
            }
            ++linha;  // a blank row between pages
        }
    });
}
