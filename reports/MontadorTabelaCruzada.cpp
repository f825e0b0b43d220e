/*
 * Cross-tabulates a dataset by calling the caller's dimension and value functions once for each
 * row. Cells gather in nested maps keyed by lists of dimension values and ordered by Menor. A
 * separate map records every column key seen, so column positions are numbered only after all rows
 * are read. The table is then filled in key order with captions and formatted cells.
 */
#include "reports/MontadorTabelaCruzada.h"

#include "data/dataset/DataSet.h"

#include <algorithm>
#include <map>

namespace {

int comparar(const QVariant& a, const QVariant& b)
{
    // A null value sorts before any non-null one, and two nulls are equal. For a null and 5 this
    // gives 0 - 1 = -1.
    if (a.isNull() || b.isNull())
        return int(!a.isNull()) - int(!b.isNull());
    // The dimensions give texts or numbers.
    if (a.typeId() != QMetaType::QString && b.typeId() != QMetaType::QString) {
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    const int c = QString::localeAwareCompare(a.toString(), b.toString());
    // Texts the locale calls equal fall back to an exact comparison, so distinct texts never merge
    // into one key.
    return c != 0 ? c : QString::compare(a.toString(), b.toString());
}

struct Menor {
    bool operator()(const QVariantList& a, const QVariantList& b) const
    {
        // Compares element by element. When one list is a prefix of the other, the shorter list is
        // smaller.
        for (int i = 0; i < std::min(a.size(), b.size()); ++i)
            if (const int c = comparar(a[i], b[i]); c != 0)
                return c < 0;
        return a.size() < b.size();
    }
};

QVariantList valores(const std::vector<DimensaoCruzada>& dims)
{
    QVariantList v;
    for (const DimensaoCruzada& d : dims)
        v << d.valor();
    return v;
}

QStringList legendas(const std::vector<DimensaoCruzada>& dims, const QVariantList& v)
{
    QStringList l;
    for (std::size_t i = 0; i < dims.size(); ++i)
        l << (dims[i].legenda ? dims[i].legenda(v[int(i)]) : v[int(i)].toString());
    return l;
}

}  // namespace

TabelaCruzada MontadorTabelaCruzada::montar(const ds::DataSet& dados, const std::vector<DimensaoCruzada>& linhas,
                                            const std::vector<DimensaoCruzada>& colunas,
                                            const std::function<double()>& valor,
                                            const std::function<QString(double)>& formato)
{
    std::map<QVariantList, std::map<QVariantList, double, Menor>, Menor> celulas;
    std::map<QVariantList, int, Menor> indiceColuna;
    // An inactive dataset yields a table with the row titles only, and no columns or rows.
    if (dados.active()) {
        for (int r = 0; r < dados.recordCount(); ++r) {
            // The dimension and value functions read the current row, so they are only called
            // inside readRow.
            dados.readRow(r, [&] {
                const QVariantList coluna = valores(colunas);
                // The 0 is a placeholder. The real position is set once every key is known.
                indiceColuna.emplace(coluna, 0);
                const double v = valor();
                auto& linha = celulas[valores(linhas)];
                // When the same row and column pair occurs again, the cell keeps the larger value.
                const auto [it, novo] = linha.emplace(coluna, v);
                if (!novo)
                    it->second = std::max(it->second, v);
            });
        }
    }

    TabelaCruzada t;
    for (const DimensaoCruzada& d : linhas) {
        t.titulos << d.titulo;
        t.larguras.push_back(d.largura);
    }
    int k = 0;
    for (auto& [coluna, indice] : indiceColuna) {
        // Positions follow the map's order, so column k holds the k-th smallest key.
        indice = k++;
        t.colunas.push_back(legendas(colunas, coluna));
    }
    for (const auto& [linha, valoresLinha] : celulas) {
        t.linhas.push_back(legendas(linhas, linha));
        // The row starts with k empty strings, so a pair that had no data rows prints nothing.
        QStringList cel(k);
        for (const auto& [coluna, v] : valoresLinha)
            cel[indiceColuna.at(coluna)] = formato(v);
        t.celulas.push_back(cel);
    }
    return t;
}
