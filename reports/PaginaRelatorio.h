#pragma once

#include "reports/ItemRelatorio.h"

#include <QSizeF>
#include <QString>
#include <QStringList>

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
    // The file name to propose when saving; empty: the viewer's title.
    QString nomeArquivo;

    // The whole texts of the items the layout had to shorten with "…".
    QStringList encurtados() const
    {
        QStringList textos;
        for (const PaginaRelatorio& p : paginas)
            for (const ItemRelatorio& item : p.itens)
                if (item.encurtado)
                    textos << item.texto;
        return textos;
    }
};
