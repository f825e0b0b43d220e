#pragma once

#include "reports/DefinicaoRelatorio.h"
#include "reports/SequenciaBandas.h"

// Walks a report's definition over its data and prints every band of the
// body (title, lists with their groups and nested lists, summary) in order.
class ProdutorBandas {
public:
    explicit ProdutorBandas(const DefinicaoRelatorio& definicao) : m_def(definicao) {}
    SequenciaBandas produzir();

private:
    void lista(const ListaDetalhe& lista);
    void parte(const ParteDetalhe& parte);
    void tabela(const TabelaCruzada& t);
    // `noTopo`: what it prints instead at the top of a continued page.
    void banda(const Banda& banda, const Banda& noTopo = {});
    // Heads every page the part from here to the repeat-end mark goes on to.
    void repeticao(const Banda& banda);
    void marca(EntradaSequencia::Tipo tipo);

    const DefinicaoRelatorio& m_def;
    SequenciaBandas m_seq;
    int m_bandas = 0;
};
