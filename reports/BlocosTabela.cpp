/*
 * Splits a cross-tabulation into blocks of value columns that fit beside the fixed caption
 * columns, and builds the bands of each block. The constructor fixes the caption width, columns
 * per block, heading depth and row height. cabecalho builds one heading line per level, merging
 * runs of columns that share outer captions. linha blanks captions repeated from the row above and
 * shades even rows. Both return lambdas that capture this, so the object and the table it refers
 * to must outlive the bands.
 */
#include "reports/BlocosTabela.h"

#include "reports/MedidorTexto.h"

#include <algorithm>

namespace {

// Room between a value and the next column, and above and below a row.
constexpr double Espaco = 1;
// Respiro is added above and below a row's text, so a row is two Respiro taller than its line.
constexpr double Respiro = 0.3;

}  // namespace

BlocosTabela::BlocosTabela(const TabelaCruzada& tabela, double larguraPagina) : m_t(tabela)
{
    // m_fixa is the width of all caption columns together, and the value columns start there.
    for (double l : m_t.larguras)
        m_fixa += l;
    // Columns per block = floor of the room left over column width; page 180, captions 60, column
    // 20 gives 6. When the captions fill the page there is still 1.
    m_porBloco = std::max(1, static_cast<int>((larguraPagina - m_fixa) / m_t.larguraColuna));
    for (const QStringList& c : m_t.colunas)
        m_niveis = std::max(m_niveis, static_cast<int>(c.size()));
    m_linha = MedidorTexto::alturaLinha(m_t.fonte) + 2 * Respiro;
}

int BlocosTabela::quantidade() const
{
    const int total = static_cast<int>(m_t.colunas.size());
    // Ceiling division: 13 columns at 6 per block give 3 blocks, and zero columns still give 1.
    return std::max(1, (total + m_porBloco - 1) / m_porBloco);
}

int BlocosTabela::fim(int bloco) const
{
    // The last block is clipped to the column count: block 2 of 13 columns covers 12 up to 13.
    return std::min(static_cast<int>(m_t.colunas.size()), inicio(bloco) + m_porBloco);
}

bool BlocosTabela::mesmoGrupo(int a, int b, int nivel) const
{
    // mid takes at most nivel+1 captions, so a column with fewer levels compares with what it has.
    return m_t.colunas[a].mid(0, nivel + 1) == m_t.colunas[b].mid(0, nivel + 1);
}

