#pragma once

#include "reports/DefinicaoRelatorio.h"
#include "reports/EmpresaRelatorio.h"

#include <QString>

// What every report prints around its body: at the top of every page the
// company's logo and name, the date and time and the title centred; at the
// foot of every page its text and the page count. A page read alone still
// says what it is, whose it is and when it was made.
namespace MolduraRelatorio {

Banda cabecalho(const EmpresaRelatorio& empresa, const QString& titulo, double pontos);
Banda rodape(const QString& texto);
// Both on the definition, with its name and page.
void aplicar(DefinicaoRelatorio& def, const EmpresaRelatorio& empresa, const QString& titulo, double pontos,
             const QString& rodape, const FormatoPagina& pagina);

}  // namespace MolduraRelatorio
