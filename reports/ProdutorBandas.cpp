#include "reports/ProdutorBandas.h"

#include "data/dataset/DataSet.h"
#include "reports/MedidorTexto.h"

#include <algorithm>

SequenciaBandas ProdutorBandas::produzir()
{
    m_seq.clear();
    banda(m_def.titulo);
    lista(m_def.principal);
    banda(m_def.sumario);
    return std::move(m_seq);
}

void ProdutorBandas::marca(EntradaSequencia::Tipo tipo)
{
    m_seq.push_back({tipo, 0, {}});
}

void ProdutorBandas::banda(const Banda& banda)
{
    if (!banda)
        return;
    ConstrutorBanda c(m_def.pagina.larguraUtil());
    banda(c);
    EntradaSequencia e{EntradaSequencia::Tipo::Banda, c.altura(), c.retirarItens()};
    for (ItemRelatorio& item : e.itens)
        item.banda = m_bandas;
    ++m_bandas;
    m_seq.push_back(std::move(e));
}

void ProdutorBandas::lista(const ListaDetalhe& l)
{
    if (l.abrir)
        l.abrir();
    if (l.manterJunto)
        marca(EntradaSequencia::Tipo::InicioJunto);
    banda(l.cabecalho);

    const int niveis = static_cast<int>(l.grupos.size());
    std::vector<QVariant> chaves(niveis);
    auto fechar = [&](int ate) {
        for (int i = niveis - 1; i >= ate; --i) {
            banda(l.grupos[i].rodape);
            if (l.grupos[i].manterJunto)
                marca(EntradaSequencia::Tipo::FimJunto);
        }
    };
    bool primeira = true;
    if (l.dados && l.dados->active()) {
        for (l.dados->first(); !l.dados->eof(); l.dados->next()) {
            int nivel = 0;
            if (!primeira) {
                while (nivel < niveis && l.grupos[nivel].chave() == chaves[nivel])
                    ++nivel;
                fechar(nivel);
            }
            for (int i = nivel; i < niveis; ++i) {
                const GrupoRelatorio& g = l.grupos[i];
                if (g.novaPagina && !primeira)
                    marca(EntradaSequencia::Tipo::NovaPagina);
                if (g.manterJunto)
                    marca(EntradaSequencia::Tipo::InicioJunto);
                banda(g.cabecalho);
                chaves[i] = g.chave();
            }
            banda(l.detalhe);
            for (const ParteDetalhe& p : l.partes)
                parte(p);
            primeira = false;
        }
    }
    if (!primeira)
        fechar(0);
    banda(l.rodape);
    if (l.manterJunto)
        marca(EntradaSequencia::Tipo::FimJunto);
    for (const ParteDetalhe& p : l.depois)
        parte(p);
}

void ProdutorBandas::parte(const ParteDetalhe& p)
{
    if (const auto* b = std::get_if<Banda>(&p))
        banda(*b);
    else if (const auto* t = std::get_if<ParteTabela>(&p))
        tabela(t->montar());
    else
        lista(*std::get<std::shared_ptr<ListaDetalhe>>(p));
}

void ProdutorBandas::tabela(const TabelaCruzada& t)
{
    double fixa = 0;
    for (double l : t.larguras)
        fixa += l;
    const int total = static_cast<int>(t.colunas.size());
    const int porBloco = std::max(1, static_cast<int>((m_def.pagina.larguraUtil() - fixa) / t.larguraColuna));
    const double linha = MedidorTexto::alturaLinha(t.fonte) + 0.6;
    int niveis = 0;
    for (const QStringList& c : t.colunas)
        niveis = std::max(niveis, static_cast<int>(c.size()));

    for (int inicio = 0; inicio < total || inicio == 0; inicio += porBloco) {
        const int fim = std::min(total, inicio + porBloco);
        if (inicio > 0)
            marca(EntradaSequencia::Tipo::NovaPagina);
        // Column captions, one line per level; the caption titles on the last.
        banda([&](ConstrutorBanda& c) {
            FonteRelatorio negrito = t.fonte;
            negrito.negrito = true;
            for (int n = 0; n < niveis; ++n)
                for (int k = inicio; k < fim; ++k) {
                    const QStringList& cap = t.colunas[k];
                    const auto mesma = [&](int j) { return t.colunas[j].mid(0, n + 1) == cap.mid(0, n + 1); };
                    if (k > inicio && mesma(k - 1))
                        continue;
                    // An outer caption spans the columns under it in this block.
                    int ate = k + 1;
                    while (n + 1 < niveis && ate < fim && mesma(ate))
                        ++ate;
                    c.texto(fixa + (k - inicio) * t.larguraColuna, n * linha, (ate - k) * t.larguraColuna, cap.value(n),
                            negrito, n + 1 == niveis ? Qt::AlignRight : Qt::AlignLeft);
                }
            double x = 0;
            for (int i = 0; i < t.titulos.size(); ++i) {
                c.texto(x, std::max(0, niveis - 1) * linha, t.larguras.at(i), t.titulos[i], negrito);
                x += t.larguras.at(i);
            }
            const double fundo = std::max(1, niveis) * linha;
            c.linha(0, fundo, fixa + (fim - inicio) * t.larguraColuna, fundo);
            c.alturaMinima(fundo + 0.4);
        });
        for (std::size_t r = 0; r < t.linhas.size(); ++r) {
            banda([&](ConstrutorBanda& c) {
                // A caption wider than its column wraps and makes the row taller.
                const int legendas =
                    std::min(static_cast<int>(t.linhas[r].size()), static_cast<int>(t.larguras.size()));
                std::vector<bool> impressa(legendas);
                double altura = linha;
                for (int i = 0; i < legendas; ++i) {
                    impressa[i] = r == 0 || t.linhas[r - 1].mid(0, i + 1) != t.linhas[r].mid(0, i + 1);
                    if (impressa[i])
                        altura = std::max(
                            altura, MedidorTexto::alturaQuebrada(t.linhas[r][i], t.fonte, t.larguras[i] - 1) + 0.6);
                }
                if (t.fundoAlternado.isValid() && r % 2 == 0)
                    c.fundo(QRectF(0, 0, fixa + (fim - inicio) * t.larguraColuna, altura), t.fundoAlternado);
                double x = 0;
                for (int i = 0; i < legendas; ++i) {
                    if (impressa[i])
                        c.dado(x, 0.3, t.larguras[i] - 1, t.linhas[r][i], t.fonte, Qt::AlignLeft, {}, true);
                    x += t.larguras[i];
                }
                for (int k = inicio; k < fim; ++k)
                    c.dado(fixa + (k - inicio) * t.larguraColuna, 0.3, t.larguraColuna, t.celulas.at(r).value(k),
                           t.fonte, Qt::AlignRight);
                c.alturaMinima(altura);
            });
        }
    }
}