Banda BlocosTabela::cabecalho(int bloco, bool continuacao) const
{
    return [this, bloco, continuacao](ConstrutorBanda& c) {
        const int de = inicio(bloco), ate = fim(bloco);
        FonteRelatorio negrito = m_t.fonte;
        negrito.negrito = true;
        double y = 0;
        // The table's name, 2 points larger and bold, heads the block only on a continuation page
        // or from the second block on.
        if (!m_t.entidade.isEmpty() && (continuacao || bloco > 0))
            y = c.texto(0, 0, c.largura(), m_t.entidade + QStringLiteral(" (continuação)"),
                        FonteRelatorio{m_t.fonte.pontos + 2, true}, Qt::AlignLeft, true)
                + Espaco;
        double yUltimo = y;
        // One line of captions per level, as tall as its tallest caption;
        // an outer caption spans the columns under it in this block.
        for (int n = 0; n < m_niveis; ++n) {
            const bool ultimo = n + 1 == m_niveis;
            if (ultimo)
                yUltimo = y;
            double fundo = y + MedidorTexto::alturaLinha(negrito);
            std::vector<std::pair<double, double>> grupos;
            for (int k = de; k < ate;) {
                int depois = k + 1;
                // At outer levels a run of columns with the same captions becomes one span: [A,x],
                // [A,y], [B,z] give A over two columns and B over one. At the last level each
                // column stands alone.
                while (!ultimo && depois < ate && mesmoGrupo(depois, k, n))
                    ++depois;
                const double x = m_fixa + (k - de) * m_t.larguraColuna;
                const double largura = (depois - k) * m_t.larguraColuna;
                // A last caption equal to the one before says nothing new.
                if (!(ultimo && k > de && mesmoGrupo(k - 1, k, n)))
                    fundo = std::max(fundo, c.texto(x + Espaco / 2, y, largura - Espaco, m_t.colunas[k].value(n),
                                                    negrito, ultimo ? Qt::AlignRight : Qt::AlignHCenter, true));
                grupos.emplace_back(x, largura);
                k = depois;
            }
            // Outer levels get a thin rule under each span, so the span shows which columns it
            // covers.
            if (!ultimo)
                for (const auto& [x, largura] : grupos)
                    c.linha(x + Espaco / 2, fundo + Respiro, x + largura - Espaco / 2, fundo + Respiro, 0.1);
            // Outer levels leave room for their rule; the last level ends at its tallest caption.
            y = ultimo ? fundo : fundo + 2 * Respiro;
        }
        // The caption columns' titles beside the last line of captions.
        double x = 0, fundo = y;
        for (int i = 0; i < m_t.titulos.size(); ++i) {
            // The titles start at the top of the last heading line, and may wrap below it.
            fundo = std::max(fundo, c.texto(x, yUltimo, m_t.larguras.at(i) - Espaco, m_t.titulos[i], negrito,
                                            Qt::AlignLeft, true));
            x += m_t.larguras.at(i);
        }
        const double regua = fundo + Respiro;
        // The rule under the headings runs across the captions and this block's columns only.
        c.linha(0, regua, m_fixa + (ate - de) * m_t.larguraColuna, regua);
        c.alturaMinima(regua + Respiro + 0.1);
    };
}

Banda BlocosTabela::linha(int bloco, int r, bool completa) const
{
    return [this, bloco, r, completa](ConstrutorBanda& c) {
        const int de = inicio(bloco), ate = fim(bloco);
        const QStringList& legendas = m_t.linhas[r];
        // Only as many captions are printed as there are caption columns.
        const int n = std::min(static_cast<int>(legendas.size()), static_cast<int>(m_t.larguras.size()));
        // A caption equal to the one above, under the same outer captions,
        // is left blank so that each dimension reads as groups; a caption
        // wider than its column wraps and makes the row taller.
        std::vector<bool> impressa(n);
        double altura = m_linha;
        for (int i = 0; i < n; ++i) {
            // A caption prints on a complete row, on the first row, or when it or any caption to
            // its left differs from the row above: rows [S,1] and [S,2] blank S and print 2.
            impressa[i] = completa || r == 0 || m_t.linhas[r - 1].mid(0, i + 1) != legendas.mid(0, i + 1);
            if (impressa[i])
                altura = std::max(altura, MedidorTexto::alturaQuebrada(legendas[i], m_t.fonte,
                                                                       m_t.larguras[i] - Espaco)
                                              + 2 * Respiro);
        }
        // Even rows are shaded across the block's width only when fundoAlternado is a valid
        // colour.
        if (m_t.fundoAlternado.isValid() && r % 2 == 0)
            c.fundo(QRectF(0, 0, m_fixa + (ate - de) * m_t.larguraColuna, altura), m_t.fundoAlternado);
        double x = 0;
        for (int i = 0; i < n; ++i) {
            if (impressa[i])
                c.dado(x, Respiro, m_t.larguras[i] - Espaco, legendas[i], m_t.fonte, Qt::AlignLeft, {}, true);
            x += m_t.larguras[i];
        }
        for (int k = de; k < ate; ++k)
            c.dado(m_fixa + (k - de) * m_t.larguraColuna, Respiro, m_t.larguraColuna - Espaco,
                   m_t.celulas.at(r).value(k), m_t.fonte, Qt::AlignRight);
        c.alturaMinima(altura);
    };
}
