/*
 * Runs ProdutorBandas over the definition for the body's bands, then Paginador pages them with
 * page header and footer.
 */
#include "reports/GeradorRelatorio.h"

#include "reports/Paginador.h"
#include "reports/ProdutorBandas.h"

DocumentoRelatorio GeradorRelatorio::gerar(const DefinicaoRelatorio& definicao)
{
    const SequenciaBandas corpo = ProdutorBandas(definicao).produzir();
    Paginador paginador(definicao.pagina, definicao.cabecalhoPagina, definicao.rodapePagina);
    DocumentoRelatorio doc;
    doc.titulo = definicao.nome;
    doc.paginas = paginador.paginar(corpo);
    return doc;
}
