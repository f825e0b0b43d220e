#pragma once

#include "reports/DefinicaoRelatorio.h"
#include "reports/TabelaCruzada.h"

// A cross-tabulation cut into blocks of the value columns that fit beside
// the caption columns, and the bands of each block: its headings and its
// rows. The headings of a group of columns stand centred over them, within
// them; on a page the table continues on they come again under the name of
// what the table belongs to.
class BlocosTabela {
public:
    BlocosTabela(const TabelaCruzada& tabela, double larguraPagina);

    int quantidade() const;
    // `continuacao`: the headings of a page the block goes on to.
    Banda cabecalho(int bloco, bool continuacao) const;
    // `completa`: every caption printed, also those equal to the row
    // above's (for a row that opens a page).
    Banda linha(int bloco, int linha, bool completa) const;

private:
    int inicio(int bloco) const { return bloco * m_porBloco; }
    int fim(int bloco) const;
    // Whether two value columns share their captions down to `nivel`.
    bool mesmoGrupo(int a, int b, int nivel) const;

    const TabelaCruzada& m_t;
    double m_fixa = 0;  // width of the caption columns
    int m_porBloco = 1;
    int m_niveis = 0;
    double m_linha = 0;
};
