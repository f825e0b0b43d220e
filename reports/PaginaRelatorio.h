#pragma once

#include "reports/ItemRelatorio.h"

#include <QSizeF>
#include <QString>

#include <vector>

// One laid-out page: its size in millimetres and what is on it.
struct PaginaRelatorio {
    QSizeF tamanho;
    std::vector<ItemRelatorio> itens;
};

// A report laid out into pages, ready for any renderer.
struct DocumentoRelatorio {
    QString titulo;
    std::vector<PaginaRelatorio> paginas;
};
