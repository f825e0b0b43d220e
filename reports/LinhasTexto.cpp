/*
 * Keeps a page's non-empty texts and sorts them by top. A new line starts when a top lies more
 * than Tolerancia below the first top of the current line. Each line is then sorted by left edge.
 */
#include "reports/LinhasTexto.h"

#include <algorithm>

std::vector<LinhasTexto::Linha> LinhasTexto::linhas(const PaginaRelatorio& pagina)
{
    Linha textos;
    for (const ItemRelatorio& item : pagina.itens)
        if (item.tipo == ItemRelatorio::Tipo::Texto && !item.texto.isEmpty())
            textos.push_back(&item);
    return agrupar(std::move(textos));
}

std::vector<LinhasTexto::Linha> LinhasTexto::agrupar(Linha textos)
{
    constexpr double Tolerancia = 1.0;
    std::stable_sort(textos.begin(), textos.end(), [](const ItemRelatorio* a, const ItemRelatorio* b) {
        return a->retangulo.top() < b->retangulo.top();
    });
    std::vector<Linha> resultado;
    double topo = 0;
    for (const ItemRelatorio* item : textos) {
        // The gap is measured from the line's first top, not its last: tops 10, 10.8 and 11.5 give
        // lines {10, 10.8} and {11.5}.
        if (resultado.empty() || item->retangulo.top() > topo + Tolerancia) {
            resultado.emplace_back();
            topo = item->retangulo.top();
        }
        resultado.back().push_back(item);
    }
    for (Linha& l : resultado)
        std::stable_sort(l.begin(), l.end(), [](const ItemRelatorio* a, const ItemRelatorio* b) {
            return a->retangulo.left() < b->retangulo.left();
        });
    return resultado;
}
