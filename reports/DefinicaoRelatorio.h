#pragma once

#include "reports/ConstrutorBanda.h"
#include "reports/TabelaCruzada.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <variant>
#include <vector>

namespace ds {
class DataSet;
}

// Size and margins of the paper, in millimetres.
struct FormatoPagina {
    double largura = 210;
    double altura = 297;
    double margemEsquerda = 6.35;
    double margemDireita = 6.35;
    double margemSuperior = 6.35;
    double margemInferior = 6.35;

    double larguraUtil() const { return largura - margemEsquerda - margemDireita; }
    double alturaUtil() const { return altura - margemSuperior - margemInferior; }
    static FormatoPagina A4Retrato() { return {}; }
    static FormatoPagina A4Paisagem() { return {297, 210}; }
};

// A band places its items each time it prints (see ConstrutorBanda); an
// empty function prints nothing.
using Banda = std::function<void(ConstrutorBanda&)>;

// A break over the rows of a list: when the key changes, the footer of the
// group ending and the header of the next one print.
struct GrupoRelatorio {
    std::function<QVariant()> chave;  // of the list's current row
    Banda cabecalho;
    Banda rodape;
    bool novaPagina = false;  // every group but the first starts on a new page
    bool manterJunto = false;  // header, rows and footer on one page when they fit
};

struct ListaDetalhe;
// What prints after each row's detail band: bands, lists nested in the row
// and cross-tabulations.
using ParteDetalhe = std::variant<Banda, std::shared_ptr<ListaDetalhe>, ParteTabela>;

// Rows of a dataset, each printing the detail band and the parts after it.
struct ListaDetalhe {
    ds::DataSet* dados = nullptr;  // not owned; no dataset prints no rows
    std::function<void()> abrir;  // run before the rows are read (a nested list reopens for its master row)
    Banda cabecalho;  // before the rows, also when there are none
    std::vector<GrupoRelatorio> grupos;  // outermost first
    Banda detalhe;
    std::vector<ParteDetalhe> partes;
    Banda rodape;  // after the rows, also when there are none
    std::vector<ParteDetalhe> depois;  // once, after the footer
    bool manterJunto = false;  // the whole list on one page when it fits
    bool repetirCabecalho = false;  // the header again on each page the rows go on to
};

struct DefinicaoRelatorio {
    QString nome;  // the report's title, named on its files
    FormatoPagina pagina;
    Banda titulo;  // first page only, under the page header
    Banda cabecalhoPagina;  // every page
    Banda rodapePagina;  // every page, at the bottom; knows the page count
    Banda sumario;  // after everything
    ListaDetalhe principal;
};
