#pragma once

#include <QString>

// What a grouped tick list reads: its items with one header row per group
// (Tipo 1 header, 2 item) and the order that puts each group's items under
// its header.
struct ConsultaSelecao {
    QString sql;
    QString ordem;

    // Raw materials under their groups, with their macro/micro flags and
    // cost; raw materials without a group have no header and come first.
    static ConsultaSelecao Produtos();
    // Nutrients under their groups, by group order.
    static ConsultaSelecao Nutrientes();
    // Formulations under their clients.
    static ConsultaSelecao Formulacoes();
};
