#pragma once

#include "reports/DefinicaoRelatorio.h"

#include <QString>

// What every report prints around its body: on the first page the product
// name, the title centred and the date and time; at the foot of every page
// its text and the page count.
namespace MolduraRelatorio {

Banda titulo(const QString& titulo, double pontos);
Banda rodape(const QString& texto);
// Both on the definition, with its name and page.
void aplicar(DefinicaoRelatorio& def, const QString& titulo, double pontos, const QString& rodape,
             const FormatoPagina& pagina);

}  // namespace MolduraRelatorio
